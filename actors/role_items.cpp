// The role's consumables, pick-ups and grenade mode. Counts are kept within
// 0 and their caps here; the HUD buttons only call a use while their count
// is above 0, but a replay from a peer or a drag on a button may not, so
// every decrement is checked.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/messag_info_params.h"

namespace {

// Pick-up caps: a kind is taken while one more fits.
constexpr int kMaxFood = 5;
constexpr int kMaxBattery = 99;
constexpr int kMaxDrink = 99;
constexpr int kMaxGrenade = 10;
constexpr int kMaxDrug = 10;
constexpr int kGemsPerPickup = 10;
constexpr int kFullPower = 100;
// How far in front of the thrower a handed consumable lands, per unit of drag.
constexpr float kThrowDistance = 5.5f;

// User-interface sounds of the consumables.
constexpr int kFoodSound = 28;
constexpr int kDrinkSound = 29;
constexpr int kHealSound = 30;

bool Networked() { return FightingNetworking::Instance().isUnet; }

// One NaN or infinite component is enough to refuse the whole vector.
bool Finite(const eng::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string IdText(eng::NetworkInstanceId id) { return std::to_string(id.value); }

const char* KindName(propType type) {
  switch (type) {
    case propType::Food: return "food";
    case propType::Battery: return "battery";
    case propType::Drink: return "drink";
    case propType::Grenade: return "grenade";
    case propType::Drug: return "drug";
    case propType::Ammo: return "ammo";
    case propType::Gemp: return "gem";
  }
  return "unknown";
}

}  // namespace

// ---- counters ----

void RoleBase::SetGrenadeNum(int value) {
  // Stores the value as it comes, with no clamp: PickPropNumber tests the cap before adding and
  // SpendItem tests for 0 before taking. The event goes out for the local role only, so a
  // team-mate's copy changes its count without touching this device's HUD. The three setters below
  // work the same way.
  grenadeNum = value;
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::UpdateGrenadeNum_0i, value);
}

void RoleBase::SetDrugNum(int value) {
  drugNum = value;
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::UpdateDrugNum_0i, value);
}

void RoleBase::SetDrinkNum(int value) {
  drinkNum = value;
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::UpdateDrinkNum_0i, value);
}

void RoleBase::SetFoodNum(int value) {
  foodNum = value;
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::UpdateFoodNum_0i, value);
}

// Unlike the item counts, the charge is clamped here, so callers may pass a value outside 0 to
// 100. No event is sent; a caller that wants the HUD to follow sends it.
void RoleBase::SetLightPower(int value) { m_LightPower = std::clamp(value, 0, kFullPower); }

// Batteries, ammo and gems are not counted here and read as 0, which callers take as none left to
// spend or hand over.
int RoleBase::ItemCount(propType type) const {
  switch (type) {
    case propType::Food: return foodNum;
    case propType::Drink: return drinkNum;
    case propType::Drug: return drugNum;
    case propType::Grenade: return grenadeNum;
    default: return 0;
  }
}

// Takes one item or changes nothing. Callers run the item's effect only on true, so a refused use
// neither heals nor feeds and is not relayed. The action text names the caller in the log. Kinds
// that cannot be spent this way are turned down without a log line.
bool RoleBase::SpendItem(propType type, std::string_view action) {
  if (type != propType::Food && type != propType::Drink && type != propType::Drug && type != propType::Grenade)
    return false;
  if (ItemCount(type) <= 0) {
    eng::Log::Warning(std::string(action) + ": role " + IdText(_netId) + " has no " + KindName(type) +
                      " left; ignored");
    return false;
  }
  switch (type) {
    case propType::Food: SetFoodNum(foodNum - 1); break;
    case propType::Drink: SetDrinkNum(drinkNum - 1); break;
    case propType::Drug: SetDrugNum(drugNum - 1); break;
    // Only Grenade can reach the default, because the kind test at the top lets through just the
    // four spendable kinds. A new spendable kind needs its own case here, or it would cost a
    // grenade.
    default: SetGrenadeNum(grenadeNum - 1); break;
  }
  return true;
}

// ---- pick-ups ----

bool RoleBase::IsPickProp(propType type) {
  // Indexed by the number of the propType, so the order must follow the enum's values: a kind
  // added or moved there needs the same change here.
  static constexpr FightSound kSounds[] = {FightSound::CanPickup,   FightSound::BatteryPickup, FightSound::DrinkPickup,
                                           FightSound::GrenadePickup, FightSound::DrugPickup,  FightSound::AmmoPickup,
                                           FightSound::GemPickup};
  const int index = static_cast<int>(type);
  // A number outside the table plays nothing and still goes on to PickPropNumber, which logs it
  // and returns false.
  if (index >= 0 && index < static_cast<int>(std::size(kSounds)))
    AudioMgr::Instance().PlayFightSound(kSounds[index], transform().position());
  return PickPropNumber(type);
}

