// The scene-wide light and fog the renderer draws with. The day and night
// cycle writes these every physics step, headless runs included, so they
// live in the render module whatever its backend.
#pragma once

#include "engine/core/math.h"

namespace eng {

struct RenderSettings {
  // Added to every lit surface, whatever the lights.
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  // Linear fog: none before the start distance, all fog colour from the end
  // distance on (distances from the camera).
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStartDistance = 0;
  float fogEndDistance = 300;
};

}  // namespace eng
