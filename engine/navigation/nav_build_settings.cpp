#include "engine/navigation/nav_build_settings.h"

#include <cmath>

namespace eng {
namespace {

bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

std::string NavBuildSettings::Problem() const {
  if (!Positive(cellSize) || !Positive(cellHeight)) return "the cell size and height must be positive numbers";
  if (!std::isfinite(agentRadius) || agentRadius < 0) return "the agent radius must be zero or more";
  if (!Positive(agentHeight)) return "the agent height must be positive";
  if (!std::isfinite(maxClimb) || maxClimb < 0) return "the climb must be zero or more";
  if (!std::isfinite(maxSlope) || maxSlope < 0 || maxSlope > 90) return "the slope must be 0 to 90 degrees";
  // Three voxels is the least free height the layer builder accepts.
  if (agentHeight / cellHeight < 3) return "the agent height must be at least three cell heights";
  // A tile and its border must fit the tile cache's one-byte layer size.
  const int border = static_cast<int>(std::ceil(agentRadius / cellSize)) + 3;
  if (tileSize < 8 || tileSize + 2 * border > 255) {
    return "the tile size must be 8 cells or more, and the tile with its border at most 255 cells";
  }
  if (maxObstacles < 1 || maxObstacles > 65535) return "the obstacle count must be 1 to 65535";
  return {};
}

}  // namespace eng
