// Copies of one mesh draw in one instanced call. What may differ between
// the copies of a call (the model matrix, colour, rim light, texture
// scrolling, lit or not) travels per copy in a buffer of MeshInstance; what
// may not (the mesh, the texture, the winding a mirrored copy turns round,
// how a transparent copy blends) is the call's key.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Material;
}

namespace eng::detail {

struct GpuMesh;

// One copy as the mesh shader reads it (attribute locations 3 to 13).
struct MeshInstance {
  float model[16];
  float normalMatrix[9];
  float color[4];
  float rimColor[4];
  float uvTransform[4];  // scale, offset
  float shading[2];      // lit (1) or not (0), rim power
};

// The first attribute location of the per-copy values; the mesh's own are 0 to 2.
inline constexpr unsigned kFirstInstanceLocation = 3;

struct MeshBatchKey {
  const GpuMesh* mesh = nullptr;
  unsigned texture = 0;
  bool mirrored = false;
  bool additive = false;  // transparent copies only: added rather than blended
  friend bool operator==(const MeshBatchKey&, const MeshBatchKey&) = default;
};

struct MeshBatchKeyHash {
  std::size_t operator()(const MeshBatchKey& k) const {
    return std::hash<const void*>()(k.mesh) ^ (std::hash<unsigned>()(k.texture) * 31) ^
           (static_cast<std::size_t>(k.mirrored) << 1) ^ static_cast<std::size_t>(k.additive);
  }
};

// A copy of a mesh a camera pass draws.
struct MeshCopy {
  MeshBatchKey key;
  MeshInstance values;
  float distance = 0;  // from the camera
};

// Copies `first` to `first + count` of a pass's instances, drawn in one call.
struct MeshBatch {
  MeshBatchKey key;
  std::size_t first = 0, count = 0;
};

// Groups copies by key: the batches in the order of their first copy, each
// with its copies in the order given. The copies' values are appended to
// `instances` batch by batch.
std::vector<MeshBatch> BatchCopies(const std::vector<MeshCopy>& copies, std::vector<MeshInstance>& instances);

// The colour a material draws with: particles' shaders double their tint.
Color ShaderColor(const Material& material);
MeshInstance MakeMeshInstance(const Matrix4& model, const Material& material);
// Whether the model matrix turns the mesh inside out (a negative scale).
bool Mirrored(const Matrix4& model);

// Makes the per-copy attributes of the bound vertex array step once per copy.
void EnableMeshInstanceAttributes();
// Points the bound vertex array's per-copy attributes at copies `first`
// onwards of `buffer`.
void PointMeshInstances(unsigned buffer, std::size_t first);

}  // namespace eng::detail
