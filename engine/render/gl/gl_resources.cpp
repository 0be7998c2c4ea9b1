/*
 * Makes GL objects on demand and keeps them for reuse: vertex arrays and buffers for meshes,
 * textures for images, render targets and glyph pages. The mesh cache looks entries up by address
 * and confirms them with a weak pointer and a version, while the texture cache goes by handle id
 * and remembers failures too, so a broken file is not read again on each draw. Uploads bind
 * textures behind the backend's back, which the texture cache reports through bindingChanged_.
 * Both caches free their objects in their destructors, so the GL context must still be current
 * then.
 */
#include "engine/render/gl/gl_resources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/render/gl/gl_mesh_instances.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/picture.h"
#include "engine/render/textures.h"

namespace eng::detail {
namespace {

// Returns a texture the caller owns and leaves it bound to the active unit. Null pixels reserve
// storage without filling it, which is how MakeTarget gets a surface to render into.
GLuint UploadRgba(int width, int height, const std::uint8_t* pixels, bool mipmaps, GLenum wrap) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // The filter has to agree with the levels present: a mipmap filter on a texture with only level
  // 0 makes it incomplete, and sampling it would give black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  return id;
}

}  // namespace

// Can be called again on a target in use, for example to resize it, as the old objects are freed
// first. With `samples` at 0 the colour is a texture that shaders can read; above 0 it is a render
// buffer, which has to be resolved into another frame buffer before it can be sampled. On failure
// the target is back to its defaults, size included. Either way frame buffer 0 ends up bound.
bool MakeTarget(GpuTarget& t, int width, int height, int samples) {
  FreeTarget(t);
  t.width = width;
  t.height = height;
  // Recorded before anything is created, because FreeTarget uses it to tell whether `color` names
  // a render buffer or a texture.
  t.samples = samples;
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  if (samples > 0) {
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  } else {
    t.color = UploadRgba(width, height, nullptr, false, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  }
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  // Depth must have the same sample count as colour, or the frame buffer is incomplete.
  if (samples > 0) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    FreeTarget(t);
    return false;
  }
  return true;
}

void FreeTarget(GpuTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  if (t.color) {
    // Render buffers and textures have separate sets of names, so the same number passed to the
    // wrong delete call could free an unrelated object.
    if (t.samples > 0) {
      glDeleteRenderbuffers(1, &t.color);
    } else {
      glDeleteTextures(1, &t.color);
    }
  }
  t = GpuTarget{};
}

// ---------------------------------------------------------------- meshes

