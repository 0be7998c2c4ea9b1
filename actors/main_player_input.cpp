#include "actors/main_player_input.h"

#include <cmath>
#include <string>

#include "actors/role_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/joystick.h"
#include "hud/ui_level.h"

namespace {

constexpr std::string_view kLevelRootTag = "T_UILevel";
constexpr std::string_view kMoveJoystick = "MoveJoystick";
constexpr std::string_view kGrenadeJoystick = "Tween_Shot_Run_Grenade/GrenadeJoystick";
constexpr float kDeadZone = 0.2f;

eng::Joystick* JoystickAt(const eng::Transform& root, std::string_view path) {
  eng::Transform* child = root.Find(path);
  return child ? child->object().GetComponent<eng::Joystick>() : nullptr;
}

}  // namespace

void MainPlayerInput::InitRoleInfo(std::string_view /*roleName*/) {
  const std::string who = "MainPlayerInput on \"" + object().name() + "\"";
  eng::Object* root = engine().FindWithTag(kLevelRootTag);
  if (!root || !root->GetComponent<UILevel>()) {
    eng::Log::Error(who + ": no level root view tagged \"" + std::string(kLevelRootTag) +
                    "\"; the joysticks stay unbound");
    return;
  }
  eng::Joystick* move = JoystickAt(root->transform(), kMoveJoystick);
  eng::Joystick* grenade = JoystickAt(root->transform(), kGrenadeJoystick);
  RoleBase* role = GetComponent<RoleBase>();
  for (auto [found, what] : {std::pair{move != nullptr, kMoveJoystick}, std::pair{grenade != nullptr, kGrenadeJoystick}}) {
    if (!found) {
      eng::Log::Error(who + ": the level root has no joystick at \"" + std::string(what) +
                      "\"; the joysticks stay unbound");
      return;
    }
  }
  if (!role) {
    eng::Log::Error(who + ": the object has no RoleBase; the joysticks stay unbound");
    return;
  }
  moveJoystick = move;
  grenadeJoystick = grenade;
  roleBase = role;
  isClick = true;
}

void MainPlayerInput::FixedUpdate() {
  if (!isClick) return;
  RoleBase* role = roleBase.get();
  eng::Joystick* move = moveJoystick.get();
  eng::Joystick* grenade = grenadeJoystick.get();
  // The HUD goes with its scene: a role left without it keeps still.
  if (!role || !move || !grenade) return;
  role->MoveAD = move->axisX();
  role->MoveWS = move->axisY();
  role->GrenadeAD = grenade->axisX();
  role->GrenadeWS = grenade->axisY();
  // A hidden stick is shown again once the aim is at rest and no throw is
  // under way. Whether it takes a finger (enabled) is the grenade widget's:
  // it locks the stick for its cool-downs and while no grenade is left, and
  // lifting that lock here let an empty stick throw.
  eng::Object& stick = grenade->object();
  if (std::abs(role->GrenadeAD) <= kDeadZone && std::abs(role->GrenadeWS) <= kDeadZone &&
      !role->IsGrenadeOrWeapon() && !stick.activeSelf()) {
    stick.SetActive(true);
  }
}
