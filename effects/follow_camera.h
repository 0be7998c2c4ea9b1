// The least follow camera a fight needs: a camera at eye height on the
// local player's role, looking where the role looks (first person). The
// effects subsystem's own follow camera replaces this class.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Camera;
}

class FollowCamera : public eng::Component {
 public:
  // Height of the eyes above the role object's origin, metres.
  static constexpr float kEyeHeight = 1.6f;

  // A camera child tagged "MainCamera" at eye height, made once.
  void SwitchToFirstPerson();

  eng::Ref<eng::Camera> camera;
};
