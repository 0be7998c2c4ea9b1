// Static walkable geometry for a navigation mesh build, in world space:
// triangles (vertices and three indices per triangle) and oriented boxes.
// Triangles count from both sides, as the physics meshes they come from do:
// what faces up within the slope limit is walkable, the rest blocks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct NavBox {
  Vector3 center{0, 0, 0};
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
  Quaternion rotation = kIdentity;
};

struct NavGeometry {
  std::vector<Vector3> vertices;
  std::vector<int> indices;  // three per triangle
  std::vector<NavBox> boxes;

  // Appends a mesh given in its own space, placed by `toWorld`.
  void AddMesh(const std::vector<Vector3>& meshVertices, const std::vector<int>& meshIndices,
               const Matrix4& toWorld = Matrix4(1.0f));
  void AddBox(const NavBox& box) { boxes.push_back(box); }
  // A floor or roof: an upward rectangle of `size` (x, z) at `center`.
  void AddQuad(const Vector3& center, const Vector2& size);
  void Append(const NavGeometry& other);

  bool empty() const { return indices.empty() && boxes.empty(); }
  std::size_t triangleCount() const { return indices.size() / 3 + boxes.size() * 12; }

  // Empty when the geometry can be built; otherwise why not (an index out of
  // range, an index count that is not a multiple of three, a value that is not
  // a number, a negative box extent).
  std::string Problem() const;

  // The triangles of the boxes appended to the mesh, ready for rasterising.
  NavGeometry Flattened() const;
};

}  // namespace eng
