// One attack of an enemy, as the enemy's template sets it: where it strikes,
// how it looks and sounds, how hard and how wide. The controllers read them
// from their `enemyskills`.
#pragma once

#include <string>

#include "engine/base/ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

struct EnemySkillArgs {
  eng::Ref<eng::Transform> skillPos;  // centre of the attack's area
  eng::Ref<eng::Object> readyEffect;  // wind-up look
  eng::Ref<eng::Object> effect;       // attack look
  int hitEffectIndex = 0;             // hit-effect kind passed to RoleBase::DoDamage
  float dic = 0;                      // radius of the attack's area
  float multiple = 1;                 // damage factor on MonsterArgs.Power
  float angle = 0;                    // width of the attack's cone, degrees
  int attactType = 0;                 // attack type passed to RoleBase::DoDamage
  float snakTime = 0;                 // camera-shake time of the attack
  std::string readyAttackAudio;       // sound id of the wind-up
  std::string boomAudio;              // sound id of the hit or burst
};
