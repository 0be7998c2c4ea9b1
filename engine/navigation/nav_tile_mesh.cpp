/*
 * Turns compressed tile layers into a Detour navigation mesh and keeps carving obstacles cut out
 * of it. Create sizes the mesh, hands the layers to a tile cache and builds each grid cell once.
 * After that, obstacle changes only enter a queue under stable ids, and slots_ maps those ids to
 * the cache's own references. Update drains the queue in batches through SubmitBatch, starting a
 * new batch only once the cache has finished the last, and spreads the tile rebuilds over calls.
 */
#include "engine/navigation/detail/nav_tile_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>

#include "engine/base/log.h"

namespace eng::detail {
namespace {

// Per batch at most 8 obstacles: each touches at most 8 tiles, and the
// cache rebuilds at most 64 tiles for one batch.
constexpr int kBatch = 8;
// Polygon references: tile bits + polygon bits + at least 10 salt bits fit 32.
constexpr unsigned kRefBits = 22;
// Takes effect on small maps: with 6 or fewer tile bits, a tile may hold up to 65536 polygons.
constexpr unsigned kMaxPolyBits = 16;
constexpr unsigned short kWalkFlag = 1;

}  // namespace

// The cache calls this for each tile it builds, rebuilds after carving included, so the flags have
// to be derived from the areas every time.
void NavTileMesh::MeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                       unsigned short* polyFlags) {
  // The default query filter passes only polygons with a flag set.
  for (int i = 0; i < params->polyCount; ++i) {
    polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
  }
}

std::unique_ptr<NavTileMesh> NavTileMesh::Create(NavTileLayers layers, const NavBuildSettings& settings,
                                                 std::string& error) {
  if (layers.layers.empty()) {
    error = "nothing in the geometry is walkable";
    return nullptr;
  }
  const unsigned count = static_cast<unsigned>(layers.layers.size());
  // Rounds the layer count up to a power of two, with at least one bit: 300 layers give 512 and so
  // 9 bits, leaving 13 bits or 8192 polygons per tile.
  const unsigned tileBits = std::max(1u, dtIlog2(dtNextPow2(count)));
  // At least 6 bits must remain for polygons, so 16 tile bits, or 65536 layers, is the limit.
  if (tileBits > kRefBits - 6) {
    error = "the geometry makes too many tiles (" + std::to_string(count) + ")";
    return nullptr;
  }
  const unsigned polyBits = std::min(kMaxPolyBits, kRefBits - tileBits);

  std::unique_ptr<NavTileMesh> out(new NavTileMesh());
  out->grid_ = layers.grid;
  out->maxObstacles_ = settings.maxObstacles;

  dtNavMeshParams meshParams{};
  meshParams.orig[0] = layers.grid.origin.x;
  meshParams.orig[1] = layers.grid.origin.y;
  meshParams.orig[2] = layers.grid.origin.z;
  meshParams.tileWidth = layers.grid.tileWidth();
  // Detour's tile height is the extent along z, not upwards; the tiles are square.
  meshParams.tileHeight = layers.grid.tileWidth();
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << polyBits;
  out->mesh_.reset(dtAllocNavMesh());
  if (!out->mesh_ || dtStatusFailed(out->mesh_->init(&meshParams))) {
    error = "the navigation mesh could not be made";
    return nullptr;
  }

  dtTileCacheParams cacheParams{};
  cacheParams.orig[0] = layers.grid.origin.x;
  cacheParams.orig[1] = layers.grid.origin.y;
  cacheParams.orig[2] = layers.grid.origin.z;
  cacheParams.cs = layers.grid.cellSize;
  cacheParams.ch = layers.grid.cellHeight;
  cacheParams.width = layers.grid.tileSize;
  cacheParams.height = layers.grid.tileSize;
  cacheParams.walkableHeight = settings.agentHeight;
  cacheParams.walkableRadius = settings.agentRadius;
  cacheParams.walkableClimb = settings.maxClimb;
  cacheParams.maxSimplificationError = 1.3f;
  cacheParams.maxTiles = static_cast<int>(count);
  cacheParams.maxObstacles = settings.maxObstacles;
  out->cache_.reset(dtAllocTileCache());
  if (!out->cache_ ||
      dtStatusFailed(out->cache_->init(&cacheParams, &out->alloc_, &out->compressor_, &out->process_))) {
    error = "the tile cache could not be made";
    return nullptr;
  }

  for (NavTileLayer& layer : layers.layers) {
    // With this flag the cache owns the bytes once it accepts them, so the pointer is released
    // only after success. A refused layer stays with its unique_ptr and is freed there.
    dtStatus status = out->cache_->addTile(layer.data.get(), layer.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr);
    if (dtStatusFailed(status)) {
      Log::Error("Navigation build: a tile layer was refused by the tile cache; it stays empty");
      continue;
    }
    layer.data.release();  // the cache frees it now
  }
  // Runs after all layers are in, because one call builds every layer stacked at that grid cell.
  for (int tz = 0; tz < layers.grid.tilesZ; ++tz) {
    for (int tx = 0; tx < layers.grid.tilesX; ++tx) {
      if (dtStatusFailed(out->cache_->buildNavMeshTilesAt(tx, tz, out->mesh_.get()))) {
        Log::Error("Navigation build: tile " + std::to_string(tx) + "," + std::to_string(tz) +
                   " could not be built; it stays empty");
      }
    }
  }
  return out;
}

