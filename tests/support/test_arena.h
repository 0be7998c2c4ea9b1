// A small level shared by the physics and navigation tests and the benchmarks,
// made from the content template "Tests/Arena": a 120 m x 120 m floor with its
// top at y = 0, four walls, a 20 degree and a 60 degree ramp, a 0.3 m and a
// 1 m step, and a few crates. Every box is a BoxCollider on the layer
// "L_SceneCollider" (layer 8) with the tag "T_Collider".
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace testsupport {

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

struct Arena {
  std::vector<eng::Ref<eng::Object>> objects;  // the boxes, in template order
  int layer = kSceneColliderLayer;
  int mask = 1 << kSceneColliderLayer;
};

// Builds a copy of "Tests/Arena" in `engine`, current or not, from the built
// assets. When the engine has no assets root yet it reads the build's assets
// folder; the physics components, layer 8 "L_SceneCollider" and the tag
// "T_Collider" are made known first.
Arena BuildArena(eng::Engine& engine);

}  // namespace testsupport
