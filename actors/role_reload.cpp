// Reload, refill, weapon change, showing the weapon, and the role's small
// animator and footstep operations.
#include <memory>
#include <string>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "effects/audio_mgr.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/messag_info_params.h"

namespace {

// The local reload always takes this long; the caller's time only travels to
// the other devices.
constexpr float kLocalReloadSeconds = 1;
constexpr float kReloadMessageSeconds = 1;
constexpr float kFinishMessageSeconds = 0.7f;
constexpr int kMessageAtRole = 2;
constexpr int kMessagePlain = 0;
constexpr float kChangeWeaponTriggerDelay = 0.5f;

void ShowMessage(eng::Ref<eng::Transform> anchor, std::string txtId, float seconds, eng::Color colour, int kind) {
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage_0o,
      std::make_shared<MessagInfoParams>(std::move(anchor), std::move(txtId), std::string(), seconds, colour, kind));
}

// False as well when there is no animator, so a missing one never counts as already reloading.
bool AnimatorIsIn(const eng::Ref<eng::Animator>& anim, int layer, const std::string& state) {
  const eng::Animator* a = anim.get();
  return a && a->IsName(state, layer);
}

}  // namespace

void RoleBase::StartReload(float timeReload) {
  // A team-mate's copy hears its owner's reload as a replay; the HUD events
  // of a local reload would reach this device's player.
  if (!IsLocalRole()) return;
  // One reload at a time: a second request during the wait is dropped, not queued.
  if (fpsInReloading) return;
  WeaponBase* weapon = currectWeapon.get();
  if (!weapon) {
    eng::Log::Error("RoleBase: a reload was asked with no weapon in hand; nothing was reloaded");
    return;
  }
  // The wait is a sequence of the role: an inactive role could not finish it,
  // and the reload would stay running for good.
  if (!object().activeInHierarchy()) return;
  // Raised only after every early return, because FinshReload lowers it at the end of the wait.
  // Raised before a refused start, it would block the reloads that follow.
  fpsInReloading = true;
  NetSendStartReload(timeReload);
  AudioMgr::Instance().PlayWeaponReloadSound(weapon->name(), transform().position());
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::UI_HideReloadBtn);
  hub.SendEvent(ev::FpsReload);
  StartSequence(waitReloadIE(kLocalReloadSeconds));
}

eng::Sequence RoleBase::waitReloadIE(float timeReload) {
  ShowMessage(eng::Ref<eng::Transform>(&transform()), "Reload", kReloadMessageSeconds, eng::Color{1, 1, 1, 1},
              kMessageAtRole);
  // The clip is filled only after this wait, in FinshReload; until then the reload has only been
  // announced.
  co_await eng::Seconds(timeReload);
  FinshReload();
}

void RoleBase::FinshReload() {
  InReloading = false;
  // The weapon in hand now: after a switch during the wait, the new one.
  if (WeaponBase* weapon = currectWeapon.get()) {
    // The clip is refilled before the two interface events below, so that listeners reading the
    // ammo find the new numbers.
    weapon->Reload();
    weapon->FishReload();
  }
  NeedReload = false;
  ShowMessage({}, "FinishReload", kFinishMessageSeconds, eng::Color{0, 1, 0, 1}, kMessagePlain);
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::UI_UpdateChangeWeaponUIText);
  hub.SendEvent(ev::UI_UpdateAmmo);
  // Lowered last, so a StartReload made from within the steps above is still turned away.
  fpsInReloading = false;
}

void RoleBase::NetSendStartReload(float timeReload) {
  if (FightingNetworking::Instance().isUnet) KvEventCenter::Instance().SendEvent(ev::net_RoleReload, timeReload, _netId);
}

// The replay plays the sound and, after the delay, the animation. It refills nothing and sends
// nothing, and it leaves the local guard fpsInReloading alone. NeedReload is set even when no
// weapon is in hand.
void RoleBase::NetStartReload(float timeReload) {
  NeedReload = true;
  WeaponBase* weapon = currectWeapon.get();
  if (!weapon) return;
  AudioMgr::Instance().PlayWeaponReloadSound(weapon->name(), transform().position());
  StartSequence(Net_waitReloadIE(timeReload));
}

eng::Sequence RoleBase::Net_waitReloadIE(float timeReload) {
  co_await eng::Seconds(timeReload);
  // Two replays may be waiting at once: the first to wake sets InReloading and the second ends
  // here, so the trigger is not set twice.
  if (InReloading) co_return;
  if (WeaponBase* weapon = currectWeapon.get()) weapon->EndAnimator();
  if (eng::Animator* anim = myAnim.get()) anim->SetTrigger("Reload");
  InReloading = true;
}

// The event names the role that started to run, and every other role must ignore it. Only the
// InReloading mark is dropped; a wait started by StartReload goes on to its end.
void RoleBase::eh_BreakReloadByMoveRun(eng::Ref<RoleBase> thisRole) {
  if (InReloading && thisRole.get() == this) InReloading = false;
}

void RoleBase::ReloadError() {
  InReloading = false;
  // While a reload is still due the current animation is left as it is; otherwise the role goes
  // back to idle.
  if (!NeedReload) breakReloadAnimator();
}

void RoleBase::breakReloadAnimator() {
  eng::Animator* anim = myAnim.get();
  // State names are built from the weapon's animation type: a type "X" plays "X_Idle". Without a
  // weapon the type is empty and the name would be just "_Idle", hence the test.
  if (anim && currectWeapon) anim->Play(GetCurrectWeaponAniType() + "_Idle");
}

