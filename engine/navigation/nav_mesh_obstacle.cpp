/*
 * Registers the obstacle with the navigation world on enabling, and removes it on disabling or
 * destruction while it is still registered.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/core/engine.h"
#include "engine/navigation/navigation_world.h"

namespace eng {

void NavMeshObstacle::OnEnable() { engine().Module<NavigationWorld>().AddObstacle(*this); }

void NavMeshObstacle::OnDisable() {
  if (world_) world_->RemoveObstacle(*this);
}

void NavMeshObstacle::OnDestroy() {
  if (world_) world_->RemoveObstacle(*this);
}

}  // namespace eng
