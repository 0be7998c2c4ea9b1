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

  // The scene's main camera (with what hangs under it, the first-person
  // weapon holder among them) moved to eye height under the role; a camera
  // tagged "MainCamera" made there when the scene has none. Once.
  void SwitchToFirstPerson();

  eng::Ref<eng::Camera> camera;
};