NavTileMesh::~NavTileMesh() {
  // The cache refers to the allocator, compressor and process held here.
  cache_.reset();
  mesh_.reset();
}

int NavTileMesh::polygonCount() const {
  int polys = 0;
  const dtNavMesh& mesh = *mesh_;
  // Goes over tile slots, not tiles: a slot without a header holds no tile.
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) polys += tile->header->polyCount;
  }
  return polys;
}

// Only queues the cut; the mesh changes in a later Update. The id is valid at once and stays the
// caller's even if the cache later refuses the obstacle.
int NavTileMesh::AddObstacle(const CarveShape& shape) {
  int id;
  if (!freeSlots_.empty()) {
    id = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    id = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  slots_[static_cast<std::size_t>(id)] = Slot{0, true};
  queue_.push_back(Op{true, id, shape});
  return id;
}

// Unknown and already removed ids are ignored, so a second removal cannot free a slot twice.
void NavTileMesh::RemoveObstacle(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= slots_.size() || !slots_[static_cast<std::size_t>(id)].live) return;
  slots_[static_cast<std::size_t>(id)].live = false;
  auto pending = std::find_if(queue_.begin(), queue_.end(), [id](const Op& op) { return op.add && op.id == id; });
  if (pending != queue_.end()) {
    // Never handed over: nothing to undo in the cache.
    queue_.erase(pending);
    freeSlots_.push_back(id);
    return;
  }
  // The id is not freed yet: reusing it now would reset the slot and lose the cache reference this
  // removal needs.
  queue_.push_back(Op{false, id, {}});
}

void NavTileMesh::SubmitBatch() {
  int submitted = 0;
  int taken = 0;
  for (; taken < static_cast<int>(queue_.size()) && taken < kBatch; ++taken) {
    const Op& op = queue_[static_cast<std::size_t>(taken)];
    Slot& slot = slots_[static_cast<std::size_t>(op.id)];
    if (!op.add) {
      // A zero reference means the add was refused or touched no tile, so the cache has nothing to
      // remove.
      if (slot.ref) {
        cache_->removeObstacle(slot.ref);
        ++submitted;
      }
      slot.ref = 0;
      freeSlots_.push_back(op.id);
      continue;
    }
    // An obstacle that touches no tile would never leave the cache's
    // processing state, and its cache slot would never come free.
    Vector3 lo, hi;
    op.shape.Bounds(lo, hi);
    dtCompressedTileRef touched[1];
    int touchedCount = 0;
    // Room for one result is enough, since only none or some matters.
    cache_->queryTiles(&lo.x, &hi.x, touched, &touchedCount, 1);
    if (touchedCount == 0) continue;

    dtStatus status;
    dtObstacleRef ref = 0;
    const CarveShape& s = op.shape;
    switch (s.kind) {
      case CarveShape::Kind::Cylinder:
        // For a cylinder the position is the centre of its base; for an oriented box it is the
        // middle of the box.
        status = cache_->addObstacle(&s.position.x, s.radius, s.height, &ref);
        break;
      case CarveShape::Kind::Box:
        status = cache_->addBoxObstacle(&lo.x, &hi.x, &ref);
        break;
      default:
        status = cache_->addBoxObstacle(&s.position.x, &s.halfExtents.x, s.yaw, &ref);
        break;
    }
    if (dtStatusFailed(status)) {
      if (!fullLogged_) {
        Log::Error("Navigation: more than " + std::to_string(maxObstacles_) +
                   " carving obstacles at once; the newest do not carve");
        fullLogged_ = true;
      }
      continue;
    }
    slot.ref = ref;
    fullLogged_ = false;
    ++submitted;
  }
  // Refused adds are dropped along with the rest and are not tried again; their slots keep a zero
  // reference until removed.
  queue_.erase(queue_.begin(), queue_.begin() + taken);
  if (submitted > 0) cacheIdle_ = false;
}

// Returns true once the queue is empty and the cache is idle, false when the budget ran out first.
// If a batch touches 10 tiles and the budget is 4, the calls build 4, 4 and 2, and the third can
// spend its remaining 2 on the next batch.
bool NavTileMesh::Update(int maxTileBuilds) {
  int builds = 0;
  for (;;) {
    if (cacheIdle_ && !queue_.empty()) SubmitBatch();
    if (cacheIdle_) {
      if (queue_.empty()) return true;
      // This cannot loop for ever: each pass takes at least one entry off the queue.
      continue;  // a batch of obstacles that needed no tile
    }
    if (builds >= maxTileBuilds) return false;
    bool done = false;
    cache_->update(0, mesh_.get(), &done);
    ++builds;
    cacheIdle_ = done;
  }
}

}  // namespace eng::detail
