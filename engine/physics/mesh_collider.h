// A static triangle mesh in the object's space: the surfaces of level
// geometry. It blocks and reports contacts on its surface only (it has no
// inside). On an object with a dynamic body it stays kinematic.
#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace eng {

class MeshCollider final : public Collider {
 public:
  // Three indices per triangle into `vertices`. A mesh with an index out of
  // range, a count that is not a multiple of three or a vertex that is not a
  // number is refused whole and logged; the collider keeps its mesh.
  bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

 protected:
  detail::ShapeDesc Describe() const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> indices_;
};

}  // namespace eng
