/*
 * Runs the role's standing and moving logic from the stick axes already stored in it. OnInit must
 * come first: it binds the role, and without one the updates do nothing. The two states share the
 * role's moveType as the memory of the last gait, 0 standing, 1 walking, 2 running; standing
 * resets it, so the next moving update sees a change and sets flags, weapon and layer afresh.
 */
#include "actors/player_states.h"

#include <cmath>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

// A stick axis must pass this (strictly) to count.
constexpr float kDeadZone = 0.2f;
constexpr float kTurnRate = 10;  // share of the way per second
constexpr int kGrenadeLayer = 2;
constexpr int kWeaponLayer = 1;
constexpr float kDiagonalSpeed = 0.9f;

bool Pushed(float a, float b) { return std::abs(a) > kDeadZone || std::abs(b) > kDeadZone; }

// A role copy that is down stays as the network shows it.
bool DownInNetworkGame(const RoleBase& role) { return FightingNetworking::Instance().isUnet && role.netDie; }

// The directions come from the registry, so the role's own turning does not enter the sum; ws 0
// and ad 1 give the stored right. Callers test Pushed first, which keeps a centred stick from
// being normalized.
eng::Vector3 GrenadeAim(float ws, float ad) {
  const FightingObjectsManager& registry = FightingObjectsManager::Instance();
  return eng::Normalized(registry.GrenadeMoveLastForward * ws + registry.GrenadeMoveLastRight * ad);
}

void SetBool(eng::Animator* animator, std::string_view name, bool value) {
  if (animator) animator->SetBool(name, value);
}

void Spread(int spread) { KvEventCenter::Instance().SendEvent(ev::EnlargeCorssHairBody_0i_1b, spread, false); }

}  // namespace

bool RoleIdleState::OnInit(AbsController& play, eng::Animator* ani) {
  if (auto* role = dynamic_cast<RoleBase*>(&play)) roleBase = eng::Ref<RoleBase>(role);
  return AbsState::OnInit(play, ani);
}

void RoleIdleState::OnEnter(int /*i*/) {
  SetBool(absAnimator.get(), "Move", false);
  SetBool(absAnimator.get(), "Run", false);
  RoleBase* role = roleBase.get();
  if (!role) return;
  if (!role->IsUseGrenade) role->ShowWeapon();
  // A run lowers the weapon layer to 0, so it is raised again here; the test must precede the
  // reset below.
  if (role->moveType == 2) role->SetAnimatorWeight(kWeaponLayer, 1);
  role->moveType = 0;
}

void RoleIdleState::OnUpdate() {
  RoleBase* role = roleBase.get();
  if (!role || DownInNetworkGame(*role)) return;
  GrenadeAD = role->GrenadeAD;
  GrenadeWS = role->GrenadeWS;
  if (!Pushed(GrenadeAD, GrenadeWS)) return;
  targetGrenadePos = GrenadeAim(GrenadeWS, GrenadeAD);
  targetRotation = eng::LookRotation(targetGrenadePos, eng::vec3::up);
  // Standing, the turn starts from where the role faced when the stick was
  // touched, not from its current facing: it settles at one set share.
  currectRotation = eng::Slerp(FightingObjectsManager::Instance().GrenadeStartRotate, targetRotation,
                               kTurnRate * eng::Time::deltaTime());
  role->transform().SetRotation(currectRotation);
}

bool RoleMoveState::OnInit(AbsController& play, eng::Animator* ani) {
  if (auto* role = dynamic_cast<RoleBase*>(&play)) {
    roleBase = eng::Ref<RoleBase>(role);
    myCharCtrl = eng::Ref<eng::CharacterController>(role->GetComponent<eng::CharacterController>());
  }
  return AbsState::OnInit(play, ani);
}

