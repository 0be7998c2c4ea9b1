// The player role's two states: standing (RoleIdleState, type RI, the base
// state) and moving (RoleMoveState, type RM). They turn the role toward the
// grenade aim, move it with its character controller, keep the animator's
// walk and run flags and the weapon's visibility in step with walking and
// running, and tell the crosshair how far to spread. The joystick axes they
// read are copied into the role each physics step by MainPlayerInput.
//
// Rotations toward the aim are spherical interpolations (slerp) with the
// factor 10 x the step time, clamped to 1.
#pragma once

#include "actors/abs_state.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"

namespace eng {
class CharacterController;
}
class RoleBase;

class RoleIdleState : public AbsState {
 public:
  RoleIdleState() : AbsState(StateTypeEnum::RI) {}

  bool OnInit(AbsController& play, eng::Animator* ani) override;
  void OnEnter(int i) override;
  void OnUpdate() override;
  void OnExit() override {}

  eng::Ref<RoleBase> roleBase;
  float GrenadeWS = 0;
  float GrenadeAD = 0;
  eng::Vector3 targetGrenadePos{0, 0, 0};
  eng::Quaternion targetRotation = eng::kIdentity;
  eng::Quaternion currectRotation = eng::kIdentity;
};

class RoleMoveState : public AbsState {
 public:
  RoleMoveState() : AbsState(StateTypeEnum::RM) {}

  bool OnInit(AbsController& play, eng::Animator* ani) override;
  void OnEnter(int i) override;
  void OnUpdate() override;
  void OnExit() override {}

  eng::Ref<RoleBase> roleBase;
  eng::Ref<eng::CharacterController> myCharCtrl;
  float MoveWS = 0;
  float MoveAD = 0;
  float GrenadeWS = 0;
  float GrenadeAD = 0;
  eng::Vector3 targetMovePos{0, 0, 0};
  eng::Vector3 targetGrenadePos{0, 0, 0};
  eng::Quaternion targetRotation = eng::kIdentity;
  eng::Quaternion currectRotation = eng::kIdentity;

 private:
  // Walk and run flags; false when nothing more may happen this step.
  void FollowRunWalk(RoleBase& role);
};
