// Engine-internal: voxelises walkable geometry with Recast into the
// compressed tile layers a tile cache rebuilds navigation tiles from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"

namespace eng::detail {

struct DetourFree {
  void operator()(unsigned char* data) const;
};

// One layer of one tile, as the tile cache stores it.
struct NavTileLayer {
  std::unique_ptr<unsigned char, DetourFree> data;
  int size = 0;
};

// The tile grid over the geometry's bounds.
struct NavTileGrid {
  Vector3 origin{0, 0, 0};
  int tilesX = 0;
  int tilesZ = 0;
  int tileSize = 0;  // cells; may be larger than asked for on a very large map
  float cellSize = 0;
  float cellHeight = 0;
  float tileWidth() const;
};

struct NavTileLayers {
  NavTileGrid grid;
  std::vector<NavTileLayer> layers;
  std::string error;  // why no grid could be laid over the geometry; empty when one was
};

// Builds every tile's layers from triangles (boxes already flattened) that
// have passed NavGeometry::Problem() and settings that have passed
// NavBuildSettings::Problem(). No layers when nothing is walkable; no layers
// and `error` set when the geometry spans more tiles than a mesh can hold.
NavTileLayers BuildTileLayers(const NavGeometry& triangles, const NavBuildSettings& settings);

}  // namespace eng::detail
