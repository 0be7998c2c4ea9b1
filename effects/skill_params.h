// The launch record a skill cast hands to the effect it opens. The camp rule
// of its hits (SkillEftAtkType, in app/data/game_enums.h: Enemy hits only
// another camp, All every living character but the caster) comes from the
// skill's DamageType. One caster fills one record for every cast, so effects
// still in flight read the values of the latest cast (shared, not copied).
#pragma once

#include <string>

#include "app/data/game_enums.h"
#include "engine/core/math.h"

struct EftParams {
  std::string skillId;
  std::string eftId;  // also the effect's pool key
  SkillEftAtkType atkType = SkillEftAtkType::Enemy;
  eng::Vector3 flyDir{0, 0, 1};  // unit direction of flight
  eng::Vector3 startPos{0, 0, 0};  // the caster's fire point
  float flySpeed = 0;
  float flyTime = 0;
  int power = 0;  // the caster's Attack + the skill's Power
  int atkGuid = 0;
  int targetGuid = -1;  // -1 without a target
  int param1 = 0;
  int param2 = 0;
  int param3 = 0;
  int Crit = 0;  // the caster's critical rate
};
