#include "engine/navigation/nav_static_colliders.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace eng::detail {
namespace {

bool Walkable(const Collider& collider, int layerMask) {
  const Object& object = collider.object();
  if (!collider.isActiveAndEnabled() || collider.isTrigger()) return false;
  if (((layerMask >> (object.layer() & 31)) & 1) == 0) return false;
  // Moving bodies and carving obstacles are not part of the static ground.
  if (object.GetComponent<Rigidbody>() || object.GetComponent<NavMeshObstacle>()) return false;
  return true;
}

}  // namespace

void AddStaticColliders(const Engine& engine, int layerMask, NavGeometry& geometry) {
  std::vector<Collider*> found;
  for (Object* root : engine.RootObjects()) {
    if (!root || !root->activeInHierarchy()) continue;
    for (Collider* c : root->GetComponentsInChildren<Collider>()) {
      if ((dynamic_cast<BoxCollider*>(c) || dynamic_cast<MeshCollider*>(c)) && Walkable(*c, layerMask)) {
        found.push_back(c);
      }
    }
  }
  std::sort(found.begin(), found.end(),
            [](const Collider* a, const Collider* b) { return a->creationId() < b->creationId(); });
  for (Collider* c : found) {
    const Transform& t = c->transform();
    NavGeometry piece;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      const Vector3 scale = glm::abs(t.lossyScale());
      piece.AddBox(NavBox{t.TransformPoint(box->center()), glm::abs(box->size()) * 0.5f * scale, t.rotation()});
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
      piece.AddMesh(mesh->vertices(), mesh->indices(), t.localToWorldMatrix());
    }
    // The collider's own shape was checked when it was set; what goes wrong
    // here is its object's pose. One lost crate must not refuse the whole scene.
    if (!piece.Problem().empty()) {
      Log::Warning("Navigation: the collider on " + c->object().name() +
                   " is left out of the navigation mesh: its position, rotation or scale is not a number");
      continue;
    }
    geometry.Append(piece);
  }
}

}  // namespace eng::detail
