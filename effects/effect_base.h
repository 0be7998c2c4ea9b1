// The spawn handler of a pooled shot effect, as far as the player role's
// firing needs it: it starts at the weapon, aims where the crosshair points,
// hurts the enemy its aim ray meets and goes back to its pool. Flight, trails,
// impacts and penetration come with the effects subsystem, whose own classes
// replace this file without touching its callers.
#pragma once

#include <any>
#include <string>

#include "effects/effect_args.h"
#include "engine/core/component.h"
#include "foundation/ireusable.h"

class EffectBase : public eng::Component, public IReusable {
 public:
  // Keeps `args` (an EffectArgs), moves to its weaponTransform, turns towards
  // the fight's aim point and then towards what the main camera's centre ray
  // meets on "L_Enemy" or "L_SceneCollider" within 1000 units; an enemy
  // there takes the shot's damage. Names itself effectName + "Effect" and
  // goes back to that pool after recycleTime seconds. Arguments of another
  // type, or without a weaponTransform, are logged and the copy goes back at
  // once.
  void OnSpawn(const std::any& args) override;
  void OnUnSpawn() override;

  const EffectArgs& args() const { return args_; }

  // Set on each effect's template: the camera shake the shooter feels; a
  // time of 0 means none.
  float selfShakeTime = 0;
  float selfShakeValue = 0;

 private:
  void Aim();
  EffectArgs args_;
  std::string poolName_;
};
