// An obstacle that agents path around: with `carving` on, while it is
// enabled on an active object, its box or upright cylinder (widened by the
// agent radius) is cut out of the navigation mesh through the tile cache.
// Once carved, a move of more than carvingMoveThreshold (or any turn or
// change of size) is carved anew after the obstacle has stayed still for
// carvingTimeToStationary seconds of game time; until then the old cut
// stays. Without carving the obstacle does nothing to the mesh.
//
// A box carves as an upright box turned about the vertical only; a tilted
// box carves its upright bounding box. The fields are read every frame. A
// shape that cannot carve (a size, radius or height that is not positive, or
// not a number) is logged once and cuts nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_carve_shape.h"

namespace eng {

class NavigationWorld;

enum class NavObstacleShape : int { Box = 0, Cylinder = 1 };

class NavMeshObstacle final : public Component {
 public:
  NavObstacleShape shape = NavObstacleShape::Box;
  Vector3 center{0, 0, 0};  // in the object's space
  Vector3 size{1, 1, 1};    // box: full side lengths, in the object's space
  float radius = 0.5f;      // cylinder, scaled by the object's larger horizontal scale
  float height = 2.0f;      // cylinder, centred on `center`
  bool carving = false;
  float carvingMoveThreshold = 0.1f;
  float carvingTimeToStationary = 0.5f;

  // Whether a cut of this obstacle is in the mesh or on its way there.
  bool isCarving() const { return carveId_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class NavigationWorld;

  NavigationWorld* world_ = nullptr;  // while registered
  int slot_ = -1;
  int carveId_ = -1;         // the tile mesh's id of the cut
  detail::CarveShape carved_;  // what the cut holds
  detail::CarveShape seen_;    // the shape last frame
  float stillFor_ = 0;       // seconds without a move
  bool recarve_ = false;     // moved far enough from the cut to carve anew once still
  bool badLogged_ = false;
};

}  // namespace eng
