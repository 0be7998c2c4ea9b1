/*
 * Writes gold and gem totals into two texts, either at once or through a tween. Each currency has
 * two events: the plain one counts, the NoTween one sets the text directly. Both ways first kill
 * the tween running on that text, so the newest change decides what it ends on.
 */
#include "hud/gold_manager.h"

#include <string>

#include "app/data/recorder_center.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

void SetNow(const eng::Ref<eng::Text>& widget, int value) {
  eng::Text* text = widget.get();
  if (!text) return;
  // A count still running would overwrite this value at its next step.
  eng::tween::Kill(*text);
  text->SetText(std::to_string(value));
}

// Scrambled digits settle left to right on the stored value.
void CountTo(const eng::Ref<eng::Text>& widget, int value) {
  eng::Text* text = widget.get();
  if (!text) return;
  // A second change while counting counts from what shows to the newest value.
  eng::tween::Kill(*text);
  // The target is fixed when the tween starts: if 100 is counting to 250 and the total becomes
  // 300, this call replaces that tween with one ending on 300.
  eng::tween::Text(*text, [text] { return text->text; }, [text](const std::string& s) { text->SetText(s); },
                   std::to_string(value), GoldManager::kCountTime,
                   eng::TextTweenOptions{true, eng::ScrambleMode::Numerals});
}

}  // namespace

// The caller supplies these first values; the stored records are not read here.
void GoldManager::Init(int gold, int gems) {
  SetNow(goldText, gold);
  SetNow(gemText, gems);
}

void GoldManager::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::UpdateGold, this, &GoldManager::eh_UpdateMoney);
  hub.AddListener(ev::UpdateGem, this, &GoldManager::eh_UpdateGem);
  hub.AddListener(ev::UpdateGoldNoTween, this, &GoldManager::eh_UpdateMoneyNoTween);
  hub.AddListener(ev::UpdateGemNoTween, this, &GoldManager::eh_UpdateGemNoTween);
}

void GoldManager::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::UpdateGold, this, &GoldManager::eh_UpdateMoney);
  hub.RemoveListener(ev::UpdateGem, this, &GoldManager::eh_UpdateGem);
  hub.RemoveListener(ev::UpdateGoldNoTween, this, &GoldManager::eh_UpdateMoneyNoTween);
  hub.RemoveListener(ev::UpdateGemNoTween, this, &GoldManager::eh_UpdateGemNoTween);
}

// The events carry no amount. Each handler reads the current total, so a repeated event cannot add
// a change twice.
void GoldManager::eh_UpdateMoney() { CountTo(goldText, RecorderCenter::Instance().GetGold()); }
void GoldManager::eh_UpdateGem() { CountTo(gemText, RecorderCenter::Instance().GetGem()); }
void GoldManager::eh_UpdateMoneyNoTween() { SetNow(goldText, RecorderCenter::Instance().GetGold()); }
void GoldManager::eh_UpdateGemNoTween() { SetNow(gemText, RecorderCenter::Instance().GetGem()); }
