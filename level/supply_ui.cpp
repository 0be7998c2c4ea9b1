/*
 * Announces an airdrop on one HUD text line. The event handler plays a sound, types the stored
 * text and starts TextClose, which fades and hides the line. A repeated event stops that sequence
 * and the line's tweens first, so an old closing can't blank the new text.
 */
#include "level/supply_ui.h"

#include "app/data/language.h"
#include "effects/audio_mgr.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"

void SupplyUI::init() {
  if (!uiLevel) uiLevel = GetComponentInParent<UILevel>();
  sd = Language::Instance().GetText("AirdropSuply");
  if (message) message->SetText("");
  openTime = 18;
}

void SupplyUI::addEventListener() {
  KvEventCenter::Instance().AddListener(ev::ShowAirdropSupply, this, &SupplyUI::eh_ShowMessage);
}

void SupplyUI::removeEventListener() {
  KvEventCenter::Instance().RemoveListener(ev::ShowAirdropSupply, this, &SupplyUI::eh_ShowMessage);
}

void SupplyUI::eh_ShowMessage() {
  AudioMgr::Instance().PlayUISound(kAnnounceSound, 0);
  if (!message) return;
  // A second drop while the line still stands starts it afresh.
  StopSequence(closing_);
  eng::tween::Kill(*message);
  eng::Text* line = message.get();
  line->object().SetActive(true);
  // The previous fade leaves the alpha at 0, so the colour must be set back before typing.
  line->color = startColor;
  line->SetText("");
  eng::tween::Text(*line, [line] { return line->text; }, [line](const std::string& s) { line->SetText(s); }, sd,
                   kTypeTime, eng::TextTweenOptions{true, eng::ScrambleMode::None});
  closing_ = StartSequence(TextClose());
}

eng::Sequence SupplyUI::TextClose() {
  // The hold runs from the start of typing: 1.5 s of typing and 3.5 s standing, then the fade, so
  // the line goes after 6.5 s.
  co_await eng::Seconds(kHold);
  if (eng::Text* line = message.get()) {
    eng::tween::To<eng::Color>(*line, [line] { return line->color; }, [line](eng::Color c) { line->color = c; }, endColor,
                               kFade);
  }
  co_await eng::Seconds(kFade);
  if (eng::Text* line = message.get()) {
    line->SetText("");
    line->object().SetActive(false);
  }
}
