// The level-up chooser: at each level-up (every game day in survival, after
// each wave in defence) the level root pauses the game and opens it; it
// offers two of its six upgrades at random (one when a single upgrade is
// left), each with three levels, and the pick takes effect at once. Survival
// and defence use different sets of six. In network play the host picks and
// every other peer replays the same upgrade (the Net* operations).
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace eng {
class Object;
class Text;
}  // namespace eng
class AutoMatBuyButton;
class Flashligh;
class GrenadeUI;
class LevelupBtn;
class MinMap;
class RoleBase;
class SupplyUI;
class UIDefModelType;
class UILevel;

class LevelUp : public eng::Component {
 public:
  static constexpr float kOpenSeconds = 0.5f;
  // What one pick does: which slot, its sound, its relay and its three levels.
  struct Upgrade;

  void Init(UILevel* ui, RoleBase* role, MinMap* mp, Flashligh* fls, AutoMatBuyButton* mab, GrenadeUI* grenadeUI,
            UIDefModelType* def);
  void Show();
  // The opening's end: the offered buttons become clickable.
  void ShowComple();
  void CloseAllBtn();
  void CloseLevelUp();

  // Upgrades, each bound to its button (slot in brackets: survival, defence).
  void AddGps();               // 0, survival
  void AddDefTower();          // 0, defence
  void AddBattery();           // 1
  void AddShopTime();          // 2, survival
  void AddAmmoTime();          // 2, defence
  void AddHunger();            // 3
  void AddGreadePower();       // 4
  void AddOpenSpeed();         // 5, survival
  void AddRepairTowerSpeed();  // 5, defence
  // The host's relays ("net_DefAdd..."), raised on the host only.
  void NetSendAddGps();
  void NetSendAddDefTower();
  void NetSendAddBattery();
  void NetSendAddShopTime();
  void NetSendAddAmmoTime();
  void NetSendAddHunger();
  void NetSendAddGreadePower();
  void NetSendAddOpenSpeed();
  void NetSendAddRepairTowerSpeed();
  // The host's pick replayed on the other peers.
  void NetAddGps();
  void NetAddDefTower();
  void NetAddBattery();
  void NetAddShopTime();
  void NetAddAmmoTime();
  void NetAddHunger();
  void NetAddGreadePower();
  void NetAddOpenSpeed();
  void NetAddRepairTowerSpeed();

  // Between Show and CloseLevelUp.
  bool shown() const { return shown_; }
  // The slots of the set in use that Show put on offer, in offer order.
  const std::vector<int>& offered() const { return offered_; }

  eng::Ref<eng::Object> bg;
  std::vector<eng::Ref<LevelupBtn>> btns1;
  std::vector<eng::Ref<LevelupBtn>> btns2;
  std::vector<eng::Ref<LevelupBtn>> rescueBtns;
  std::vector<eng::Ref<LevelupBtn>> btns;
  eng::Ref<eng::Text> textR;
  eng::Ref<eng::Text> netTextR;
  eng::Ref<MinMap> mimp;
  eng::Ref<UILevel> uilevel;
  eng::Ref<RoleBase> role;
  eng::Ref<Flashligh> fls;
  eng::Ref<AutoMatBuyButton> ambt;
  eng::Ref<GrenadeUI> grenadeUI;
  eng::Ref<SupplyUI> sup;
  eng::Ref<UIDefModelType> def;
  eng::Ref<eng::Object> lp, rp, mp;
  // Fixed captions, localised at Init by object name.
  std::vector<eng::Ref<eng::Text>> texts;

 private:
  void Pick(const Upgrade& upgrade, bool replay);
  void Grow(float to);

  bool shown_ = false;
  std::vector<int> offered_;
  eng::Tween grow_;
};
