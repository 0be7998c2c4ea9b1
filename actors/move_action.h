// A player's walk by movement input: turns along the input (or keeps facing
// its target), fades the backward-walk layer and moves the controller; ends,
// failed, when the input is released.
#pragma once

#include "actors/base_action.h"
#include "engine/core/math.h"

class KvPlayer;

class MoveAction : public BaseAction {
 public:
  MoveAction(ActionType type, KvPlayer* owner);
  void Start(std::function<void(bool)> callback, const std::any& param) override;
  void Update(float tick) override;
  void End() override { BaseAction::End(); }

  KvPlayer* thePlayer;
  eng::Vector3 targetMovePos{0, 0, 0};
  eng::Quaternion targetRotation = eng::kIdentity;
  eng::Quaternion currectRotation = eng::kIdentity;
  float moveAudioPlayDelta = 0;
  float MAPD = 0;  // nothing reads it
};
