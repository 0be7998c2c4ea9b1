/*
 * Turns triangles into the compressed layers a Detour tile cache is fed with. BuildTileLayers()
 * fits a grid over the geometry, sorts the triangles into tiles and runs Recast's voxel steps tile
 * by tile; BuildLayer() then packs each resulting floor layer. Tiles share no voxel data, so each
 * one is built with a border wide enough to see its neighbours' walls. A grid that is too large
 * ends the build with an error text, while a failing tile is left empty and the rest go on.
 */
#include "engine/navigation/nav_tile_builder.h"

#include <DetourAlloc.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string_view>

#include "engine/base/log.h"
#include "engine/navigation/detail/nav_tile_compressor.h"

namespace eng::detail {

void DetourFree::operator()(unsigned char* data) const { dtFree(data); }

float NavTileGrid::tileWidth() const { return static_cast<float>(tileSize) * cellSize; }

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float), "Recast reads vertices as packed floats");

// Beyond this many tiles the grid is coarsened: polygon references are 32-bit.
constexpr int kMaxTiles = 16384;

// Recast's own messages go to the engine log.
class BuildContext final : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // The length is clamped because a negative one would turn into a huge size_t.
    std::string_view text(msg, static_cast<std::size_t>(std::max(len, 0)));
    if (category == RC_LOG_ERROR) {
      Log::Error("Navigation build: " + std::string(text));
    } else if (category == RC_LOG_WARNING) {
      Log::Warning("Navigation build: " + std::string(text));
    }
  }
};

struct HeightfieldFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetFree {
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

struct Voxels {
  float cs, ch;
  int walkableHeight, walkableClimb, walkableRadius, border;
};

Voxels VoxelsOf(const NavBuildSettings& s) {
  Voxels v{};
  v.cs = s.cellSize;
  v.ch = s.cellHeight;
  // Rounding goes to the careful side: height and radius up, climb down. With the default settings
  // this gives 20 cells of height, 4 of climb and a radius of 2.
  v.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  v.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  v.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  // The same sum as in NavBuildSettings::Problem(), which checks that tile and border fit in 255
  // cells; change both together. A radius of 2 gives a border of 5.
  v.border = v.walkableRadius + 3;
  return v;
}

// Both sides of a triangle count: the side that faces up decides.
std::vector<unsigned char> TriangleAreas(const NavGeometry& g, float maxSlopeDegrees) {
  // The upward part of a unit normal is the cosine of the slope: at 45 degrees the limit is about
  // 0.707, so a normal with y 0.8 passes.
  const float minUp = std::cos(glm::radians(maxSlopeDegrees));
  std::vector<unsigned char> areas(g.indices.size() / 3, RC_NULL_AREA);
  for (std::size_t t = 0; t < areas.size(); ++t) {
    const Vector3& a = g.vertices[static_cast<std::size_t>(g.indices[t * 3])];
    const Vector3& b = g.vertices[static_cast<std::size_t>(g.indices[t * 3 + 1])];
    const Vector3& c = g.vertices[static_cast<std::size_t>(g.indices[t * 3 + 2])];
    Vector3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // A triangle without area has no direction to judge; it stays RC_NULL_AREA and the division by
    // zero is avoided.
    if (len < 1e-12f) continue;
    if (std::fabs(n.y / len) >= minUp) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

NavTileLayer BuildLayer(PassThroughCompressor& compressor, const rcHeightfieldLayer& layer, int tx, int tz,
                        int index) {
  dtTileCacheLayerHeader header{};
  header.magic = DT_TILECACHE_MAGIC;
  header.version = DT_TILECACHE_VERSION;
  header.tx = tx;
  // Detour's tile y runs along world z.
  header.ty = tz;
  header.tlayer = index;
  std::copy(layer.bmin, layer.bmin + 3, header.bmin);
  std::copy(layer.bmax, layer.bmax + 3, header.bmax);
  // The narrowing to one byte relies on tile plus border being at most 255 cells.
  header.width = static_cast<unsigned char>(layer.width);
  header.height = static_cast<unsigned char>(layer.height);
  header.minx = static_cast<unsigned char>(layer.minx);
  header.maxx = static_cast<unsigned char>(layer.maxx);
  header.miny = static_cast<unsigned char>(layer.miny);
  header.maxy = static_cast<unsigned char>(layer.maxy);
  header.hmin = static_cast<unsigned short>(layer.hmin);
  header.hmax = static_cast<unsigned short>(layer.hmax);
  unsigned char* data = nullptr;
  int size = 0;
  NavTileLayer out;
  if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                           &size))) {
    Log::Error("Navigation build: tile " + std::to_string(tx) + "," + std::to_string(tz) +
               " could not be stored; it stays empty");
    dtFree(data);
    // Null data tells the caller to skip this layer.
    return out;
  }
  out.data.reset(data);
  out.size = size;
  return out;
}

}  // namespace

