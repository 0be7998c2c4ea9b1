/*
 * Turns pointer events on the fire button into shots and draws the cool-down and the empty look. A
 * tap fires from onShotClick; a press only sets inPress, which FixedUpdate reads each physics step
 * to fire while held. Shots do not start the cool-down here: the UpdateShotCD event does, through
 * eh_UpdateShotCD, and FixedUpdate counts it down. Both paths share inCd, and both take the
 * interval from the weapon that Current picks.
 */
#include "hud/shot_ui.h"

#include <cmath>
#include <memory>
#include <string>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "foundation/pool_sub.h"
#include "hud/local_role.h"
#include "hud/ui_event_listener.h"

namespace {

constexpr float kPressedScale = 1.1f;
constexpr float kScaleBack = 0.05f;
// Steps summed in floats fall short of the interval they add up to (five
// steps of 0.02 s read 0.0999999): a cool-down that short of its end is over.
constexpr float kStepSlack = 1e-4f;

}  // namespace

void ShotUI::addEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.AddListener(ev::UI_UpdateAmmo, this, &ShotUI::eh_UpdateAmmo);
  hub.AddListener(ev::UpdateShotCD, this, &ShotUI::eh_UpdateShotCD);
}

void ShotUI::removeEventListener() {
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.RemoveListener(ev::UI_UpdateAmmo, this, &ShotUI::eh_UpdateAmmo);
  hub.RemoveListener(ev::UpdateShotCD, this, &ShotUI::eh_UpdateShotCD);
}

// The callbacks capture this object, although the listener may sit on another one, shotBtn.
void ShotUI::bindUIListener() {
  eng::Object& button = shotBtn ? *shotBtn : object();
  UIEventListener* listener = UIEventListener::Get(button);
  listener->onClick = [this](eng::Object*) { onShotClick(); };
  listener->onPointerDown = [this](eng::Object*, const eng::PointerEventData*) { onShotPressDown(); };
  listener->onPointerUp = [this](eng::Object*, const eng::PointerEventData*) { onShotPressUp(); };
}

void ShotUI::InitUI(WeaponBase& w) { weapon = eng::Ref<WeaponBase>(&w); }

void ShotUI::UpdateChangeWeapon(WeaponBase& w) {
  weapon = eng::Ref<WeaponBase>(&w);
  eh_UpdateAmmo();
}

// The pool's name is built from the current weapon's name, so this has to run before the weapon is
// switched. If no such pool exists, the reference is just dropped.
void ShotUI::ReclyEffect() {
  if (!prewarmEffect) return;
  WeaponBase* w = Current();
  const std::string pool = (w ? w->name() : std::string()) + "PrewarmEffect";
  if (const std::shared_ptr<PoolSub> sub = PoolBase::Instance().GetPool(pool)) sub->Unspawn(prewarmEffect);
  prewarmEffect = {};
}

// A weapon set by the slots takes precedence; the local role's own is the fallback, and null is
// possible.
WeaponBase* ShotUI::Current() const {
  if (weapon) return weapon.get();
  RoleBase* role = LocalRole();
  return role ? role->currectWeapon.get() : nullptr;
}

float ShotUI::Interval() const {
  const WeaponBase* w = Current();
  const float speed = w ? w->staticInfo.speed : 0.0f;
  return std::isfinite(speed) && speed > 0 ? speed : 0.0f;
}

eng::Transform& ShotUI::ButtonTransform() { return (shotBtn ? *shotBtn : object()).transform(); }

// An event during a running cool-down starts it again from the full interval.
void ShotUI::eh_UpdateShotCD() {
  lastShotTime = eng::Time::time();
  inCd = true;
  cdDelta = 0;
  if (cdImage) cdImage->SetFillAmount(1);
}

void ShotUI::eh_UpdateAmmo() {
  if (!redImage) return;
  const WeaponBase* w = Current();
  const RoleBase* role = LocalRole();
  const bool empty = w && role && !w->HasClip() && !w->CanReload() && role->NeedReload;
  if (redImage->object().activeSelf() != empty) redImage->object().SetActive(empty);
}

void ShotUI::onShotClick() {
  // The start value of lastShotTime, far in the past, lets the first tap through.
  if (eng::Time::time() - lastShotTime > Interval() && !inCd) {
    if (RoleBase* role = LocalRole()) role->Shot();
  }
  // The button pulses on every click, whether or not a shot was fired.
  eng::Transform& t = ButtonTransform();
  t.SetLocalScale(eng::Vector3(kPressedScale));
  eng::tween::Scale(t, 1.0f, kScaleBack);
}

void ShotUI::onShotPressDown() {
  inPress = true;
  ButtonTransform().SetLocalScale(eng::Vector3(kPressedScale));
}

void ShotUI::onShotPressUp() {
  inPress = false;
  eng::tween::Scale(ButtonTransform(), 1.0f, kScaleBack);
}

// A hidden button hears no release: without this it would go on firing the
// moment it is shown again.
void ShotUI::OnDisable() {
  inPress = false;
  inDrag = false;
}

// The cool-down counts in physics steps, as the holding fire does, so that a
// held button fires exactly once per interval whatever the frame rate.
void ShotUI::FixedUpdate() {
  if (inCd) {
    const float interval = Interval();
    cdDelta += eng::Time::deltaTime();
    // With an interval of 0.1 s and steps of 0.02 s, the fill reads about 0.6 after two steps. An
    // interval of 0 skips the division.
    if (cdImage) cdImage->SetFillAmount(interval > 0 ? (interval - cdDelta) / interval : 0.0f);
    // For an interval of 0 the right side is negative, so the first step ends the cool-down.
    if (!(cdDelta < interval - kStepSlack)) {
      if (cdImage) cdImage->SetFillAmount(0);
      cdDelta = 0;
      inCd = false;
      KvEventCenter::Instance().SendEvent(ev::UI_OpenChangeWeaponBtn);
    }
  }
  // Comes after the countdown, so a held button fires in the same step in which the cool-down
  // ends.
  if (held() && !inCd) {
    if (RoleBase* role = LocalRole()) role->Shot();
  }
}
