// A teammate's status card in the level view's player-info area: head
// picture, slot in its colour, health and hunger bars, the hunger warning
// and, on the local player's own card, the vitality bar. The player object
// that spawns a role creates the card and places it; the relay of the
// "netUI_" events drives its bars.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Image;
class Object;
}  // namespace eng
class NetGamePlayer;

class NetFigthtingBigUI : public eng::Component {
 public:
  static constexpr float kHpSeconds = 0.2f;
  static constexpr float kVitSeconds = 0.05f;
  static constexpr float kHungerSeconds = 0.2f;

  // The place of a card under the level view's player info: 1 ("P1Pos") for
  // the local player's own; another player's by its slot number `slot`, in
  // slot order after the own card. The host (slot 1) keeps each slot's
  // number; a client of slot `ownSlot` moves the slots below its own one
  // place down. 0 for a slot outside 1 to 4 or equal to the own one.
  static int CardPosition(int slot, int ownSlot, bool host);
  // "P" + position + "Pos", the child of the player info the card goes to;
  // empty for position 0.
  static std::string CardPlace(int position);

  // Set by the creator before InitUI.
  eng::Ref<NetGamePlayer> gamePlayer;
  eng::Ref<eng::Image> HP;
  eng::Ref<eng::Image> Hunger;
  eng::Ref<eng::Image> Vit;  // the local player's card only
  eng::Ref<eng::Object> hungerWarring;

  // Fills the card from gamePlayer: the head picture of its role, its slot
  // in the slot's colour, and binds the bars.
  void InitUI();

  // New fills, 0 to 1 (beyond shows empty or full).
  void UpdateHP(float a);
  void UpdateVit(float a);
  void UpdateHunger(float a);
  void UpdateHungerColor(eng::Color color);
  void OpenHungerWaring();
  void CloseHungerWaring();
};