void RoleMoveState::OnEnter(int /*i*/) {
  RoleBase* role = roleBase.get();
  if (!role) return;
  if (!role->IsRun()) {
    SetBool(absAnimator.get(), "Move", true);
  } else {
    SetBool(absAnimator.get(), "Run", true);
    KvEventCenter::Instance().SendEvent(ev::BreakReloadByMoveRun, roleBase);
  }
}

void RoleMoveState::FollowRunWalk(RoleBase& role) {
  eng::Animator* animator = absAnimator.get();
  if (role.IsRun()) {
    role.IsPlayerReloadAnimator();
    // Guards the switch so flags, layer and weapon change once per run, while the reload call
    // above repeats on every running update.
    if (role.moveType != 2) {
      SetBool(animator, "Run", true);
      SetBool(animator, "Move", false);
      role.SetAnimatorWeight(kWeaponLayer, 0);
      role.HideWeapon();
      role.moveType = 2;
    }
  } else if (role.moveType != 1) {
    SetBool(animator, "Move", true);
    SetBool(animator, "Run", false);
    if (role.moveType == 2) role.SetAnimatorWeight(kWeaponLayer, 1);
    if (!role.IsUseGrenade) role.ShowWeapon();
    role.moveType = 1;
  }
}

void RoleMoveState::OnUpdate() {
  RoleBase* role = roleBase.get();
  if (!role || DownInNetworkGame(*role)) return;
  FollowRunWalk(*role);
  // Comes after FollowRunWalk, so the gait flags stay current while this buff stops both turning
  // and walking.
  if (role->HasBuff(BuffType::BrokenTendon)) return;
  MoveAD = role->MoveAD;
  MoveWS = role->MoveWS;
  GrenadeAD = role->GrenadeAD;
  GrenadeWS = role->GrenadeWS;
  eng::Transform& body = role->transform();
  const float dt = eng::Time::deltaTime();
  if (Pushed(GrenadeAD, GrenadeWS)) {
    targetGrenadePos = GrenadeAim(GrenadeWS, GrenadeAD);
    targetRotation = eng::LookRotation(targetGrenadePos, eng::vec3::up);
    // Starts from the current facing, so the turn closes in step by step: at dt 0.02 it covers a
    // fifth of the remaining angle.
    currectRotation = eng::Slerp(body.rotation(), targetRotation, kTurnRate * dt);
    body.SetRotation(currectRotation);
  }
  if (!Pushed(MoveWS, MoveAD)) {
    KvEventCenter::Instance().SendEvent(ev::RebackCrossHairBody);
    return;
  }
  // Built from the body's axes after the turn above, so the stick moves the role relative to its
  // new facing.
  targetMovePos = eng::Normalized(body.forward() * MoveWS + body.right() * MoveAD);
  eng::Animator* animator = absAnimator.get();
  // The layer count is tested first because index 2 exists only with three or more layers. The dot
  // product is 1 when walking along the last aim and -1 when walking directly away.
  if (animator && animator->layerCount() > kGrenadeLayer && animator->GetLayerWeight(kGrenadeLayer) == 1.0f) {
    animator->SetFloat("BackorForwad", glm::dot(targetMovePos, targetGrenadePos));
  }
  const bool diagonal = std::abs(MoveWS) > kDeadZone && std::abs(MoveAD) > kDeadZone;
  // A dizzy role walks the opposite way of the stick.
  const bool dizzy = role->HasBuff(BuffType::Dizzy);
  // At MoveSpeed 5, a diagonal dizzy role gets 5 x 0.9 x -1 = -4.5.
  const float speed = role->MoveSpeed() * (diagonal ? kDiagonalSpeed : 1.0f) * (dizzy ? -1.0f : 1.0f);
  // Sends 10 for a straight walk and 15 for diagonal or dizzy; the combined case sends 18 after
  // the move instead.
  if (!(diagonal && dizzy)) Spread(diagonal ? 15 : dizzy ? 15 : 10);
  if (myCharCtrl) myCharCtrl->SimpleMove(targetMovePos * speed);
  if (diagonal && dizzy) Spread(18);
}
