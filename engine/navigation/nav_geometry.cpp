/*
 * Collects triangles and boxes into one world-space soup, checks it and turns the boxes into
 * triangles. Meshes, quads and other geometries all pass through AddMesh(), which shifts their
 * indices past the vertices already held. Boxes stay boxes until Flattened(). Problem() belongs
 * before Flattened() and a build, as neither the indices nor the numbers are checked on the way
 * in.
 */
#include "engine/navigation/nav_geometry.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
constexpr int kBoxTriangles[12][3] = {
    {0, 2, 3}, {0, 3, 1},  // -z
    {4, 5, 7}, {4, 7, 6},  // +z
    {0, 4, 6}, {0, 6, 2},  // -x
    {1, 3, 7}, {1, 7, 5},  // +x
    {0, 1, 5}, {0, 5, 4},  // -y
    {2, 6, 7}, {2, 7, 3},  // +y
};

}  // namespace

void NavGeometry::AddMesh(const std::vector<Vector3>& meshVertices, const std::vector<int>& meshIndices,
                          const Matrix4& toWorld) {
  // Taken before the new vertices go in: with 4 vertices held, index 0 of the added mesh becomes
  // 4.
  const int base = static_cast<int>(vertices.size());
  vertices.reserve(vertices.size() + meshVertices.size());
  for (const Vector3& v : meshVertices) vertices.push_back(Vector3(toWorld * Vector4(v, 1.0f)));
  indices.reserve(indices.size() + meshIndices.size());
  // Out-of-range indices stay out of range (offset or not), so Problem() still reports them.
  for (int i : meshIndices) indices.push_back(i < 0 ? i : base + i);
}

void NavGeometry::AddQuad(const Vector3& center, const Vector2& size) {
  const float hx = size.x * 0.5f;
  const float hz = size.y * 0.5f;
  // This winding puts the normal on +y: the first edge runs along +z, the second towards +x and
  // +z, and their cross product points up.
  AddMesh({{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}}, {0, 1, 2, 0, 2, 3},
          glm::translate(Matrix4(1.0f), center));
}

void NavGeometry::Append(const NavGeometry& other) {
  AddMesh(other.vertices, other.indices);
  boxes.insert(boxes.end(), other.boxes.begin(), other.boxes.end());
}

std::string NavGeometry::Problem() const {
  if (indices.size() % 3 != 0) {
    return "the index count " + std::to_string(indices.size()) + " is not a multiple of three";
  }
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (!Finite(vertices[i])) return "vertex " + std::to_string(i) + " is not a number";
  }
  // Every vertex is checked above, even one that no triangle uses, because a later step may read
  // the whole array.
  const int count = static_cast<int>(vertices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] < 0 || indices[i] >= count) {
      return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) + ") is outside the " +
             std::to_string(count) + " vertices";
    }
  }
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const NavBox& b = boxes[i];
    if (!Finite(b.center) || !Finite(b.halfExtents) || !Finite(b.rotation)) {
      return "box " + std::to_string(i) + " has a value that is not a number";
    }
    if (b.halfExtents.x < 0 || b.halfExtents.y < 0 || b.halfExtents.z < 0) {
      return "box " + std::to_string(i) + " has a negative extent";
    }
  }
  return {};
}

NavGeometry NavGeometry::Flattened() const {
  NavGeometry out;
  out.vertices = vertices;
  out.indices = indices;
  // Eight corners a box, and 12 triangles of three indices make 36.
  out.vertices.reserve(vertices.size() + boxes.size() * 8);
  out.indices.reserve(indices.size() + boxes.size() * 36);
  for (const NavBox& b : boxes) {
    const int base = static_cast<int>(out.vertices.size());
    // Problem() asks just for finite numbers, so a rotation of another length can arrive here;
    // unnormalised it would distort the box.
    const Quaternion q = glm::normalize(b.rotation);
    for (int c = 0; c < 8; ++c) {
      // Corner 5 is binary 101: +x, -y, +z. The numbering must match kBoxTriangles.
      Vector3 local{(c & 1) ? b.halfExtents.x : -b.halfExtents.x, (c & 2) ? b.halfExtents.y : -b.halfExtents.y,
                    (c & 4) ? b.halfExtents.z : -b.halfExtents.z};
      out.vertices.push_back(b.center + q * local);
    }
    for (const auto& tri : kBoxTriangles) {
      for (int k : tri) out.indices.push_back(base + k);
    }
  }
  // The result's own box list stays empty, so flattening it again adds nothing twice.
  return out;
}

}  // namespace eng