// Reads indexed triangles and not g.boxes, so boxes must have been flattened first. Indices are
// used unchecked and must have passed NavGeometry::Problem().
NavTileLayers BuildTileLayers(const NavGeometry& g, const NavBuildSettings& s) {
  NavTileLayers out;
  if (g.indices.empty()) return out;
  const Voxels vx = VoxelsOf(s);

  // Bounds come from the indices, so a vertex that no triangle uses cannot stretch the grid.
  Vector3 lo = g.vertices[static_cast<std::size_t>(g.indices[0])];
  Vector3 hi = lo;
  for (int i : g.indices) {
    lo = glm::min(lo, g.vertices[static_cast<std::size_t>(i)]);
    hi = glm::max(hi, g.vertices[static_cast<std::size_t>(i)]);
  }
  // A floor at the lowest height then falls just under a voxel boundary, so the
  // mesh lies on it rather than one cell height above it.
  lo.y -= vx.ch * 0.99f;
  // Leaves headroom for an agent above the highest surface.
  hi.y += s.agentHeight;

  NavTileGrid& grid = out.grid;
  grid.origin = lo;
  grid.cellSize = vx.cs;
  grid.cellHeight = vx.ch;
  grid.tileSize = s.tileSize;
  // Counted in double: a stray vertex far out makes a count no int holds,
  // and a wrapped count would pass for a small map.
  auto tilesAlong = [&](float extent, int tileSize) {
    // 100 m with tiles of 48 cells of 0.25 m (12 m) gives 8.33, so 9 tiles. At least one, as a
    // flat extent of zero would give none.
    return std::max(1.0, std::ceil(static_cast<double>(extent) / (static_cast<double>(tileSize) * vx.cs)));
  };
  // Doubling the tile side cuts the count to about a quarter. With a border of 5, 48 can grow to
  // 96 and 192 (202 with borders); 384 would pass the 255 limit, and the count may then still be
  // too high.
  auto count = [&](int tileSize) { return tilesAlong(hi.x - lo.x, tileSize) * tilesAlong(hi.z - lo.z, tileSize); };
  while (count(grid.tileSize) > kMaxTiles && (grid.tileSize * 2 + 2 * vx.border) <= 255) grid.tileSize *= 2;
  if (const double tiles = count(grid.tileSize); tiles > kMaxTiles) {
    char text[160];
    std::snprintf(text, sizeof(text), "the geometry spans too many tiles (%.0f, at most %d); raise the cell size",
                  tiles, kMaxTiles);
    out.error = text;
    return out;
  }
  if (grid.tileSize != s.tileSize) {
    Log::Warning("Navigation build: the map is large; tiles of " + std::to_string(grid.tileSize) +
                 " cells are used instead of " + std::to_string(s.tileSize));
  }
  // The product was held to kMaxTiles above, so these casts and the tile index sums below cannot
  // overflow.
  grid.tilesX = static_cast<int>(tilesAlong(hi.x - lo.x, grid.tileSize));
  grid.tilesZ = static_cast<int>(tilesAlong(hi.z - lo.z, grid.tileSize));
  const float tw = grid.tileWidth();
  const float borderWorld = static_cast<float>(vx.border) * vx.cs;

  // Triangles by tile (with the tile's border), so each tile rasterises only its own.
  const std::vector<unsigned char> areas = TriangleAreas(g, s.maxSlope);
  std::vector<std::vector<int>> byTile(static_cast<std::size_t>(grid.tilesX * grid.tilesZ));
  for (std::size_t t = 0; t < areas.size(); ++t) {
    Vector3 a = g.vertices[static_cast<std::size_t>(g.indices[t * 3])];
    Vector3 tmin = a, tmax = a;
    for (int k = 1; k < 3; ++k) {
      const Vector3& v = g.vertices[static_cast<std::size_t>(g.indices[t * 3 + static_cast<std::size_t>(k)])];
      tmin = glm::min(tmin, v);
      tmax = glm::max(tmax, v);
    }
    auto tileOf = [&](float v, float origin, int tiles) {
      // The clamp keeps the far edge in the grid: with two tiles of 12 m, a point at 24 m would
      // fall in tile 2 and goes to tile 1.
      return std::clamp(static_cast<int>(std::floor((v - origin) / tw)), 0, tiles - 1);
    };
    // Widening by the border hands a triangle to each tile whose border it may touch. With 12 m
    // tiles and a 1.25 m border, one spanning 11 to 11.5 m goes to tiles 0 and 1.
    const int x0 = tileOf(tmin.x - borderWorld, lo.x, grid.tilesX);
    const int x1 = tileOf(tmax.x + borderWorld, lo.x, grid.tilesX);
    const int z0 = tileOf(tmin.z - borderWorld, lo.z, grid.tilesZ);
    const int z1 = tileOf(tmax.z + borderWorld, lo.z, grid.tilesZ);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) byTile[static_cast<std::size_t>(z * grid.tilesX + x)].push_back(static_cast<int>(t));
    }
  }

  BuildContext ctx;
  PassThroughCompressor compressor;
  const int side = grid.tileSize + 2 * vx.border;
  const float* verts = reinterpret_cast<const float*>(g.vertices.data());
  const int nverts = static_cast<int>(g.vertices.size());
  std::vector<int> tris;
  std::vector<unsigned char> triAreas;
  for (int tz = 0; tz < grid.tilesZ; ++tz) {
    for (int tx = 0; tx < grid.tilesX; ++tx) {
      const std::vector<int>& mine = byTile[static_cast<std::size_t>(tz * grid.tilesX + tx)];
      if (mine.empty()) continue;
      tris.clear();
      triAreas.clear();
      for (int t : mine) {
        // The indices still refer to the whole vertex array, which is passed unchanged for each
        // tile.
        for (int k = 0; k < 3; ++k) tris.push_back(g.indices[static_cast<std::size_t>(t * 3 + k)]);
        triAreas.push_back(areas[static_cast<std::size_t>(t)]);
      }
      // The field starts one border before the tile's own corner, matching the `side` cells
      // computed above.
      const float bmin[3] = {lo.x + static_cast<float>(tx) * tw - borderWorld, lo.y,
                             lo.z + static_cast<float>(tz) * tw - borderWorld};
      const float bmax[3] = {lo.x + static_cast<float>(tx + 1) * tw + borderWorld, hi.y,
                             lo.z + static_cast<float>(tz + 1) * tw + borderWorld};

      std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
      if (!solid || !rcCreateHeightfield(&ctx, *solid, side, side, bmin, bmax, vx.cs, vx.ch)) continue;
      if (!rcRasterizeTriangles(&ctx, verts, nverts, tris.data(), triAreas.data(),
                                static_cast<int>(triAreas.size()), *solid, vx.walkableClimb)) {
        continue;
      }
      // This filter can make spans walkable, the next two only take walkability away. It runs
      // first so that it cannot give back a ledge or a low passage they removed.
      rcFilterLowHangingWalkableObstacles(&ctx, vx.walkableClimb, *solid);
      rcFilterLedgeSpans(&ctx, vx.walkableHeight, vx.walkableClimb, *solid);
      rcFilterWalkableLowHeightSpans(&ctx, vx.walkableHeight, *solid);

      std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
      if (!compact || !rcBuildCompactHeightfield(&ctx, vx.walkableHeight, vx.walkableClimb, *solid, *compact)) {
        continue;
      }
      // The compact field has all that is needed from here on, so the larger one is freed early.
      solid.reset();
      // Shrinks the ground by the agent radius, so the agent's centre can follow the mesh's edge.
      // It must run while the border is still there, or walls just across a tile edge would not
      // count.
      if (!rcErodeWalkableArea(&ctx, vx.walkableRadius, *compact)) continue;

      std::unique_ptr<rcHeightfieldLayerSet, LayerSetFree> layers(rcAllocHeightfieldLayerSet());
      // Splits floors that lie above one another into separate layers, and drops the border from
      // them.
      if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, vx.border, vx.walkableHeight, *layers)) continue;
      for (int i = 0; i < layers->nlayers; ++i) {
        NavTileLayer layer = BuildLayer(compressor, layers->layers[i], tx, tz, i);
        if (layer.data) out.layers.push_back(std::move(layer));
      }
    }
  }
  return out;
}

}  // namespace eng::detail
