/*
 * Validates a triangle mesh in full before storing it, then has the base class rebuild the
 * registered shape. Describe lends the stored arrays to the world by pointer.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace eng {

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
  auto refuse = [&](const std::string& why) {
    Log::Error(Label("MeshCollider") + ": mesh refused: " + why);
    return false;
  };
  // Zero indices pass, so an empty mesh is accepted.
  if (indices.size() % 3 != 0) return refuse(std::to_string(indices.size()) + " indices is not whole triangles");
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vector3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return refuse("vertex " + std::to_string(i) + " is not a number");
    }
  }
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // With 4 vertices, indices 0 to 3 pass; -1 and 4 are refused.
    if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) {
      return refuse("index " + std::to_string(i) + " (" + std::to_string(indices[i]) + ") is outside the " +
                    std::to_string(vertices.size()) + " vertices");
    }
  }
  // Nothing is replaced until every check has passed, so a refusal leaves the old mesh whole.
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ShapeChanged();
  return true;
}

detail::ShapeDesc MeshCollider::Describe() const {
  detail::ShapeDesc d;
  // The pointers refer to this collider's own vectors and stay valid only as long as it lives.
  d.kind = detail::ShapeKind::Mesh;
  d.vertices = &vertices_;
  d.indices = &indices_;
  return d;
}

}  // namespace eng
