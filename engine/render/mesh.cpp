/*
 * Derives per-vertex normals and a bounding box from the mesh's public arrays, and checks that
 * those arrays fit together. The version counter links the parts: changing vertices directly
 * without MarkModified leaves bounds() returning the old box.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <limits>

namespace eng {

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3{0, 0, 0});
  // Leftover indices are ignored: with 7, t takes 0 and 3, then stops because 6 + 2 is not below
  // 7.
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Left-handed: the front of a counter-clockwise triangle faces along (c - a) × (b - a).
    Vector3 n = glm::cross(vertices[c] - vertices[a], vertices[b] - vertices[a]);
    // The cross product's length is twice the triangle's area, so adding it unnormalised gives
    // larger triangles more weight.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = Normalized(n);
  MarkModified();
}

Bounds Mesh::bounds() const {
  if (bounds_ && boundsVersion_ == version_) return *bounds_;
  Bounds b;
  if (!vertices.empty()) {
    // Starts inverted so the first vertex replaces both corners; lowest() is needed because min()
    // is the smallest positive float.
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Vector3& v : vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    b.center = (lo + hi) * 0.5f;
    b.extents = (hi - lo) * 0.5f;
  }
  bounds_ = b;
  boundsVersion_ = version_;
  return b;
}

std::optional<std::string> Mesh::Problem() const {
  if (triangles.size() % 3 != 0) return "the triangle list has " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
  if (!normals.empty() && normals.size() != vertices.size()) return "there are " + std::to_string(normals.size()) + " normals for " + std::to_string(vertices.size()) + " vertices";
  if (!uv.empty() && uv.size() != vertices.size()) return "there are " + std::to_string(uv.size()) + " uv for " + std::to_string(vertices.size()) + " vertices";
  for (std::uint32_t i : triangles) {
    if (i >= vertices.size()) return "triangle index " + std::to_string(i) + " is beyond the " + std::to_string(vertices.size()) + " vertices";
  }
  return std::nullopt;
}

}  // namespace eng
