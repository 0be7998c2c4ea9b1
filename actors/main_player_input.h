// The bridge from the HUD's two touch joysticks to the local player's role:
// once per physics step it copies the movement and grenade-aim axes into
// the role. Added to the local player's role only, and bound by InitRoleInfo
// once the level root view exists; until then (or when the view or its
// joysticks are missing) it copies nothing and the role keeps zero axes.
#pragma once

#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Joystick;
}
class RoleBase;

class MainPlayerInput : public eng::Component {
 public:
  // Binds the bridge to the level root's joysticks and the role on this
  // object; `roleName` is not used. Logged, the bridge left unbound, when
  // the level root, either joystick or the role is missing.
  void InitRoleInfo(std::string_view roleName);

  void FixedUpdate() override;

  eng::Ref<eng::Joystick> moveJoystick;
  eng::Ref<eng::Joystick> grenadeJoystick;
  bool isClick = false;
  eng::Ref<RoleBase> roleBase;
};
