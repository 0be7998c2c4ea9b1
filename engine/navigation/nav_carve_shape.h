// Engine-internal: what a carving obstacle cuts out of the mesh, in world
// space, already widened by the agent radius.
#pragma once

#include "engine/core/math.h"

namespace eng::detail {

struct CarveShape {
  enum class Kind { Cylinder, Box, OrientedBox };
  Kind kind = Kind::Cylinder;
  Vector3 position{0, 0, 0};     // cylinder: centre of its base; boxes: centre
  Vector3 halfExtents{0, 0, 0};  // boxes
  float radius = 0;              // cylinder
  float height = 0;              // cylinder
  float yaw = 0;                 // oriented box: radians about +y, as the object's yaw

  // Whether `other` is far enough from this shape to carve anew: the centre
  // moved more than `moveThreshold`, or the size or turn changed at all.
  bool FarFrom(const CarveShape& other, float moveThreshold) const;
  void Bounds(Vector3& lo, Vector3& hi) const;
};

}  // namespace eng::detail
