// What a level hazard does to whoever it reaches: a player's role through
// RoleBase::DoDamage with death cause 2 (the drum or a trap), an enemy through
// EnemyBase::DoDamage unless it is invincible. Shared by the oil drum and the
// trap.
#pragma once

#include <string_view>

namespace eng {
class Collider;
class Transform;
}  // namespace eng
class EnemyBase;
class RoleBase;

struct HazardHit {
  std::string_view name;  // the attacker a role is told
  int roleMin, roleMax;   // a role's damage, uniform, both ends included
  int hitEffect;          // hit-effect kind passed to a role
  int roleAttackType;     // attack type passed to a role
  int enemyDamage;
  int wallop;
  int enemyAttackType;
};

// The role or the enemy that `c` belongs to, if any; a collider tagged
// "Player" without a role is logged (`who` names the hazard).
struct HazardTarget {
  RoleBase* role = nullptr;
  EnemyBase* enemy = nullptr;
};
HazardTarget TargetOf(eng::Collider& c, std::string_view who);

void HurtRole(RoleBase& role, const HazardHit& hit);
// `from` is the knock-back source.
void HurtEnemy(EnemyBase& enemy, const HazardHit& hit, eng::Transform& from);
