#include "level/oil_base.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "level/hazard_hits.h"

namespace {
constexpr HazardHit kOil{"Oil", 20, 50, 4, 3, 800, 3, 0};
}

bool OilBase::Boom() {
  if (exploded_) return false;
  exploded_ = true;
  if (!(radius > 0)) {
    eng::Log::Error("OilBase on \"" + object().name() + "\": blast radius " + std::to_string(radius) +
                    " reaches nobody");
    return true;
  }
  const int mask = engine().tagsAndLayers().GetMask({"L_Player", "L_Enemy"});
  // Everyone in reach is found before anyone is hurt, and each once however
  // many of their colliders the blast covers.
  std::vector<RoleBase*> roles;
  std::vector<EnemyBase*> enemies;
  for (eng::Collider* c : eng::Physics::OverlapSphere(transform().position(), radius, mask)) {
    const HazardTarget t = TargetOf(*c, "OilBase");
    if (t.role && std::find(roles.begin(), roles.end(), t.role) == roles.end()) roles.push_back(t.role);
    if (t.enemy && std::find(enemies.begin(), enemies.end(), t.enemy) == enemies.end()) enemies.push_back(t.enemy);
  }
  for (RoleBase* role : roles) HurtRole(*role, kOil);
  for (EnemyBase* enemy : enemies) HurtEnemy(*enemy, kOil, transform());
  return true;
}
