#include "actors/weapon_base.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"

namespace {

// Every effect template of a weapon is found by the weapon's name under here.
constexpr std::string_view kEffectFolder = "Effect\\Weapon\\";

// The fire button fires once per physics step while no cool-down runs: a
// weapon without a positive interval would empty its clip in a few steps.
bool FireIntervalIsSound(const WeaponStaticArgs& row) { return std::isfinite(row.speed) && row.speed > 0; }

// MaxAmmo = Capacity - Clip must not go below 0, and a clip cannot be negative.
bool LevelRowIsSound(const WeaponDynamicArgs& row) { return row.Clip >= 0 && row.Capacity >= row.Clip; }

std::string LogName(std::string_view name) { return "WeaponBase \"" + std::string(name) + "\""; }

}  // namespace

bool WeaponBase::Init(std::string_view weaponName) {
  // The stored level is read only once the name is known to be a weapon:
  // an unknown name reads nothing from the store.
  const DataCenter& data = DataCenter::Instance();
  if (!data.IsWeaponConfigured(weaponName)) return Init(weaponName, 0);
  int lv = RecorderCenter::Instance().GetInt(weaponName, 0);
  const auto levels = data.WeaponDynamicArgsDic.find(weaponName);
  const bool known = lv == 0 || (levels != data.WeaponDynamicArgsDic.end() && levels->second.contains(lv));
  if (!known) {
    // A damaged store must not take the weapon away: its first level is
    // used for this fight, and the stored value is left as it is.
    eng::Log::Error(LogName(weaponName) + ": the stored level " + std::to_string(lv) +
                    " has no row; level 1 is used");
    lv = 1;
  }
  return Init(weaponName, lv);
}

bool WeaponBase::Init(std::string_view weaponName, int lv) {
  const DataCenter& data = DataCenter::Instance();
  const WeaponStaticArgs* row = data.IsWeaponConfigured(weaponName) ? data.GetWeaponStaticInfo(weaponName) : nullptr;
  if (!row) {
    eng::Log::Error(LogName(weaponName) + ": no weapon row; the weapon was not initialised");
    return false;
  }
  if (!FireIntervalIsSound(*row)) {
    eng::Log::Error(LogName(weaponName) + ": fire interval (speed) " + std::to_string(row->speed) +
                    " is not above 0; the weapon was not initialised");
    return false;
  }
  // Both rows are found before either is kept, so a refusal changes nothing.
  const WeaponDynamicArgs* level = data.GetWeaponDynamicInfo(weaponName, lv);
  if (!level || !LevelRowIsSound(*level)) {
    eng::Log::Error(LogName(weaponName) + ": no usable row for level " + std::to_string(lv) +
                    "; the weapon was not initialised");
    return false;
  }
  staticInfo = *row;
  initialised_ = true;
  return InitLv(lv);
}

bool WeaponBase::InitLv(int lv) {
  if (!initialised_) {
    eng::Log::Error("WeaponBase: InitLv(" + std::to_string(lv) + ") before Init found the weapon's rows");
    return false;
  }
  const WeaponDynamicArgs* row = DataCenter::Instance().GetWeaponDynamicInfo(staticInfo.name, lv);
  if (!row) {
    eng::Log::Error(LogName(staticInfo.name) + ": no row for level " + std::to_string(lv) + "; the level is unchanged");
    return false;
  }
  if (!LevelRowIsSound(*row)) {
    eng::Log::Error(LogName(staticInfo.name) + ": level " + std::to_string(lv) + " has Clip " +
                    std::to_string(row->Clip) + " and Capacity " + std::to_string(row->Capacity) +
                    " (Capacity must hold the clip); the level is unchanged");
    return false;
  }
  dynamicInfo = *row;
  AmmoMax();
  return true;
}

void WeaponBase::AmmoMax() {
  CurClip = MaxClip = dynamicInfo.Clip;
  CurAmmo = MaxAmmo = dynamicInfo.Capacity - dynamicInfo.Clip;
}

void WeaponBase::InitEffects(RoleBase& role) {
  owner_ = eng::Ref<RoleBase>(&role);
  if (!initialised_) {
    eng::Log::Error("WeaponBase: InitEffects before Init found the weapon's rows; no effect pool was registered");
    return;
  }
  struct Wanted {
    std::string path;
    int copies;
  };
  const std::string prefix = std::string(kEffectFolder) + staticInfo.name;
  std::vector<Wanted> wanted{{prefix + "Effect", staticInfo.effectNumber},
                             {prefix + "HitEffect", staticInfo.effectNumber}};
  if (staticInfo.isPrewarm > 0) wanted.push_back({prefix + "PrewarmEffect", 1});
  if (staticInfo.isSelfEffect > 0) wanted.push_back({prefix + "SelfEffect", staticInfo.isSelfEffect});

  // All or nothing: a weapon with some of its pools would fire effects that
  // half exist, and a later fix of the content would find stale pools.
  const eng::Resources& resources = eng::Engine::Current().Module<eng::Resources>();
  std::string missing;
  for (const Wanted& w : wanted) {
    if (!resources.Exists(w.path)) missing += (missing.empty() ? "" : ", ") + w.path;
  }
  if (!missing.empty()) {
    eng::Log::Error(LogName(staticInfo.name) + ": effect templates missing (" + missing +
                    "); no effect pool was registered");
    return;
  }
  PoolBase& pools = PoolBase::Instance();
  for (const Wanted& w : wanted) pools.RegisterNewPool(w.path, w.copies);
}

bool WeaponBase::Shot() {
  if (CurClip <= 0 || !object().activeInHierarchy()) return false;
  --CurClip;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::EnlargeCorssHairBodyWhenShot_0i_1f, staticInfo.crosshair, staticInfo.crosshairtime);
  hub.SendEvent(ev::UpdateShotCD);
  hub.SendEvent(ev::FpsShot);
  return true;
}

void WeaponBase::Reload() {
  const int n = std::max(0, std::min(CurAmmo, MaxClip - CurClip));
  CurClip += n;
  CurAmmo -= n;
}

std::string WeaponBase::AmmoString() const { return std::to_string(CurClip) + "/" + std::to_string(CurAmmo); }

void WeaponBase::HideWeapon() {
  if (eng::Object* part = weaponHide.get()) part->SetActive(false);
}

void WeaponBase::FishReload() {
  if (eng::Object* part = weaponHide.get()) part->SetActive(true);
}

void WeaponBase::EndAnimator() {
  if (eng::Animator* ani = weaponAni.get()) ani->SetEnabled(false);
}

void WeaponBase::StartAnimator() {
  if (eng::Animator* ani = weaponAni.get()) ani->SetEnabled(true);
}
