// The spawn argument of a pooled shot effect: made new by the shooting role
// for every spawn and handed to the pool, which passes it to the effect.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/math.h"

namespace eng {
class Transform;
}

struct EffectArgs {
  eng::Ref<eng::Transform> weaponTransform;  // where the effect starts; must be set
  eng::Ref<eng::Transform> playerTransform;  // the shooting role
  eng::Vector3 effectAngle{0, 0, 0};         // degrees
  int power = 0;                             // damage
  int critRate = 0;                          // percent chance of a critical hit
  float recycleTime = 0;                     // seconds until the effect returns to its pool
  std::string effectName;                    // the weapon's name; the pool is this + "Effect"
  int wallop = 0;                            // knock-back strength
  int penetrateNum = 0;                      // enemies one shot may pass through
};
