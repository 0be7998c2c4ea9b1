#include "hud/grenade_ui.h"

#include <cmath>
#include <memory>
#include <utility>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/consts.h"
#include "app/data/fighting_networking.h"
#include "effects/grenade.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/input/key_names.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/local_role.h"
#include "hud/messag_info_params.h"

namespace {

constexpr float kRest = 0.1f;
constexpr float kReach = 15.0f;
constexpr float kThrowLock = 3.0f;
constexpr float kCancelLock = 0.5f;

bool AwayFromRest(eng::Vector2 axes) { return std::fabs(axes.x) > kRest || std::fabs(axes.y) > kRest; }

}  // namespace

void GrenadeUI::Awake() {
  key_ = eng::KeyFromName(key);
  cancelKey_ = eng::KeyFromName(cancelKey);
  if (auto* stick = object().GetComponent<eng::Joystick>()) {
    stick_ = eng::Ref<eng::Joystick>(stick);
    stick->onTouchStart.AddListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnTouchStart));
    stick->onMoveStart.AddListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnMoveStart));
    stick->onMove.AddListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnMove));
    stick->onTouchUp.AddListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnTouchUp));
  }
  if (marker) marker->SetActive(false);
  KvEventCenter::Instance().AddListener(ev::net_InstGrenade, this, &GrenadeUI::NetInstGrende);
}

void GrenadeUI::OnDestroy() {
  KvEventCenter::Instance().RemoveListener(ev::net_InstGrenade, this, &GrenadeUI::NetInstGrende);
  if (!stick_) return;
  stick_->onTouchStart.RemoveListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnTouchStart));
  stick_->onMoveStart.RemoveListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnMoveStart));
  stick_->onMove.RemoveListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnMove));
  stick_->onTouchUp.RemoveListener(eng::UiEvent<>::Listener::Bind(this, &GrenadeUI::OnTouchUp));
}

void GrenadeUI::OnTouchStart() {
  lastAxes_ = {0, 0};
  RoleBase* role = LocalRole();
  if (!role || lock_.running()) return;
  FightingObjectsManager::Instance().GrenadeStartRotate = role->object().transform().rotation();
}

void GrenadeUI::OnMoveStart() {
  RoleBase* role = LocalRole();
  if (!role || lock_.running()) return;
  FightingObjectsManager& fight = FightingObjectsManager::Instance();
  const eng::Transform& t = role->object().transform();
  fight.GrenadeStartRotate = t.rotation();
  fight.GrenadeMoveLastForward = t.forward();
  fight.GrenadeMoveLastRight = t.right();
}

void GrenadeUI::OnMove() {
  if (stick_) Aim(stick_->axes());
}

// The stick is back at rest by the time it reports the release: the throw
// goes by where it stood last.
void GrenadeUI::OnTouchUp() { Release(lastAxes_); }

void GrenadeUI::Aim(eng::Vector2 axes) {
  lastAxes_ = axes;
  RoleBase* role = LocalRole();
  if (!role || lock_.running()) return;
  if (!ready_ && AwayFromRest(axes)) {
    if (FightingNetworking::Instance().isUnet && role->netDie) return;
    ready_ = true;
    role->IsPlayerReloadAnimator();
    role->ReadyGrenade();
    if (marker) marker->SetActive(true);
  }
  if (!ready_) return;
  const FightingObjectsManager& fight = FightingObjectsManager::Instance();
  target_ = role->object().transform().position() + fight.GrenadeMoveLastForward * (kReach * std::fabs(axes.y)) +
            fight.GrenadeMoveLastRight * (kReach * axes.x);
  if (marker) marker->transform().SetPosition(target_);
}

void GrenadeUI::Release(eng::Vector2 axes) {
  if (!ready_) return;
  RoleBase* role = LocalRole();
  const bool down = FightingNetworking::Instance().isUnet && role && role->netDie;
  if (!role || down || !AwayFromRest(axes)) {
    Cancel();
    return;
  }
  ready_ = false;
  if (marker) marker->SetActive(false);
  Launch(eng::Ref<eng::Object>(&role->object()), target_, prower);
  role->UseGrenade(target_, prower);
  lock_.Start(kThrowLock);
}

void GrenadeUI::NetInstGrende(eng::Ref<eng::Object> thrower, eng::Vector3 target, int power) {
  Launch(std::move(thrower), target, power);
}

void GrenadeUI::Launch(eng::Ref<eng::Object> thrower, eng::Vector3 target, int power) {
  Grenade* grenade = SceneGrenade();
  if (!grenade) return;
  grenade->object().SetActive(true);
  grenade->StartBoom(std::move(thrower), target, power);
}

Grenade* GrenadeUI::SceneGrenade() {
  if (boomEffect_) return boomEffect_.get();
  if (noGrenade_) return nullptr;
  Grenade* grenade = engine().FindObjectOfType<Grenade>();
  if (!grenade) grenade = Grenade::Make(std::string(Consts::P_PropEffect) + "Grenade");
  boomEffect_ = eng::Ref<Grenade>(grenade);
  noGrenade_ = grenade == nullptr;
  return grenade;
}

void GrenadeUI::Cancel() {
  ready_ = false;
  if (marker) marker->SetActive(false);
  if (RoleBase* role = LocalRole()) role->StopGrenade();
  KvEventCenter::Instance().SendEvent(
      ev::ShowMessage_0o, std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(), "CancelThrow", "", 1.0f,
                                                             eng::Color::White(), 0));
  lock_.Start(kCancelLock);
}

void GrenadeUI::Update() {
  lock_.Tick(eng::Time::deltaTime());
  lock_.Show(lockImage);
  if (key_ == eng::Key::None) return;
  if (eng::Input::GetKeyDown(key_) && !lock_.running()) {
    keyAim_ = true;
    OnTouchStart();
    OnMoveStart();
  }
  if (!keyAim_) return;
  if (cancelKey_ != eng::Key::None && eng::Input::GetKeyDown(cancelKey_)) {
    keyAim_ = false;
    if (ready_) Cancel();
    return;
  }
  if (eng::Input::GetKeyUp(key_)) {
    keyAim_ = false;
    Release({0, 1});
    return;
  }
  Aim({0, 1});
}
