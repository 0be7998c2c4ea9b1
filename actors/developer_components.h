// Two developer components a scene may carry; nothing in the game makes
// them. PlayerControllerTest walks its own object with a touch joystick
// through a character controller, each rendered frame; Test logs the
// expected damage of `number` hits of `power` when a share `crit` of them
// are critical hits that count double.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class CharacterController;
class Joystick;
}  // namespace eng

class PlayerControllerTest : public eng::Component {
 public:
  void Update() override;

  eng::Ref<eng::Joystick> moveJoy;  // template
  float moveWS = 0;
  float moveAD = 0;
  eng::Vector3 targetMovePos{0, 0, 0};
  eng::Ref<eng::CharacterController> playerCC;  // template
  eng::Quaternion targetRotation = eng::kIdentity;
  eng::Quaternion currectRotation = eng::kIdentity;
};

class Test : public eng::Component {
 public:
  void Start() override;

  // The number Start logs.
  float ExpectedDamage() const;

  int power = 0;   // template
  int number = 0;  // template
  float crit = 0;  // template
};