// True means the pick-up was taken, false that the role has no room for it. Each cap is tested
// before the add: with 4 food the fifth is taken, and with 5 the next is refused and the count
// stays.
bool RoleBase::PickPropNumber(propType type) {
  switch (type) {
    case propType::Food:
      if (foodNum >= kMaxFood) return false;
      SetFoodNum(foodNum + 1);
      return true;
    case propType::Battery:
      // The cap concerns spares only. A battery that AddBattery puts straight into an empty lamp
      // is taken as well, but leaves BatteryNum at 0.
      if (BatteryNum >= kMaxBattery) return false;
      AddBattery();
      return true;
    case propType::Drink:
      if (drinkNum >= kMaxDrink) return false;
      SetDrinkNum(drinkNum + 1);
      return true;
    case propType::Grenade:
      if (grenadeNum >= kMaxGrenade) return false;
      SetGrenadeNum(grenadeNum + 1);
      return true;
    case propType::Drug:
      if (drugNum >= kMaxDrug) return false;
      SetDrugNum(drugNum + 1);
      return true;
    case propType::Ammo:
      // IsAmmoMax is also true when no weapon is carried, so the ammo is then refused instead of
      // being used up for nothing.
      if (IsAmmoMax()) return false;
      AmmoMax();
      return true;
    case propType::Gemp: {
      // The purse is this device's player's: a team-mate's copy takes the gem
      // off the map without paying it into the wrong purse.
      if (!IsLocalRole()) return true;
      RecorderCenter& purse = RecorderCenter::Instance();
      // Tested before the purse is touched, so a refused gem changes no balance and sends no
      // event.
      if (purse.GetGem() >= RecorderCenter::kMaxGem) return false;
      purse.AddGem(kGemsPerPickup);
      KvEventCenter& hub = KvEventCenter::Instance();
      hub.SendEvent(ev::UpdateGemNoTween);
      hub.SendEvent(ev::PickupGem_0i, kGemsPerPickup);
      return true;
    }
  }
  // Every case above returns, so only a number that matches none of the listed kinds gets here.
  eng::Log::Warning("PickPropNumber: no pick-up kind " + std::to_string(static_cast<int>(type)));
  return false;
}

// The message is anchored to this role's transform and meant for its own player, so a team-mate's
// copy stays silent.
void RoleBase::propMax() {
  if (!IsLocalRole()) return;
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage_0o,
      std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(&transform()), "PropMax", "", 1.0f,
                                         eng::Color::White(), 1));
}

// True means there is room for one more, not that the role has enough. The comparisons mirror the
// caps in PickPropNumber and must change with them. Ammo and gems have no count here and give
// false.
bool RoleBase::isPropEnough(propType type) const {
  switch (type) {
    case propType::Food: return foodNum < kMaxFood;
    case propType::Battery: return BatteryNum < kMaxBattery;
    case propType::Drink: return drinkNum < kMaxDrink;
    case propType::Grenade: return grenadeNum < kMaxGrenade;
    case propType::Drug: return drugNum < kMaxDrug;
    default: return false;
  }
}

// ---- batteries and flashlight power ----

void RoleBase::AddBattery() {
  // Any charge left in the lamp keeps the new battery as a spare: with no spare and power 40,
  // BatteryNum becomes 1 and the power stays 40. With no spare and power 0, the power becomes 100
  // and BatteryNum stays 0.
  if (BatteryNum > 0 || m_LightPower > 0) {
    ++BatteryNum;
    if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::AddBatteryNumber);
    return;
  }
  // No spare and an empty lamp: the battery goes straight in.
  m_LightPower = kFullPower;
  if (IsLocalRole()) KvEventCenter::Instance().SendEvent(ev::UpdateFlashlight);
}

void RoleBase::UseBattery() {
  if (BatteryNum <= 0) {
    eng::Log::Warning("UseBattery: role " + IdText(_netId) + " has no spare battery; ignored");
    return;
  }
  // The charge is replaced, not added to: a lamp at 30 goes to 100 and the remaining 30 is lost
  // with the old battery.
  m_LightPower = kFullPower;
  --BatteryNum;
  KvEventCenter::Instance().SendEvent(ev::UpdateFlashlight);
}

int RoleBase::InitFlashlight() {
  m_LightPower = kFullPower;
  return m_LightPower;
}

// Takes one unit per call, so the caller's rhythm sets how long a battery lasts. At 0 the clamp
// turns -1 back into 0, and further calls change nothing.
void RoleBase::SubLightPower() { SetLightPower(m_LightPower - 1); }

// ---- drinks, food, drugs ----

