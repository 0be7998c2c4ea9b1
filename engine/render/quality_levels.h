// Quality levels: what each of the device's quality levels costs. The game
// picks a level with Device::SetQualityLevel; the renderer reads it every
// frame, so a change takes effect on the next frame (a change of samples or
// resolution makes its frame buffers again). Levels outside the table use
// the nearest one.
#pragma once

#include <span>
#include <string_view>

namespace eng {

struct QualityLevel {
  std::string_view name;
  int msaaSamples = 0;          // 0: no multisampling
  float resolutionScale = 1;    // the 3D scene's share of the screen's pixels; the UI is always sharp
  float particleShare = 1;      // share of each particle system's maximum that may live
};

// Levels 0 to 5, cheapest first. The graphics options of the game use 2 to 4.
std::span<const QualityLevel> QualityLevels();
// The level for a device quality level, clamped into the table.
const QualityLevel& QualityLevelFor(int level);
int ClampQualityLevel(int level);

}  // namespace eng