bool RoleBase::IsAmmoMax() const {
  // Only carried weapons count: a slot without a weapon has nothing to fill.
  for (const std::string* name : {&weapon1Name, &weapon2Name}) {
    // One carried weapon with room is enough to return false. With neither slot filled the loop
    // finds nothing and the answer is true, which makes PickPropNumber refuse the ammo.
    const auto it = weaponDic.find(*name);
    if (it != weaponDic.end() && it->second && !it->second->IsAmmoMax()) return false;
  }
  return true;
}

void RoleBase::AmmoMax() {
  // Runs an action on each carried weapon and skips a slot whose name is not in weaponDic or has
  // no weapon behind it.
  auto each = [this](auto&& action) {
    for (const std::string* name : {&weapon1Name, &weapon2Name}) {
      const auto it = weaponDic.find(*name);
      if (it != weaponDic.end() && it->second) action(*it->second);
    }
  };
  // Both weapons are filled before the interface is told, since its update concerns all weapons;
  // FishReload follows in a second pass.
  each([](WeaponBase& w) { w.AmmoMax(); });
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::UI_UpdateChangeWeaponAllUI);
  hub.SendEvent(ev::UI_UpdateAmmo);
  each([](WeaponBase& w) { w.FishReload(); });
}

// The local change: the peers get only the weapon's name and look it up in their own copy's
// weaponDic. InReloading is cleared because the interrupted pose belonged to the previous weapon.
void RoleBase::ChangeWeapon(WeaponBase& weapon) {
  enterTriggerofName("ChangeWeapon");
  setCurrectWeapon(weapon);
  NetSendChangeWeapon(weapon.name());
  InReloading = false;
}

void RoleBase::NetSendChangeWeapon(std::string_view changeWeaponName) {
  if (FightingNetworking::Instance().isUnet) {
    KvEventCenter::Instance().SendEvent(ev::net_RoleChangeWeapon, std::string(changeWeaponName), _netId);
  }
}

void RoleBase::NetChangeWeapon(std::string_view changeWeaponName) {
  // The name comes from the network: only a weapon this copy carries, and
  // one the tables know, is taken.
  const auto named = weaponDic.find(changeWeaponName);
  const DataCenter& data = DataCenter::Instance();
  if (named == weaponDic.end() || !named->second || !data.IsWeaponConfigured(changeWeaponName)) {
    eng::Log::Error("RoleBase: a weapon change to \"" + std::string(changeWeaponName) +
                    "\", which this role does not carry, was refused");
    return;
  }
  for (const auto& [name, weapon] : weaponDic) {
    if (!weapon) continue;
    // Each carried weapon is switched on or off by comparing names, so only the named one remains
    // visible, whichever was shown before.
    weapon->object().SetActive(name == changeWeaponName);
    // A weapon with no configured position or rotation keeps the one it has.
    if (const auto pos = data.GetWeaponTranform(name, "Pos")) weapon->transform().SetLocalPosition(*pos);
    if (const auto rot = data.GetWeaponTranform(name, "Rot")) weapon->transform().SetLocalEulerAngles(*rot);
  }
  enterTriggerofName("ChangeWeapon");
  // The iterator found above is still valid, because the loop changes the weapons but not the map.
  setCurrectWeapon(*named->second);
}

// The name is taken by value because the sequence outlives the call: after the wait, a view of the
// caller's string could point to freed memory.
eng::Sequence RoleBase::ChangeWeaponIng(std::string aniType) {
  co_await eng::Seconds(kChangeWeaponTriggerDelay);
  enterTriggerofName(aniType);
}

void RoleBase::HideWeapon() {
  WeaponBase* weapon = currectWeapon.get();
  if (weapon) weapon->object().SetActive(false);
  // The crosshair is hidden even with no weapon in hand, and ShowWeapon brings it back the same
  // way.
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, false);
  if (weapon) AudioMgr::Instance().StopAudio(weapon->name());
}

void RoleBase::ShowWeapon() {
  WeaponBase* weapon = currectWeapon.get();
  if (weapon) weapon->object().SetActive(true);
  KvEventCenter::Instance().SendEvent(ev::ShowCorssHairBody_0b, true);
  // A reload that fell due while the weapon was hidden starts now.
  if (weapon && NeedReload && !AnimatorIsIn(myAnim, 1, GetCurrectWeaponAniType() + "_Reload")) StartReload(0);
}

eng::Ref<eng::Object> RoleBase::GetWeapon() const {
  // An empty reference when no weapon is in hand, so the caller must test it before use.
  return currectWeapon ? eng::Ref<eng::Object>(&currectWeapon->object()) : eng::Ref<eng::Object>();
}

std::string RoleBase::GetCurrectWeaponAniType() const {
  return currectWeapon ? currectWeapon->staticInfo.aniType : std::string();
}

// Returns the length of the state on layer 0, or 0 when there is no animator and no trigger was
// set.
float RoleBase::enterTriggerofName(std::string_view triggerName) {
  eng::Animator* anim = myAnim.get();
  if (!anim) return 0;
  anim->SetTrigger(triggerName);
  return anim->GetStateLength(0);
}

void RoleBase::WalkSound() { AudioMgr::Instance().PlayAudioByRandom(roleArgs.WalkAudioList, transform().position()); }

void RoleBase::RunSound() { AudioMgr::Instance().PlayAudioByRandom(roleArgs.RunAudioList, transform().position()); }
