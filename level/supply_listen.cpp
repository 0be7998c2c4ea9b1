#include "level/supply_listen.h"

#include <algorithm>

#include "enemies/ai_enemy_abs.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

void SupplyListen::OnTriggerEnter(eng::Collider& other) {
  if (fired_ || !other.object().CompareTag("Player")) return;
  fired_ = true;
  // Its own trigger goes quiet: one alarm per crate.
  if (eng::Collider* trigger = GetComponent<eng::Collider>()) trigger->SetEnabled(false);
  for (AI_EnemyAbs* enemy : EnemiesInReach()) enemy->ListenToPlayer(transform());
}

std::vector<AI_EnemyAbs*> SupplyListen::EnemiesInReach() const {
  std::vector<AI_EnemyAbs*> found;
  const int mask = engine().tagsAndLayers().GetMask({"L_Enemy"});
  if (mask == 0) return found;
  for (eng::Collider* c : eng::Physics::OverlapSphere(transform().position(), kReach, mask)) {
    AI_EnemyAbs* enemy = c->object().GetComponentInParent<AI_EnemyAbs>();
    if (enemy && std::find(found.begin(), found.end(), enemy) == found.end()) found.push_back(enemy);
  }
  return found;
}
