#include "hud/shot_ui.h"

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/input/key_names.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/local_role.h"

void ShotUI::addEventListener() { KvEventCenter::Instance().AddListener(ev::UpdateShotCD, this, &ShotUI::eh_UpdateShotCD); }

void ShotUI::removeEventListener() {
  KvEventCenter::Instance().RemoveListener(ev::UpdateShotCD, this, &ShotUI::eh_UpdateShotCD);
}

void ShotUI::Start() {
  key_ = eng::KeyFromName(key);
  coolDown_.Show(cdImage);
}

void ShotUI::SetWeapon(WeaponBase& weapon) { weapon_ = eng::Ref<WeaponBase>(&weapon); }

void ShotUI::RecyclePrewarmEffect() {
  if (prewarm) prewarm->SetActive(false);
}

float ShotUI::Speed() const {
  if (weapon_) return weapon_->staticInfo.speed;
  const RoleBase* role = LocalRole();
  return role && role->currectWeapon ? role->currectWeapon->staticInfo.speed : 0.0f;
}

void ShotUI::eh_UpdateShotCD() {
  sinceShotCD_ = 0;
  coolDown_.Start(Speed());
  coolDown_.Show(cdImage);
}

void ShotUI::Tap() {
  RoleBase* role = LocalRole();
  if (role && !coolDown_.running() && sinceShotCD_ > Speed()) role->Shot();
}

void ShotUI::OnPointerDown(const eng::PointerEventData&) {
  pointerHeld_ = true;
  Tap();
}

void ShotUI::OnPointerUp(const eng::PointerEventData&) { pointerHeld_ = false; }

// A hidden button hears no release: without this it would go on firing the
// moment it is shown again.
void ShotUI::OnDisable() {
  pointerHeld_ = false;
  keyHeld_ = false;
  inDrag = false;
}

void ShotUI::Update() {
  if (key_ == eng::Key::None) return;
  if (eng::Input::GetKeyDown(key_)) {
    keyHeld_ = true;
    Tap();
  }
  if (eng::Input::GetKeyUp(key_)) keyHeld_ = false;
}

// The cool-down counts in physics steps, as the holding fire does, so that a
// held button fires exactly once per `speed` whatever the frame rate.
void ShotUI::FixedUpdate() {
  const float dt = eng::Time::deltaTime();
  sinceShotCD_ += dt;
  if (coolDown_.Tick(dt)) KvEventCenter::Instance().SendEvent(ev::UI_OpenChangeWeaponBtn);
  coolDown_.Show(cdImage);
  if (!held() || coolDown_.running()) return;
  if (RoleBase* role = LocalRole()) role->Shot();
}