void RoleBase::UseDrink() {
  if (Networked() && netDie) return;
  // Spending comes before the relay: if it fails, the other devices hear nothing and do not replay
  // a drink that was never used.
  if (!SpendItem(propType::Drink, "UseDrink")) return;
  if (Networked()) KvEventCenter::Instance().SendEvent(ev::net_RoleUseDrink, _netId);
  AudioMgr::Instance().PlayUISound(kDrinkSound, 0);
  MaxVit();
}

// The replay lowers this copy's own count and applies the same effect, but sends no relay, which
// would echo the use back, and plays no interface sound.
void RoleBase::NetUseDrink() {
  if (!SpendItem(propType::Drink, "NetUseDrink")) return;
  MaxVit();
}

void RoleBase::UseFood() {
  if (Networked() && netDie) return;
  if (!SpendItem(propType::Food, "UseFood")) return;
  KvEventCenter& hub = KvEventCenter::Instance();
  if (Networked()) hub.SendEvent(ev::net_RoleUseFood, _netId);
  AudioMgr::Instance().PlayUISound(kFoodSound, 0);
  // The hunger bar events carry 1.0f for full, while the role's own hungerNum is set to 100 in
  // OnUseFood. The two scales must not be mixed.
  hub.SendEvent(ev::netUI_UpdateHunger, 1.0f, _netId);
  if (IsLocalRole()) hub.SendEvent(ev::UpdateHunger_0f, 1.0f);
  OnUseFood(100);
}

void RoleBase::NetUseFood() {
  if (!SpendItem(propType::Food, "NetUseFood")) return;
  OnUseFood(100);
}

// Shared by the local use and the replay. Events that carry _netId go out for every copy, while
// those without it would reach this device's own HUD and are held back unless the role is local.
void RoleBase::OnUseFood(float hungerValue) {
  KvEventCenter& hub = KvEventCenter::Instance();
  const bool local = IsLocalRole();
  hungerNum = hungerValue;
  hub.SendEvent(ev::netUI_UpdateHungerColor, eng::Color::White(), _netId);
  if (local) hub.SendEvent(ev::UpdateHungerColor_0C, eng::Color::White());
  hub.SendEvent(ev::netUI_CloseHungerWaring, _netId);
  if (local) hub.SendEvent(ev::CloseHungerWaring);
  isHunger = false;
  // 2 is the HUD's hunger tip; raising it again takes the tip away.
  if (local) hub.SendEvent(ev::ShowBuffTip_0i, 2);
  hungerNumHpIndex = 1;
}

void RoleBase::UseDrug() {
  if (Networked() && netDie) return;
  if (!SpendItem(propType::Drug, "UseDrug")) return;
  DataCenter::Instance().m_UserArgs.IsUseDrug = true;
  AudioMgr::Instance().PlayUISound(kHealSound, 0);
  CloseAllBuff();
  currectHP = roleArgs.Hp;
  KvEventCenter& hub = KvEventCenter::Instance();
  if (Networked()) hub.SendEvent(ev::net_RoleUseDrug, _netId);
  // Read after the health was restored, so the bars get the new value: 1 for any positive maximum.
  const float ratio = HealthRatio();
  hub.SendEvent(ev::netUI_UpdateHp, ratio, _netId);
  if (IsLocalRole()) hub.SendEvent(ev::UpdateHp_0f, ratio);
}

void RoleBase::NetUseDrug() {
  if (!SpendItem(propType::Drug, "NetUseDrug")) return;
  currectHP = roleArgs.Hp;
  KvEventCenter::Instance().SendEvent(ev::netUI_UpdateHp, HealthRatio(), _netId);
}

// Casting before the division keeps the fraction, so 50 of 100 gives 0.5. A maximum of 0 gives 0
// instead of a division by zero.
float RoleBase::HealthRatio() const {
  return roleArgs.Hp > 0 ? static_cast<float>(currectHP) / static_cast<float>(roleArgs.Hp) : 0.0f;
}

// ---- handing a consumable to a team-mate ----

void RoleBase::NetSendThrowProp(propType type, float x, float y) {
  // Only asks for the hand-over: the count is checked but not lowered here, since NetThrowProp
  // does the spending. Lowering it here too would charge the thrower twice.
  if (Networked() && netDie) return;
  if (type != propType::Drink && type != propType::Drug && type != propType::Food) {
    eng::Log::Warning(std::string("NetSendThrowProp: a ") + KindName(type) + " cannot be handed over");
    return;
  }
  if (!std::isfinite(x) || !std::isfinite(y)) {
    eng::Log::Error("NetSendThrowProp: the drag direction is not a number");
    return;
  }
  if (ItemCount(type) <= 0) {
    eng::Log::Warning(std::string("NetSendThrowProp: no ") + KindName(type) + " left to hand over");
    return;
  }
  // The drag's y becomes the world's z, so the throw stays level with the thrower: a drag of (0.6,
  // 0.8) lands 3.3 along x and 4.4 along z. The drag's length is not limited here.
  const eng::Vector3 at = transform().position() + eng::Vector3{x, 0, y} * kThrowDistance;
  KvEventCenter::Instance().SendEvent(ev::RoleThrowProp_Send, _netId, type, at);
}

