// What the lobbing and blast enemies share: their decision step and the
// burst that hurts the first player near a spot.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/math.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng
class AI_EnemyAbs;
struct EnemySkillArgs;
struct MonsterArgs;

namespace enemy_ranged {

// The spawn's settings after the base's: the chase walks at a tenth of the
// row's move speed, turns at its angle speed and stops at attack range; the
// body stands frozen until it takes a target, ambusher or not.
void SetUp(AI_EnemyAbs& ai, const MonsterArgs& info);

// One decision step of an enemy that fights from afar: out of range it
// chases every step and growls every 150th frame within 16 m; in range it
// attacks once it faces the target and the cool-down has run, showing
// `readyEffect` (when set) as it starts. While the target is outside the
// attack angle and no attack plays it turns twice per step: the facing test
// is asked again before it stops.
void DecisionStep(AI_EnemyAbs& ai, const eng::Ref<eng::Object>& readyEffect);

// `skill`'s burst at `pos`: its burst sound there, and the first collider
// tagged "Player" within `skill.dic` of it on the enemy's player layer takes
// the skill's share of the enemy's power, truncated. At most one player is
// hurt; no cone applies.
void Burst(AI_EnemyAbs& ai, const EnemySkillArgs& skill, const eng::Transform& pos);

// A look the enemy left out in the world (a ball in flight, a ground
// marker) goes with the enemy's object; one under the enemy goes anyway.
void DestroyIfDetached(const eng::Transform& enemy, const eng::Ref<eng::Object>& look);

}  // namespace enemy_ranged
