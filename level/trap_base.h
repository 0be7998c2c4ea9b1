// A trap on the ground. Every time a player's collider (tagged "Player") or
// an enemy's collider enters its trigger, that role or enemy is hurt: a role
// takes a uniform 5 to 10 as "Trap" (hit effect 4, attack type 8, death
// cause 2: the drum or a trap), an enemy that is not invincible takes 10
// with wallop 3 and attack type 8. Whoever steps in with several colliders
// at once is hurt once. In a network game the host alone applies
// the damage. The level subsystem's own traps replace this stand-in.
#pragma once

#include <vector>

#include "engine/core/component.h"

class TrapBase : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  // Who was hurt in the physics step at stepTime_.
  std::vector<const void*> hurtThisStep_;
  float stepTime_ = -1;
};
