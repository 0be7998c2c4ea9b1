// What the latest drawn frame cost the renderer, for tests, benchmarks and
// an on-screen counter. All zero while nothing draws (the null backend).
#pragma once

#include <cstdint>

namespace eng {

struct RenderStats {
  std::uint64_t frames = 0;  // frames drawn since the backend opened
  int cameras = 0;           // camera passes of the latest frame
  // Every draw call: mesh batches, each blended piece of geometry made in
  // the frame (sprites, particles, lines, trails, 3D text) and each UI batch.
  int drawCalls = 0;
  // The mesh draw calls among them: copies of one mesh with one texture
  // (opaque, or transparent ones next to each other far to near) share one.
  int meshDrawCalls = 0;
  int meshesDrawn = 0;       // mesh copies drawn, over every camera
  int meshesCulled = 0;      // outside a camera's view or culling mask
  std::int64_t triangles = 0;  // mesh triangles sent to be drawn
  int particlesDrawn = 0;
  int uiCommands = 0;
  int glyphsDrawn = 0;
};

}  // namespace eng
