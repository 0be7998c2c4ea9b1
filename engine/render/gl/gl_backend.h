// The OpenGL 3.3 backend. Each frame: the cameras draw in order (render
// textures first) into their targets; the screen's cameras draw into the
// scene buffer (multisampled and/or smaller as the quality level asks),
// which is then resolved into the full-size frame buffer; the UI draws on
// top at full size; the window is shown a copy. Screenshots read the
// full-size frame buffer, so a window and an off-screen run give the same
// pixels.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame_pacer.h"
#include "engine/render/gl/gl_context.h"
#include "engine/render/gl/gl_mesh_instances.h"
#include "engine/render/gl/gl_programs.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/render_backend.h"

namespace eng {
class Engine;
class GlyphAtlas;
class Material;
class Renderer;
class TextMesh;
struct UiDrawList;
}  // namespace eng

namespace eng::detail {

// A vertex of geometry made each frame.
struct DynamicVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
};

inline DynamicVertex Vertex(const Vector3& p, Vector2 uv, const Color& c) {
  return {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
}

// Two triangles over four corners (bottom-left, top-left, top-right,
// bottom-right), the order of the UI's quads and glyphs too.
inline void AddQuad(std::vector<DynamicVertex>& out, const std::array<DynamicVertex, 4>& q) {
  for (int i : {0, 1, 2, 2, 3, 0}) out.push_back(q[static_cast<std::size_t>(i)]);
}

class GlBackend final : public RenderBackend {
 public:
  static std::unique_ptr<GlBackend> Create(Engine& engine, GlyphAtlas& atlas, const GlContextOptions& options,
                                           std::string& error);
  ~GlBackend() override;

  std::string_view name() const override { return "opengl"; }
  bool drawsPixels() const override { return true; }
  void Draw(const RenderFrame& frame, RenderStats& stats) override;
  std::optional<Picture> ReadPixels(TextureHandle target) override;
  void Pace(int framesPerSecond) override;
  const std::string& description() const { return context_->description(); }
  void DrawableSize(int& width, int& height) const { context_->DrawableSize(width, height); }

 private:
  GlBackend(Engine& engine, GlyphAtlas& atlas, std::unique_ptr<GlContext> context);

  // One transparent thing of a camera pass, drawn far to near.
  struct Blended {
    int sortingOrder = 0;
    float distance = 0;
    const Material* material = nullptr;
    // A mesh (key.mesh), drawn as copy `instance` of the pass's instances_,
    // or else a range of the pass's dynamic vertices.
    MeshBatchKey key;
    std::size_t instance = 0;
    MeshInstance values{};
    std::size_t first = 0, count = 0;
    unsigned texture = 0;
    int glyphPage = -1;  // 3D text: the atlas page, uploaded just before it draws
  };

  bool EnsureScreenBuffers(int width, int height, const QualityLevel& quality);
  void DrawCamera(const RenderFrame& frame, const CameraPass& pass, RenderStats& stats);
  void SetCameraUniforms(const RenderFrame& frame, const CameraPass& pass, const Matrix4& viewProjection);
  // Copies `first` to `first + count` of instances_, uploaded already, in one call.
  void DrawMeshes(const MeshBatchKey& key, std::size_t first, std::size_t count, RenderStats& stats);
  // Orders the blended things far to near (after sorting order) and appends
  // the values of the meshes among them to instances_ in that order.
  std::vector<Blended*> OrderBlended(std::vector<Blended>& blended);
  void DrawBlended(const std::vector<Blended*>& items, const RenderFrame& frame, RenderStats& stats);
  // Geometry made each frame, appended to dynamic_ for the camera at `eye`.
  void AddDynamic(Renderer& renderer, const CameraPass& pass, std::vector<Blended>& out, RenderStats& stats);
  void AddText(TextMesh& text, float distance, std::vector<Blended>& out);
  void UploadDynamic();
  void DrawUi(const RenderFrame& frame, RenderStats& stats);
  void DrawUiList(const UiDrawList& list, const Matrix4& matrix, RenderStats& stats);
  unsigned MaterialTexture(const Material& material, unsigned fallback);
  // Binds to unit 0 unless it is bound already (see state_).
  void BindTexture(unsigned texture);

  // What the draws of a pass last set, so that repeats are skipped.
  struct DrawState {
    unsigned texture = 0, vao = 0, frontFace = 0x0901;  // GL_CCW
  };
  DrawState state_;

  Engine& engine_;
  GlyphAtlas& atlas_;
  std::unique_ptr<GlContext> context_;  // first: destroyed last, after every GL object
  GlPrograms programs_;
  std::unique_ptr<GlMeshCache> meshes_;
  std::unique_ptr<GlTextureCache> textures_;
  unsigned dynamicVao_ = 0, dynamicVbo_ = 0;
  std::vector<DynamicVertex> dynamic_;
  unsigned instanceVbo_ = 0;
  std::vector<MeshInstance> instances_;  // a camera pass's mesh copies, in the order they draw

  GpuTarget present_;  // full size: what screenshots read and the window shows
  GpuTarget scene_;    // the screen cameras' buffer, when it differs from present_
  GpuTarget resolve_;  // multisampled and smaller: the resolved scene before it is scaled up
  int sceneWidth_ = 0, sceneHeight_ = 0;
  struct BufferKey {
    int width = 0, height = 0, samples = 0, sceneWidth = 0, sceneHeight = 0;
    friend bool operator==(const BufferKey&, const BufferKey&) = default;
  };
  BufferKey bufferKey_;  // what the buffers were made for
  int maxSamples_ = 0;
  bool drewFrame_ = false;
  FramePacer pacer_;
};

}  // namespace eng::detail
