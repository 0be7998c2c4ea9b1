/*
 * Steers an object by a touch joystick and, separately, works out an expected damage. The stick
 * gives a heading on the ground plane; the object turns towards it gradually but walks along it at
 * once.
 */
#include "actors/developer_components.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/joystick.h"

namespace {

constexpr float kDeadZone = 0.2f;
constexpr float kTurnRate = 5 * 1.3f;
constexpr float kWalkSpeed = 10;

}  // namespace

void PlayerControllerTest::Update() {
  if (!moveJoy) return;
  moveAD = moveJoy->axisX();
  moveWS = moveJoy->axisY();
  targetMovePos = {moveAD, 0, moveWS};
  // Each axis is tested alone: (0.2, 0.2) is ignored, while (0.21, 0) walks at full speed, since
  // the heading is normalised below.
  if (std::abs(moveAD) <= kDeadZone && std::abs(moveWS) <= kDeadZone) return;
  const float dt = eng::Time::deltaTime();
  targetRotation = eng::LookRotation(targetMovePos, eng::vec3::up);
  currectRotation = eng::Slerp(transform().rotation(), targetRotation, dt * kTurnRate);
  transform().SetRotation(currectRotation);
  if (playerCC) playerCC->Move(eng::Normalized(targetMovePos) * kWalkSpeed * dt);
}

float Test::ExpectedDamage() const {
  const float n = static_cast<float>(number);
  const float p = static_cast<float>(power);
  // For 10 hits of power 5 and a share of 0.2: 8 * 5 + 2 * 5 * 2 = 60.
  return (n - crit * n) * p + crit * n * p * 2;
}

void Test::Start() { eng::Log::Info(std::to_string(ExpectedDamage())); }
