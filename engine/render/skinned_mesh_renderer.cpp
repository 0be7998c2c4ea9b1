#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/transform.h"

namespace eng {

std::shared_ptr<Mesh> SkinnedMeshRenderer::BakeMesh() {
  const std::shared_ptr<const Mesh> pose = mesh();
  auto baked = std::make_shared<Mesh>();
  const Vector3 scale = transform().lossyScale();
  baked->vertices.reserve(pose->vertices.size());
  for (const Vector3& v : pose->vertices) baked->vertices.push_back(v * scale);
  // Normals follow the inverse scale; a zero scale flattens the copy, whose
  // normals are then computed again from its triangles.
  const bool flat = scale.x == 0 || scale.y == 0 || scale.z == 0;
  if (!flat) {
    baked->normals.reserve(pose->normals.size());
    for (const Vector3& n : pose->normals) {
      const Vector3 bent = n / scale;
      const float length = std::sqrt(bent.x * bent.x + bent.y * bent.y + bent.z * bent.z);
      baked->normals.push_back(length > 0 ? bent / length : n);
    }
  }
  baked->uv = pose->uv;
  baked->triangles = pose->triangles;
  // A mirroring scale turns the triangles round; the copy is drawn unmirrored,
  // so its winding is turned back to keep the fronts outside.
  if (scale.x * scale.y * scale.z < 0) {
    for (std::size_t t = 0; t + 2 < baked->triangles.size(); t += 3) {
      std::swap(baked->triangles[t + 1], baked->triangles[t + 2]);
    }
  }
  return baked;
}

}  // namespace eng
