// Marks a wall that bouncing skill shots turn on: the side says which
// component of a direction the wall reverses.
#pragma once

#include "app/data/game_enums.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

class SceneWall : public eng::Component {
 public:
  // The direction mirrored by the wall: x negated on the left and right
  // sides, z on the top and bottom; any other side leaves it unchanged.
  eng::Vector3 ResetForward(eng::Vector3 direction) const;

  WallSide Side = WallSide::Left;
};
