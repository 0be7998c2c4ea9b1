// The render module: the renderer of an engine. It starts on the null
// backend, which draws nothing and costs nothing (headless runs and
// tests); Open attaches the OpenGL backend, in a window or off-screen.
// Each frame's render phase then gathers the active scene (cameras,
// lights, renderers), asks the UI system for its draw lists and draws.
//
// Screenshots: CaptureScreenshot writes the latest frame as a PNG. On the
// null backend it opens an off-screen backend for that one picture, draws
// the scene as it stands and closes it again, so a headless run can still
// take a screenshot of its last frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/engine_module.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/picture.h"
#include "engine/render/quality_levels.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_stats.h"
#include "engine/render/texture_handle.h"

namespace eng {

namespace detail {
class RenderBackend;
}

enum class RenderOutput {
  Window,     // a window (SDL falls back to off-screen by itself when there is no display)
  Offscreen,  // no window, no display: EGL on Mesa's software renderer
};

struct RenderOpenOptions {
  RenderOutput output = RenderOutput::Window;
  int width = 0;   // 0: the device's screen size
  int height = 0;
  std::string title = "Duskfront";
  // A software renderer (no GPU) draws every quality level without
  // multisampling, which would more than double its work; true
  // multisamples there too.
  bool softwareMultisampling = false;
};

class RenderModule final : public EngineModule {
 public:
  explicit RenderModule(Engine& engine);
  ~RenderModule() override;

  // Last in the render phase: after audio (400) and anything else that draws nothing.
  int order() const override { return 1000; }

  // Attaches the OpenGL backend and sets the device's screen size to what
  // it draws. False (with the reason logged) when there is no video driver
  // or no OpenGL 3.3; the module then stays on the null backend and the
  // game runs on. Opening while open reopens.
  bool Open(const RenderOpenOptions& options = {});
  // Back to the null backend.
  void Close();
  bool drawing() const;
  std::string_view backendName() const;

  // Ambient light and fog; kept on any backend.
  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }
  // The level in use: the device's quality level, clamped into the table.
  const QualityLevel& quality() const;

  GlyphAtlas& glyphAtlas() { return atlas_; }
  const RenderStats& stats() const { return stats_; }

  // Draws the scene as it stands (the render phase does this every frame).
  void DrawNow();
  // The latest frame's pixels: the screen, or a render texture a camera
  // drew into. Nothing on the null backend or before the first frame.
  std::optional<Picture> ReadPixels(TextureHandle target = {});
  // Writes the latest frame (see above for the null backend) as a PNG.
  // False, logged, when nothing can be drawn or the file cannot be written.
  bool CaptureScreenshot(const std::filesystem::path& file);

  void OnRender() override;

 private:
  RenderSettings settings_;
  GlyphAtlas atlas_;
  RenderStats stats_;
  std::unique_ptr<detail::RenderBackend> backend_;
  std::uint64_t renderedFrame_ = 0;  // frameCount of the latest frame the render phase drew
};

// The current engine's render module.
RenderModule& Render();

}  // namespace eng
