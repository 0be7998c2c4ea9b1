// Engine-internal: the static walkable geometry of a scene as the physics
// module holds it, gathered for a navigation mesh build.
#pragma once

#include "engine/navigation/nav_geometry.h"

namespace eng {
class Engine;
}

namespace eng::detail {

// Adds every solid box and mesh collider that is enabled on an active object
// in `layerMask`, that no body moves (no Rigidbody on its object) and whose
// object carries no NavMeshObstacle (those carve the mesh instead), in world
// space, in ascending collider creation order.
void AddStaticColliders(const Engine& engine, int layerMask, NavGeometry& geometry);

}  // namespace eng::detail
