// What a level hazard does to whoever it reaches: a player's role through
// RoleBase::DoDamage with death cause 2 (the barrel or a trap), an enemy
// through EnemyBase::DoDamage unless it is invincible. Shared by the oil
// barrel and the trap.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Transform;
}  // namespace eng

struct HazardHit {
  std::string_view name;  // the attacker a role is told
  int roleMin, roleMax;   // a role's damage, uniform, both ends included
  int hitEffect;          // hit-effect kind passed to a role
  int roleAttackType;     // attack type passed to a role
  int enemyDamage;
  int wallop;
  int enemyAttackType;
};

// Hurts every collider of any layer within `radius` of `centre`: those
// tagged "T_Enemy" through their EnemyBase, those tagged "Player" through
// their RoleBase, except a role whose name is `immuneRole`. Each role and
// each enemy is hurt once however many of its colliders lie in reach (a
// body of three colliders is one victim). `from` is the knock-back source;
// `who` names the hazard in the error for a "Player" collider without a
// role. Does nothing, logged, when `radius` is not above 0.
void HurtInReach(const eng::Vector3& centre, float radius, const HazardHit& hit, eng::Transform& from,
                 std::string_view who, std::string_view immuneRole = {});

// "(x, y, z)" to one decimal: where a hazard went off, for its log line.
std::string PlaceText(const eng::Vector3& p);
