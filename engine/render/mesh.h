// Triangle meshes: the built-in primitives and meshes made from data (code,
// or a .mesh content file). Triangles wind counter-clockwise seen from
// their front side; normals that are left out are computed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half the size on each axis
};

class Mesh {
 public:
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;          // one per vertex; empty: computed when drawn
  std::vector<Vector2> uv;               // one per vertex; empty: all zero
  std::vector<std::uint32_t> triangles;  // three vertex indices per triangle

  // Call after changing the data of a mesh that is being drawn: the
  // renderer uploads it again.
  void MarkModified() { ++version_; }
  std::uint32_t version() const { return version_; }

  // Smooth normals from the triangles (each vertex: the area-weighted mean
  // of its triangles' normals).
  void RecalculateNormals();
  Bounds bounds() const;
  // Why the mesh cannot be drawn, or nothing when it can: a triangle index
  // out of range, an index count that is not a multiple of three, or
  // normals and uv that do not match the vertices.
  std::optional<std::string> Problem() const;

 private:
  std::uint32_t version_ = 0;
  mutable std::optional<Bounds> bounds_;
  mutable std::uint32_t boundsVersion_ = 0;
};

enum class PrimitiveType {
  Cube = 0,     // 1 × 1 × 1, centred
  Sphere = 1,   // diameter 1
  Capsule = 2,  // 2 tall along y, diameter 1
  Plane = 3,    // 10 × 10 on the xz plane, facing +y
  Quad = 4,     // 1 × 1 on the xy plane, facing -z (towards a camera that looks along +z)
};

// The shared, unchanging mesh of a primitive.
std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type);

}  // namespace eng
