// What the latest drawn frame cost the renderer, for tests, benchmarks and
// an on-screen counter. All zero while nothing draws (the null backend).
#pragma once

#include <cstdint>

namespace eng {

struct RenderStats {
  std::uint64_t frames = 0;  // frames drawn since the backend opened
  int cameras = 0;           // camera passes of the latest frame
  int drawCalls = 0;
  int meshesDrawn = 0;
  int meshesCulled = 0;      // outside a camera's view or culling mask
  int particlesDrawn = 0;
  int uiCommands = 0;
  int glyphsDrawn = 0;
};

}  // namespace eng
