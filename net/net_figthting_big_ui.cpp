/*
 * Binds a status card's child widgets to the player it stands for, then changes them as new values
 * arrive. InitUI needs gamePlayer set and returns without it; until it has found the bars, the
 * update calls do nothing, since they test their references first. Bar changes share one helper
 * that replaces the running tween, while the colour and the warning change at once.
 */
#include "net/net_figthting_big_ui.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/value_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/lobby_manager.h"
#include "net/net_game_player.h"
#include "net/slot_colour.h"

namespace {

template <class T>
T* Child(const eng::Component& card, std::string_view path) {
  eng::Transform* child = card.transform().Find(path);
  return child ? child->object().GetComponent<T>() : nullptr;
}

// A fill the bar can show: NaN as empty, the rest clamped.
float Fill(float a) { return std::isnan(a) ? 0 : eng::Clamp01(a); }

void TweenFill(const eng::Ref<eng::Image>& bar, float to, float seconds, bool outQuad) {
  if (!bar) return;
  // Without this, an earlier tween on the same bar could go on writing its fill against the new
  // one.
  eng::tween::Kill(*bar);
  // The lambdas run after this call returns, so they hold their own reference and test it at each
  // step.
  eng::Ref<eng::Image> image = bar;
  eng::Tween tween = eng::tween::To<float>(
      *bar, [image] { return image ? image->fillAmount : 0.0f; },
      [image](float v) {
        if (image) image->SetFillAmount(v);
      },
      Fill(to), seconds);
  if (outQuad) tween.SetEase(eng::Ease::OutQuad);
}

}  // namespace

int NetFigthtingBigUI::CardPosition(int slot, int ownSlot, bool host) {
  if (slot < 1 || slot > 4) return 0;
  if (host) return slot == 1 ? 0 : slot;
  if (slot == ownSlot) return 0;
  // For a client of slot 3, slots 1, 2 and 4 go to places 2, 3 and 4: only the slots below its own
  // shift, filling the gap its own card leaves.
  return slot < ownSlot ? slot + 1 : slot;
}

std::string NetFigthtingBigUI::CardPlace(int position) {
  return position >= 1 && position <= 4 ? "P" + std::to_string(position) + "Pos" : std::string();
}

void NetFigthtingBigUI::InitUI() {
  if (!gamePlayer) return;
  if (eng::Image* head = Child<eng::Image>(*this, "HeadBg/HeadImage"))
    head->SetSprite("_PreNet/UI/head/" + gamePlayer->roleName);
  if (eng::Text* slot = Child<eng::Text>(*this, "HeadBg/PlayerP/Text")) slot->SetText(gamePlayer->playerP);
  netui::TintWithSlotColour(Child<eng::Image>(*this, "HeadBg/PlayerP"), gamePlayer->playerP);
  HP = Child<eng::Image>(*this, "HPBg/HP");
  Hunger = Child<eng::Image>(*this, "HungerBg/Hunger");
  if (eng::Transform* warning = transform().Find("HungerBg/Warring")) hungerWarring = &warning->object();
  // Only the local player's card has a vitality bar: the level view sends
  // the local player's vitality alone.
  if (gamePlayer == LobbyManager::Instance().mainGamePlayer) Vit = Child<eng::Image>(*this, "VitBg/Vit");
}

void NetFigthtingBigUI::UpdateHP(float a) { TweenFill(HP, a, kHpSeconds, true); }
void NetFigthtingBigUI::UpdateVit(float a) { TweenFill(Vit, a, kVitSeconds, false); }
void NetFigthtingBigUI::UpdateHunger(float a) { TweenFill(Hunger, a, kHungerSeconds, false); }

void NetFigthtingBigUI::UpdateHungerColor(eng::Color color) {
  if (Hunger) Hunger->color = color;
}

void NetFigthtingBigUI::OpenHungerWaring() {
  if (hungerWarring && !hungerWarring->activeSelf()) hungerWarring->SetActive(true);
}

void NetFigthtingBigUI::CloseHungerWaring() {
  if (hungerWarring) hungerWarring->SetActive(false);
}
