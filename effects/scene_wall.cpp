/*
 * Reflects a direction off an axis-aligned wall: (1, 0, 2) on a Left wall becomes (-1, 0, 2).
 */
#include "effects/scene_wall.h"

eng::Vector3 SceneWall::ResetForward(eng::Vector3 direction) const {
  switch (Side) {
    case WallSide::Left:
    case WallSide::Right: direction.x = -direction.x; break;
    case WallSide::Top:
    case WallSide::Bottom: direction.z = -direction.z; break;
  }
  return direction;
}
