#include "level/hazard_hits.h"

#include <string>

#include "actors/role_base.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "foundation/kv_random_util.h"

namespace {
constexpr int kHazardDeathCause = 2;
}

HazardTarget TargetOf(eng::Collider& c, std::string_view who) {
  HazardTarget target;
  if (c.CompareTag("Player")) {
    target.role = c.GetComponentInParent<RoleBase>();
    if (!target.role) {
      eng::Log::Error(std::string(who) + ": \"" + c.object().name() + "\" is tagged Player but carries no RoleBase");
    }
    return target;
  }
  target.enemy = c.GetComponentInParent<EnemyBase>();
  return target;
}

void HurtRole(RoleBase& role, const HazardHit& hit) {
  // The role's own DoDamage leaves a client's copy alone: the host decides.
  const int damage = KvRandomUtil::Instance().Range(hit.roleMin, hit.roleMax + 1);
  role.DoDamage(damage, hit.name, hit.hitEffect, hit.roleAttackType, kHazardDeathCause);
}

void HurtEnemy(EnemyBase& enemy, const HazardHit& hit, eng::Transform& from) {
  if (enemy.GetisInvincible()) return;
  enemy.DoDamage(hit.enemyDamage, hit.wallop, &from, 0, 0, false, hit.enemyAttackType);
}
