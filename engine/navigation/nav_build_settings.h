// How a navigation mesh is built: the walkable settings of the agents that
// use it and the resolution of the voxel grid it is made from.
#pragma once

#include <string>

namespace eng {

struct NavBuildSettings {
  // The agents: every agent stays this far from walls and carved obstacles.
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;   // minimum free height above a walkable floor
  float maxClimb = 0.4f;      // highest step an agent walks up
  float maxSlope = 45.0f;     // degrees; steeper surfaces block
  // The grid. The mesh lies up to one cell height above the ground it covers.
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
  int tileSize = 48;          // cells along a tile's side (tiles are what carving rebuilds)
  int maxObstacles = 1024;    // carving obstacles alive at once
  // Layers whose static colliders BuildForScene() gathers (bit n: layer n).
  int layerMask = ~0;

  // Empty when the settings can be used; otherwise what is wrong with them.
  std::string Problem() const;
};

}  // namespace eng
