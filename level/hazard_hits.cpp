#include "level/hazard_hits.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "foundation/kv_random_util.h"

namespace {
constexpr int kHazardDeathCause = 2;

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

void HurtInReach(const eng::Vector3& centre, float radius, const HazardHit& hit, eng::Transform& from,
                 std::string_view who, std::string_view immuneRole) {
  if (!(radius > 0)) {
    eng::Log::Error(std::string(who) + " on \"" + from.object().name() + "\": reach " + std::to_string(radius) +
                    " reaches nobody");
    return;
  }
  // Everyone in reach is found before anyone is hurt: a death during the
  // hurting may give colliders back to their pools.
  std::vector<RoleBase*> roles;
  std::vector<EnemyBase*> enemies;
  for (eng::Collider* c : eng::Physics::OverlapSphere(centre, radius)) {
    if (c->CompareTag("T_Enemy")) {
      AddOnce(enemies, c->GetComponentInParent<EnemyBase>());
    } else if (c->CompareTag("Player")) {
      RoleBase* role = c->GetComponentInParent<RoleBase>();
      if (!role) {
        eng::Log::Error(std::string(who) + ": \"" + c->object().name() + "\" is tagged Player but carries no RoleBase");
      }
      AddOnce(roles, role);
    }
  }
  for (EnemyBase* enemy : enemies) {
    if (enemy->GetisInvincible()) continue;
    enemy->DoDamage(hit.enemyDamage, hit.wallop, &from, 0, 0, false, hit.enemyAttackType);
  }
  for (RoleBase* role : roles) {
    // The role's own test: the victim's role, not the one this device plays.
    if (!immuneRole.empty() && role->roleArgs.Name == immuneRole) continue;
    // The role's DoDamage leaves a client's copy alone: the host decides.
    const int damage = KvRandomUtil::Instance().Range(hit.roleMin, hit.roleMax + 1);
    role->DoDamage(damage, hit.name, hit.hitEffect, hit.roleAttackType, kHazardDeathCause);
  }
}

std::string PlaceText(const eng::Vector3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return buf;
}
