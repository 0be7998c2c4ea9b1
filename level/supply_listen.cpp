/*
 * Turns a player's entry into a crate's zone into a single call to nearby enemies. Show arms the
 * zone, and the first entry disarms it until Show runs again.
 */
#include "level/supply_listen.h"

#include <algorithm>

#include "enemies/ai_enemy_abs.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

eng::Collider* SupplyListen::Zone() {
  if (spCollider) return spCollider.get();
  return GetComponent<eng::Collider>();
}

void SupplyListen::Show() {
  isHowlEnemy = false;
  if (eng::Collider* zone = Zone()) zone->SetEnabled(true);
}

void SupplyListen::OnTriggerEnter(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  // The zone goes quiet for the rest of this drop.
  if (eng::Collider* zone = Zone()) zone->SetEnabled(false);
  if (isHowlEnemy) return;
  isHowlEnemy = true;
  // Enemies receive this zone's own transform, not the player's.
  for (AI_EnemyAbs* enemy : EnemiesInReach()) enemy->ListenToPlayer(transform());
}

std::vector<AI_EnemyAbs*> SupplyListen::EnemiesInReach() const {
  std::vector<AI_EnemyAbs*> found;
  const int mask = engine().tagsAndLayers().GetMask({"L_Enemy"});
  // Without an "L_Enemy" layer the mask is 0 and nobody is called.
  if (mask == 0) return found;
  for (eng::Collider* c : eng::Physics::OverlapSphere(transform().position(), kReach, mask)) {
    AI_EnemyAbs* enemy = c->object().GetComponentInParent<AI_EnemyAbs>();
    // An enemy with several colliders in the sphere turns up repeatedly; the search keeps it from
    // being called more than once.
    if (enemy && std::find(found.begin(), found.end(), enemy) == found.end()) found.push_back(enemy);
  }
  return found;
}
