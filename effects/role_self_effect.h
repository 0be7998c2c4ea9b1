// The muzzle effect of a weapon, as far as the player role's firing needs
// it: it sits on the weapon while it shows and goes back to its pool after
// its own recycle time. The effects subsystem's own classes replace this file
// without touching its callers.
#pragma once

#include <any>
#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "foundation/ireusable.h"

namespace eng {
class Transform;
}

class RoleSelfEffect : public eng::Component, public IReusable {
 public:
  // Takes an EffectArgs: names itself effectName + "SelfEffect" and parents
  // itself under weaponTransform at local position zero (local angles zero
  // too unless keepAngle). Arguments of another type, or without a
  // weaponTransform, are logged and the copy goes back at once.
  void OnSpawn(const std::any& args) override;
  // Leaves the weapon, so that the copy outlives a weapon destroyed later.
  void OnUnSpawn() override;

  float recycleTime = 0.1f;  // template: seconds shown
  bool keepAngle = false;    // template: keeps its own local angles on the weapon

 private:
  std::string poolName_;
};
