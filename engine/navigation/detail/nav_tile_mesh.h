// Engine-internal: a tiled Detour navigation mesh with its tile cache, which
// rebuilds the tiles that carving obstacles touch.
//
// Obstacles are queued here and handed to the tile cache in small batches,
// each only once the cache has finished the previous one: the cache takes at
// most 64 requests and rebuilds at most 64 tiles per batch, and silently skips
// the tiles of an obstacle that do not fit (which would leave it uncarved).
#pragma once

#include <DetourNavMesh.h>
#include <DetourTileCache.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/detail/nav_tile_compressor.h"
#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_carve_shape.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/nav_tile_builder.h"

namespace eng::detail {

static_assert(sizeof(dtPolyRef) == 4, "polygon references are 32-bit (DT_POLYREF64 must stay undefined)");

class NavTileMesh {
 public:
  struct NavMeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  };
  struct TileCacheFree {
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
  };

  // Null with `error` set when the layers cannot make a mesh.
  static std::unique_ptr<NavTileMesh> Create(NavTileLayers layers, const NavBuildSettings& settings,
                                             std::string& error);
  ~NavTileMesh();
  NavTileMesh(const NavTileMesh&) = delete;
  NavTileMesh& operator=(const NavTileMesh&) = delete;

  dtNavMesh& mesh() { return *mesh_; }
  const NavTileGrid& grid() const { return grid_; }
  int polygonCount() const;

  // Our own obstacle ids, stable from the call on; the cache's references
  // come later, when the obstacle's batch is handed over.
  int AddObstacle(const CarveShape& shape);
  void RemoveObstacle(int id);
  // Hands queued obstacles to the cache and rebuilds at most `maxTileBuilds`
  // tiles. True when every obstacle is carved and no tile waits.
  bool Update(int maxTileBuilds);
  bool upToDate() const { return cacheIdle_ && queue_.empty(); }

 private:
  NavTileMesh() = default;
  void SubmitBatch();

  struct MeshProcess final : dtTileCacheMeshProcess {
    void process(struct dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
  };
  struct Op {
    bool add = true;
    int id = 0;
    CarveShape shape;
  };
  struct Slot {
    dtObstacleRef ref = 0;
    bool live = false;
  };

  NavTileGrid grid_;
  PassThroughCompressor compressor_;
  dtTileCacheAlloc alloc_;
  MeshProcess process_;
  std::unique_ptr<dtNavMesh, NavMeshFree> mesh_;
  std::unique_ptr<dtTileCache, TileCacheFree> cache_;
  std::vector<Op> queue_;
  std::vector<Slot> slots_;
  std::vector<int> freeSlots_;
  bool cacheIdle_ = true;
  bool fullLogged_ = false;
  int maxObstacles_ = 0;
};

}  // namespace eng::detail
