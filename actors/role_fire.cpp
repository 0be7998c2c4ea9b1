// Firing: the shot, the pose flag it sets, the muzzle and shot effects drawn
// from the weapon's pools, and the replay of a shot on the other devices.
#include <any>
#include <string>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/fighting_networking.h"
#include "effects/effect_args.h"
#include "effects/effect_base.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"

namespace {

// How long a shot of the other fire mode ("MT") holds the pose.
constexpr float kSingleShotPose = 0.1f;
// A replayed shot holds the automatic pose this much longer than a local one.
constexpr float kReplayPoseMargin = 0.1f;
// A reload started by the shot that empties the clip: the other devices start
// their replay's animation this much later.
constexpr float kEmptyingShotReloadRelay = 0.3f;

// The arguments of one spawn: the weapon in hand at this moment gives every
// value but the angle.
EffectArgs ArgsOf(const RoleBase& role, const WeaponBase& weapon, const eng::Vector3& angle) {
  EffectArgs args;
  args.weaponTransform = eng::Ref<eng::Transform>(&weapon.transform());
  args.playerTransform = eng::Ref<eng::Transform>(&role.transform());
  args.effectAngle = angle;
  args.power = weapon.dynamicInfo.Power;
  args.effectName = weapon.staticInfo.name;
  args.recycleTime = weapon.staticInfo.recycleTime;
  // The role's own weapon is its speciality: twice the critical chance.
  args.critRate = weapon.dynamicInfo.CritRate * (role.roleArgs.Weapon == weapon.staticInfo.name ? 2 : 1);
  args.wallop = weapon.staticInfo.wallop;
  args.penetrateNum = weapon.dynamicInfo.Penetrate;
  return args;
}

void SetTrigger(const eng::Ref<eng::Animator>& anim, std::string_view trigger) {
  if (eng::Animator* a = anim.get()) a->SetTrigger(trigger);
}

// One copy from the pool `name`; empty when the pool is not registered (the
// registry logs it) or the copy could not be made.
eng::Ref<eng::Object> SpawnFrom(const std::string& name, const EffectArgs& args) {
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(name);
  if (!pool) return {};
  return pool->Spawn(std::any(args));
}

}  // namespace

void RoleBase::Shot() {
  if (NeedReload) return;
  if (FightingNetworking::Instance().isUnet && netDie) return;
  WeaponBase* weapon = currectWeapon.get();
  if (!weapon) return;
  // A weapon that refuses the shot (its object hidden while the role runs or
  // holds a grenade) fires nothing: no pose, no effects, no relay.
  if (weapon->HasClip() && weapon->Shot()) {
    SetIsGrenadeOrWeapon(true);
    SetTrigger(myAnim, "Shot");
    deltaShotTime = 0;
    StartSequence(mtShotWaite(weapon->staticInfo.speed));
    if (weapon->staticInfo.isSelfEffect > 0) createSelfEffect();
    if (weapon->staticInfo.effectType == 0) StartSequence(startCreateEffectIE(weapon->staticInfo.delayTime));
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.SendEvent(ev::UI_UpdateChangeWeaponUIText);
    hub.SendEvent(ev::UI_UpdateAmmo);
    NetSendShot();
    if (!weapon->HasClip()) {
      weapon->HideWeapon();
      if (weapon->CanReload()) {
        NeedReload = true;
        StartReload(kEmptyingShotReloadRelay);
        InReloading = false;
      }
    }
  }
  // Nothing left to fire or load: the weapon model stops moving.
  if (!weapon->HasClip() && !weapon->CanReload()) weapon->EndAnimator();
}

eng::Sequence RoleBase::mtShotWaite(float i) {
  const WeaponBase* weapon = currectWeapon.get();
  const std::string type = weapon ? weapon->staticInfo.type : std::string();
  if (type == "MT") {
    co_await eng::Seconds(kSingleShotPose);
    SetIsGrenadeOrWeapon(false);
  } else if (type == "AT") {
    co_await eng::Seconds(i + 0.1f);
    // A later shot reset the clock: sustained fire keeps the pose.
    if (deltaShotTime > i) SetIsGrenadeOrWeapon(false);
  }
  // Any other mode keeps the pose until the grenade stop or the set-up clears it.
}

void RoleBase::createSelfEffect() {
  const WeaponBase* weapon = currectWeapon.get();
  if (!weapon) return;
  SpawnFrom(weapon->staticInfo.name + "SelfEffect", getEffectArgs());
}

eng::Sequence RoleBase::startCreateEffectIE(float time) {
  co_await eng::Seconds(time);
  // The weapon in hand now: a switch during the wait fires the new weapon's effect.
  const WeaponBase* weapon = currectWeapon.get();
  if (!weapon) co_return;
  const eng::Ref<eng::Object> spawned = SpawnFrom(weapon->staticInfo.name + "Effect", getEffectArgs());
  const EffectBase* effect = spawned ? spawned->GetComponent<EffectBase>() : nullptr;
  if (effect && effect->selfShakeTime > 0) {
    KvEventCenter::Instance().SendEvent(ev::ShakeCamera_0f_1f, effect->selfShakeTime, effect->selfShakeValue,
                                        transform().position());
  }
}

EffectArgs RoleBase::getEffectArgs() const {
  const WeaponBase* weapon = currectWeapon.get();
  return weapon ? ArgsOf(*this, *weapon, effectAngle) : EffectArgs{};
}

void RoleBase::NetSendShot() {
  if (FightingNetworking::Instance().isUnet) KvEventCenter::Instance().SendEvent(ev::net_RoleShot, _netId);
}

void RoleBase::NetShot() {
  WeaponBase* weapon = currectWeapon.get();
  if (!weapon) return;
  SetTrigger(myAnim, "Shot");
  SetIsGrenadeOrWeapon(true);
  deltaShotTime = 0;
  StartSequence(mtShotWaite(weapon->staticInfo.speed + kReplayPoseMargin));
  if (weapon->staticInfo.isSelfEffect > 0) NetcreateSelfEffect();
  if (weapon->staticInfo.effectType == 0) StartSequence(Net_startCreateEffectIE(weapon->staticInfo.delayTime));
}

void RoleBase::NetcreateSelfEffect() {
  const WeaponBase* weapon = currectWeapon.get();
  if (!weapon) return;
  SpawnFrom(weapon->staticInfo.name + "SelfEffect", NetgetEffectArgs());
}

eng::Sequence RoleBase::Net_startCreateEffectIE(float time) {
  co_await eng::Seconds(time);
  const WeaponBase* weapon = currectWeapon.get();
  if (!weapon) co_return;
  // No camera shake: the shooter is on another device.
  SpawnFrom(weapon->staticInfo.name + "Effect", NetgetEffectArgs());
}

EffectArgs RoleBase::NetgetEffectArgs() const {
  const WeaponBase* weapon = currectWeapon.get();
  if (!weapon) return {};
  // A team-mate's copy aims where its body faces.
  const eng::Vector3 angle = eng::EulerAngles(eng::LookRotation(transform().forward(), eng::vec3::up));
  return ArgsOf(*this, *weapon, angle);
}

void RoleBase::NetRoleSetFlamethrower(bool set) {
  KvEventCenter::Instance().SendEvent(ev::net_InstFlamethrowerPrewarmEffect, set, _netId);
}
