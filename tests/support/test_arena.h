// A small level built in code, shared by the physics and navigation tests and
// the benchmarks: a 120 m x 120 m floor with its top at y = 0, four walls, a
// 20 degree and a 60 degree ramp, a 0.3 m and a 1 m step, and a few crates.
// The geometry is one table of boxes, so other code (a navigation mesh) can
// be built from the same data. Every box is a BoxCollider on the layer
// "L_SceneCollider" (layer 8) with the tag "T_Collider".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace testsupport {

struct ArenaBox {
  std::string name;
  eng::Vector3 center;       // world position of the box's centre
  eng::Vector3 size;         // full side lengths
  eng::Vector3 eulerAngles;  // degrees
};

// Where the tests stand things. Each ramp rises towards +z from its foot, a
// line across it at floor level; each step's front face looks towards -z.
struct ArenaLayout {
  static constexpr float kRampLength = 10.0f;  // along the slope
  static constexpr float kRampWidth = 6.0f;
  static constexpr eng::Vector3 kRamp20Foot{-20, 0, 10};
  static constexpr eng::Vector3 kRamp60Foot{-10, 0, 10};
  static constexpr eng::Vector3 kStep03Front{10, 0, 10};  // the middle of the front face's foot
  static constexpr eng::Vector3 kStep1Front{20, 0, 10};
  static constexpr float kStepDepth = 4.0f;
  static constexpr float kNorthWallZ = 60.0f;  // the inner face of the +z wall
  static constexpr eng::Vector3 kOpenGround{0, 0, -20};  // clear floor for 15 m around
};

inline constexpr int kSceneColliderLayer = 8;

// The level as data, in a fixed order.
const std::vector<ArenaBox>& ArenaBoxes();
const ArenaBox& ArenaBoxNamed(std::string_view name);

struct Arena {
  std::vector<eng::Ref<eng::Object>> objects;  // in the order of ArenaBoxes()
  int layer = kSceneColliderLayer;
  int mask = 1 << kSceneColliderLayer;
};

// Names layer 8 "L_SceneCollider", adds the tag "T_Collider" and makes one
// object per box.
Arena BuildArena(eng::Engine& engine);

}  // namespace testsupport
