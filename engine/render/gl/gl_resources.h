// What the GL backend keeps on the GPU: meshes, textures (image files,
// render textures with their frame buffers, glyph pages) and the few
// built-in textures. Everything is made on first use and freed with the
// backend; a mesh whose last holder let go is freed at the next sweep.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/texture_handle.h"

namespace eng {
class GlyphAtlas;
class Textures;
}  // namespace eng

namespace eng::detail {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  Bounds bounds;
  std::weak_ptr<const Mesh> source;
  std::uint32_t version = 0;
};

struct GpuTexture {
  unsigned id = 0;
  int width = 1;
  int height = 1;
};

// A frame buffer with a colour texture (or, multisampled, a colour render
// buffer) and a depth buffer.
struct GpuTarget {
  unsigned fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;
  bool valid() const { return fbo != 0; }
};

bool MakeTarget(GpuTarget& target, int width, int height, int samples);
void FreeTarget(GpuTarget& target);

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The mesh on the GPU, uploaded again when it changed; nullptr for a mesh
  // that cannot be drawn (logged once per mesh).
  const GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees meshes nobody holds any more.
  void Sweep();

 private:
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Mesh*, std::weak_ptr<const Mesh>> refused_;
};

class GlTextureCache {
 public:
  explicit GlTextureCache(Textures& textures);
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture of a handle: an image file read and uploaded on first use
  // (a missing or damaged file is logged once and draws white), or a render
  // texture's colour. An invalid handle is plain white.
  GpuTexture Get(TextureHandle handle);
  // The texture of a name as materials and sprites give it: a render texture
  // or an image resource; plain white for an empty or unknown name.
  GpuTexture Get(std::string_view name);
  // The frame buffer of a render texture, made on first use; nullptr when
  // the handle is not a render texture or the frame buffer cannot be made.
  const GpuTarget* Target(TextureHandle handle);

  GpuTexture white() const { return white_; }
  // A soft round spot: particles without a texture of their own.
  GpuTexture softDisc() const { return softDisc_; }
  // The GL texture of an atlas page, with the page's new rows uploaded.
  unsigned GlyphPage(GlyphAtlas& atlas, int page);

  // Whether an upload since the last call changed the bound texture (the
  // backend skips binds it believes are made already).
  bool TakeBindingChanged() { return std::exchange(bindingChanged_, false); }

 private:
  Textures& textures_;
  GpuTexture white_, softDisc_;
  std::unordered_map<std::uint32_t, GpuTexture> images_;
  std::unordered_map<std::uint32_t, GpuTarget> targets_;
  std::vector<unsigned> glyphPages_;
  bool bindingChanged_ = false;
};

}  // namespace eng::detail