// Repeats the sender's checks on kind and numbers instead of relying on them, and does so before
// SpendItem, so that a refused hand-over costs nothing.
void RoleBase::NetThrowProp(propType netPropType, int netPropID, const eng::Vector3& position) {
  if (netPropType != propType::Drink && netPropType != propType::Drug && netPropType != propType::Food) {
    eng::Log::Warning("NetThrowProp: pick-up kind " + std::to_string(static_cast<int>(netPropType)) +
                      " cannot be handed over; ignored");
    return;
  }
  if (!Finite(position)) {
    eng::Log::Error("NetThrowProp: the position is not a number; ignored");
    return;
  }
  // No pick-up out of nothing: a hand-over the thrower could not afford spawns none.
  if (!SpendItem(netPropType, "NetThrowProp")) return;
  KvEventCenter::Instance().SendEvent(ev::RoleThrowProp, netPropType, netPropID, position);
}

// ---- grenade mode ----

void RoleBase::ReadyGrenade() {
  if (Networked() && netDie) return;
  // The local role takes the same steps as a replay and then adds the relay. NetReadyGrenade must
  // therefore send nothing over the network itself.
  NetReadyGrenade();
  if (Networked()) KvEventCenter::Instance().SendEvent(ev::net_ReadyGrenade, _netId);
  // A reload cut short by the grenade is remembered in reloadBroken, and StopGrenade starts it
  // again once the weapon is back.
  if (InReloading) {
    InReloading = false;
    reloadBroken = true;
  }
}

void RoleBase::NetReadyGrenade() {
  AudioMgr::Instance().PlayFightSound(FightSound::EquipGrenade, transform().position());
  // Raises animator layer 2 for the grenade pose; NetStopGrenade lowers the same layer to 0, so
  // the two must name the same one.
  StartSequence(setLayerWeightIE(2, 1));
  SetIsGrenadeOrWeapon(true);
  HideWeapon();
  IsUseGrenade = true;
}

void RoleBase::UseGrenade(const eng::Vector3& target, int prower) {
  if (Networked() && netDie) return;
  // The stick has thrown its grenade already; an empty count must still end
  // grenade mode, it just does not go below 0.
  if (grenadeNum > 0)
    SetGrenadeNum(grenadeNum - 1);
  else
    eng::Log::Warning("UseGrenade: role " + IdText(_netId) + " threw with no grenade left");
  ThrowGrenade();
  if (Networked()) KvEventCenter::Instance().SendEvent(ev::net_UseGrenade, target, prower, _netId);
}

void RoleBase::NetUseGrenade(const eng::Vector3& target, int prower) {
  // Checked before ThrowGrenade, so a bad target causes no sound, no animation and no grenade.
  if (!Finite(target)) {
    eng::Log::Error("NetUseGrenade: role " + IdText(_netId) + " sent a target that is not a number; ignored");
    return;
  }
  ThrowGrenade();
  KvEventCenter::Instance().SendEvent(ev::net_InstGrenade, eng::Ref<eng::Object>(&object()), target, prower);
}

// Common to the local throw and the replay. It also starts the sequence that leaves grenade mode
// one second later, so a throw needs no separate call to StopGrenade.
void RoleBase::ThrowGrenade() {
  AudioMgr::Instance().PlayFightSound(FightSound::GrowGreande, transform().position());
  if (myAnim) myAnim->SetTrigger("Boom");
  StartSequence(Grenadeing());
}

eng::Sequence RoleBase::Grenadeing() {
  co_await eng::Seconds(1);
  StopGrenade();
}

void RoleBase::StopGrenade() {
  if (Networked() && netDie) return;
  // Grenade mode ends before the broken reload resumes. If ShowWeapon has already started a reload
  // because NeedReload was set, the StartReload below finds fpsInReloading raised and returns, so
  // only one runs.
  NetStopGrenade();
  if (reloadBroken) {
    reloadBroken = false;
    StartReload(0);
  }
  if (Networked()) KvEventCenter::Instance().SendEvent(ev::net_StopGrenade, _netId);
}

void RoleBase::NetStopGrenade() {
  AudioMgr::Instance().PlayFightSound(FightSound::CancelGrenade, transform().position());
  SetIsGrenadeOrWeapon(false);
  IsUseGrenade = false;
  StartSequence(setLayerWeightIE(2, 0));
  // A running role keeps its weapon down; the move state shows it when it walks again.
  if (moveType != 2) ShowWeapon();
}
