/*
 * Turns the player's input axes into walking for as long as they are pushed: each tick advances
 * the step sound, checks for release, works out a facing, then blends the layer and moves the
 * controller.
 */
#include "actors/move_action.h"

#include <cmath>

#include "actors/kv_player.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"

MoveAction::MoveAction(ActionType type, KvPlayer* owner) : BaseAction(type, owner), thePlayer(owner) {}

void MoveAction::Start(std::function<void(bool)> callback, const std::any& param) {
  BaseAction::Start(std::move(callback), param);
  moveAudioPlayDelta = 0;
  thePlayer->SetLayerWeight(1, 1);
}

void MoveAction::Update(float tick) {
  if (!inRunning) return;
  moveAudioPlayDelta += tick;
  if (moveAudioPlayDelta >= 0.3f) {
    thePlayer->WalkSound();
    moveAudioPlayDelta = 0;
  }
  if (std::fabs(thePlayer->MoveX) <= 0.01f && std::fabs(thePlayer->MoveY) <= 0.01f) {
    isSuccess = false;
    End();
    return;
  }
  targetMovePos = {thePlayer->MoveX, 0, thePlayer->MoveY};
  eng::Transform& self = thePlayer->transform();
  eng::Vector3 facing;
  if (KvCharacter* target = thePlayer->AtkTarget()) {
    // With a target only the direction is computed here; this action does not turn the body.
    facing = eng::Normalized(target->GetPosition() - self.position());
  } else {
    targetRotation = eng::LookRotation(targetMovePos, eng::vec3::up);
    currectRotation = eng::Slerp(self.rotation(), targetRotation, eng::Time::deltaTime() * thePlayer->MoveSpeed() * 1.3f);
    self.SetRotation(currectRotation);
    facing = targetMovePos;
  }
  const float dot = targetMovePos.x * facing.x + targetMovePos.y * facing.y + targetMovePos.z * facing.z;
  // Maps a dot product of 1 to -1 onto a weight of 0 to 1: for unit vectors, walking along the
  // facing gives 0, sideways 0.5 and backward 1.
  thePlayer->SetLayerWeight(2, 1 - (0.5f * dot + 0.5f));
  if (eng::CharacterController* controller = thePlayer->MyCharCtrl.get()) {
    controller->SimpleMove(eng::Normalized(targetMovePos) * thePlayer->MoveSpeed());
  }
}