GlMeshCache::~GlMeshCache() {
  for (auto& [key, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
}

// The pointer stays good until the entry is erased by Sweep or the cache goes, since an
// unordered_map does not move its elements when it grows. A mesh with a new version is uploaded
// again into the same entry, so pointers handed out earlier see the new data.
const GpuMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto it = meshes_.find(mesh.get());
  // Same address, but is it the same mesh? A freed mesh's address can come back.
  if (it != meshes_.end() && it->second.source.lock() == mesh && it->second.version == mesh->version()) {
    return &it->second;
  }
  // The weak pointer is compared here as well, so a new mesh at the address of a refused one that
  // was freed is examined afresh.
  if (auto r = refused_.find(mesh.get()); r != refused_.end() && r->second.lock() == mesh) return nullptr;
  if (auto problem = mesh->Problem()) {
    Log::Error("Mesh cannot be drawn: " + *problem);
    refused_[mesh.get()] = mesh;
    return nullptr;
  }
  // Finds the old entry or makes an empty one. An existing entry keeps its GL names, and the
  // glBufferData calls below replace the contents.
  GpuMesh& g = meshes_[mesh.get()];
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  std::vector<Mesh> computed;  // a copy with normals, only when the mesh has none
  const Mesh* src = mesh.get();
  // The mesh is shared and const, so normals are worked out on a private copy. The vector is only
  // a holder that stays empty, and costs no mesh copy, in the usual case.
  if (src->normals.empty() && !src->vertices.empty()) {
    computed.push_back(*src);
    computed.back().RecalculateNormals();
    src = &computed.back();
  }
  std::vector<float> data;
  data.reserve(src->vertices.size() * 8);
  for (std::size_t i = 0; i < src->vertices.size(); ++i) {
    const Vector3& p = src->vertices[i];
    // Normals and texture coordinates may be fewer than the vertices; the rest get an upward
    // normal and (0, 0), so every vertex still fills its 8 floats.
    const Vector3 n = i < src->normals.size() ? src->normals[i] : vec3::up;
    const Vector2 uv = i < src->uv.size() ? src->uv[i] : Vector2{0, 0};
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The index buffer binding is part of the vertex array's state, so this must happen while g.vao
  // is bound. For the same reason the vertex array is unbound at the end: a later index buffer
  // bind would otherwise replace this one.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(src->triangles.size() * sizeof(std::uint32_t)),
               src->triangles.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // Only switches the per-copy attributes on. Their pointers are set by PointMeshInstances before
  // each draw, as the place in the instance buffer changes.
  EnableMeshInstanceAttributes();
  glBindVertexArray(0);
  g.indexCount = static_cast<int>(src->triangles.size());
  g.bounds = mesh->bounds();
  g.source = mesh;
  g.version = mesh->version();
  return &g;
}

// An expired source means no shared pointer to the mesh is left, so Get cannot be asked for it
// again. Refused meshes are dropped by the same rule, which keeps that map from growing for ever.
void GlMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(refused_, [](const auto& entry) { return entry.second.expired(); });
}

// ---------------------------------------------------------------- textures

GlTextureCache::GlTextureCache(Textures& textures) : textures_(textures) {
  // Sampling white multiplies by 1, so a material without a texture draws in its plain colour with
  // the same shader.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_.id = UploadRgba(1, 1, white, false, GL_REPEAT);
  constexpr int kDisc = 32;
  std::vector<std::uint8_t> disc(static_cast<std::size_t>(kDisc * kDisc * 4), 255);
  for (int y = 0; y < kDisc; ++y) {
    for (int x = 0; x < kDisc; ++x) {
      // Maps pixel centres to the range -1 to 1, so column 0 is at -0.96875. Alpha is the square
      // of one minus the distance from the middle: halfway out it is 0.25, stored as 64, and in
      // the corners, further than 1 away, the clamp makes it 0.
      float dx = (static_cast<float>(x) + 0.5f) / kDisc * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kDisc * 2 - 1;
      float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      disc[static_cast<std::size_t>((y * kDisc + x) * 4 + 3)] = static_cast<std::uint8_t>(std::lround(a * a * 255));
    }
  }
  softDisc_ = {UploadRgba(kDisc, kDisc, disc.data(), true, GL_CLAMP_TO_EDGE), kDisc, kDisc};
}

GlTextureCache::~GlTextureCache() {
  glDeleteTextures(1, &white_.id);
  glDeleteTextures(1, &softDisc_.id);
  for (auto& [id, t] : images_) {
    // A file that could not be read is stored as a copy of white_, whose texture is already
    // deleted above.
    if (t.id != white_.id) glDeleteTextures(1, &t.id);
  }
  for (auto& [id, t] : targets_) FreeTarget(t);
  if (!glyphPages_.empty()) glDeleteTextures(static_cast<GLsizei>(glyphPages_.size()), glyphPages_.data());
}

// An entry is reused while the texture's size stays the same, and a changed size builds the target
// again in the same entry, so the returned address holds.
const GpuTarget* GlTextureCache::Target(TextureHandle handle) {
  const TextureInfo* info = textures_.Info(handle);
  if (!info || !info->renderTarget) return nullptr;
  auto it = targets_.find(handle.id);
  if (it != targets_.end()) {
    if (it->second.valid() && it->second.width == info->width && it->second.height == info->height) return &it->second;
    // An entry without a frame buffer but with the current size is a remembered failure. Only a
    // change of size leads to another try.
    if (!it->second.valid() && it->second.width == info->width && it->second.height == info->height) return nullptr;
  }
  GpuTarget& t = targets_[handle.id];
  bindingChanged_ = true;
  if (!MakeTarget(t, info->width, info->height, 0)) {
    Log::Error("Render texture \"" + info->name + "\": no frame buffer of " + std::to_string(info->width) + " x " +
               std::to_string(info->height));
    t.width = info->width;  // remembered, so the failure is logged once
    t.height = info->height;
    return nullptr;
  }
  // A new render texture shows black until its camera first draws.
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return &t;
}

GpuTexture GlTextureCache::Get(TextureHandle handle) {
  const TextureInfo* info = textures_.Info(handle);
  if (!info) return white_;
  if (info->renderTarget) {
    const GpuTarget* t = Target(handle);
    return t ? GpuTexture{t->color, t->width, t->height} : white_;
  }
  if (auto it = images_.find(handle.id); it != images_.end()) return it->second;
  std::string error;
  std::optional<Picture> image = ReadPicture(info->file, error);
  GpuTexture t = white_;
  if (!image) {
    Log::Error("Texture \"" + info->name + "\": " + error + "; drawn white");
  } else {
    image->FlipRows();  // GL's first row is the bottom one
    bindingChanged_ = true;
    t = {UploadRgba(image->width, image->height, image->pixels.data(), true, GL_REPEAT), image->width, image->height};
  }
  images_.emplace(handle.id, t);
  return t;
}

GpuTexture GlTextureCache::Get(std::string_view name) {
  if (name.empty()) return white_;
  TextureHandle h = textures_.Find(name);
  // A name the registry does not know yet is loaded once; if that fails as well, the result is
  // white.
  if (!h.valid()) h = textures_.Load(name);
  return h.valid() ? Get(h) : white_;
}

// Texture `index` mirrors atlas page `index`, so the list is filled without gaps up to the page
// asked for. `index` must not be negative. Call it before drawing with the page, as new glyph rows
// reach the GPU only here.
unsigned GlTextureCache::GlyphPage(GlyphAtlas& atlas, int index) {
  while (static_cast<int>(glyphPages_.size()) <= index) {
    bindingChanged_ = true;
    const int made = static_cast<int>(glyphPages_.size());
    // The atlas outlives backends: a page filled while an earlier backend
    // drew had its rows marked uploaded there, so this one takes it whole.
    const std::uint8_t* held = made < atlas.pageCount() ? atlas.page(made).pixels.data() : nullptr;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Pages hold one byte per pixel, and GL's default expects rows to start at multiples of 4
    // bytes. Any page width not divisible by 4 would then come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.pageSize(), atlas.pageSize(), 0, GL_RED, GL_UNSIGNED_BYTE, held);
    // The whole page has just been sent, so the check for changed rows below need not send it
    // again.
    if (held) atlas.MarkUploaded(made);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage reads as white with that alpha, so glyphs draw with the same program as pictures.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glyphPages_.push_back(id);
  }
  const unsigned id = glyphPages_[static_cast<std::size_t>(index)];
  if (index < atlas.pageCount()) {
    const GlyphAtlas::Page& p = atlas.page(index);
    // dirtyMin is the first changed row and dirtyMax is one past the last; equal values mean
    // nothing is new. On a page 512 wide with rows 10 to 13 changed, the values are 10 and 14, the
    // offset is 5120 and 4 full rows are sent.
    if (p.dirtyMax > p.dirtyMin) {
      bindingChanged_ = true;
      glBindTexture(GL_TEXTURE_2D, id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const std::size_t offset = static_cast<std::size_t>(p.dirtyMin) * static_cast<std::size_t>(atlas.pageSize());
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, p.dirtyMin, atlas.pageSize(), p.dirtyMax - p.dirtyMin, GL_RED,
                      GL_UNSIGNED_BYTE, p.pixels.data() + offset);
      // Must come after the upload, which still reads the range of changed rows from `p`.
      atlas.MarkUploaded(index);
    }
  }
  return id;
}

}  // namespace eng::detail
