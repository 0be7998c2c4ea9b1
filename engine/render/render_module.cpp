/*
 * Owns the backend and drives it. Open swaps the null backend for the OpenGL one and Close swaps
 * it back; in between, OnRender draws once per engine frame through DrawNow, which gathers the
 * scene, adds the UI lists and hands both to the backend. ReadPixels and CaptureScreenshot take
 * their pictures from that same backend. There is a backend at all times, so calls go to it
 * without a null check.
 */
#include "engine/render/render_module.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"
#include "engine/render/textures.h"
#include "engine/render/ui_draw_source.h"
#include "engine/text/font_library.h"

namespace eng {

RenderModule::RenderModule(Engine& engine)
    : EngineModule(engine), backend_(std::make_unique<detail::NullRenderBackend>()) {}


// Defined here because the header only forward-declares RenderBackend, and the unique_ptr needs
// the full type to delete it.
RenderModule::~RenderModule() = default;

bool RenderModule::Open(const RenderOpenOptions& options) {
  // The old backend goes before the new one is made, so a failed reopen ends on the null backend,
  // not the earlier one.
  Close();
  // Made now rather than in the middle of a frame's render phase.
  engine().Module<Textures>();
  engine().Module<FontLibrary>();
  engine().Module<RenderAssets>();
  Device& device = engine().device();
  detail::GlContextOptions gl;
  gl.offscreen = options.output == RenderOutput::Offscreen;
  gl.width = options.width > 0 ? options.width : device.screenWidth();
  gl.height = options.height > 0 ? options.height : device.screenHeight();
  gl.title = options.title;
  gl.softwareMultisampling = options.softwareMultisampling;
  std::string error;
  auto backend = detail::GlBackend::Create(engine(), atlas_, gl, error);
  if (!backend) {
    Log::Error("Render: cannot draw (" + error + "); running without pictures");
    return false;
  }
  // Starts from the requested size; DrawableSize may replace it with what is really drawn, and the
  // device is told that.
  int w = gl.width, h = gl.height;
  backend->DrawableSize(w, h);
  if (w > 0 && h > 0) device.SetScreenSize(w, h);
  Log::Info("Render: " + std::string(gl.offscreen ? "off-screen" : "window") + " " + std::to_string(w) + " x " +
            std::to_string(h) + " (" + backend->description() + ")");
  backend_ = std::move(backend);
  stats_ = RenderStats{};
  return true;
}

void RenderModule::Close() {
  backend_ = std::make_unique<detail::NullRenderBackend>();
  stats_ = RenderStats{};
}

bool RenderModule::drawing() const { return backend_->drawsPixels(); }

std::string_view RenderModule::backendName() const { return backend_->name(); }

const QualityLevel& RenderModule::quality() const { return QualityLevelFor(engine().device().qualityLevel()); }

void RenderModule::DrawNow() {
  if (!backend_->drawsPixels()) return;
  // DrawableSize belongs to GlBackend, not to the RenderBackend interface. The check comes before
  // GatherFrame, which copies the screen size into the frame.
  if (auto* gl = dynamic_cast<detail::GlBackend*>(backend_.get())) {
    // A window the player resized draws at its new size from this frame on.
    int w = 0, h = 0;
    gl->DrawableSize(w, h);
    Device& device = engine().device();
    if (w > 0 && h > 0 && (w != device.screenWidth() || h != device.screenHeight())) device.SetScreenSize(w, h);
  }
  detail::RenderFrame frame = detail::GatherFrame(engine(), settings_, quality());
  // Canvases register with the UI system as they wake; no UI system, no canvases.
  if (UiDrawSource* ui = engine().FindModuleImplementing<UiDrawSource>()) frame.ui = &ui->BuildDrawLists();
  // The other counters describe a single frame and start from zero; the frame count runs on until
  // Open or Close resets it.
  const std::uint64_t frames = stats_.frames;
  stats_ = RenderStats{};
  stats_.frames = frames;
  backend_->Draw(frame, stats_);
}

void RenderModule::OnRender() {
  if (!backend_->drawsPixels()) return;
  // A module made during the render phase (a renderer's first material
  // load makes the asset module) re-sorts the engine's module list, which
  // can bring this module round a second time in the same frame.
  const std::uint64_t frame = static_cast<std::uint64_t>(engine().time().frameCount);
  // Only this path is limited to once per frame; a direct DrawNow call draws again.
  if (frame == renderedFrame_) return;
  renderedFrame_ = frame;
  DrawNow();
  backend_->Pace(engine().device().targetFrameRate());
}

std::optional<Picture> RenderModule::ReadPixels(TextureHandle target) { return backend_->ReadPixels(target); }

bool RenderModule::CaptureScreenshot(const std::filesystem::path& file) {
  // True when a backend is opened just for this picture, which then has to be closed again.
  const bool borrowed = !backend_->drawsPixels();
  if (borrowed && !Open({RenderOutput::Offscreen, 0, 0, "Duskfront"})) {
    Log::Error("Screenshot: nothing can draw, " + file.string() + " not written");
    return false;
  }
  // An open backend that has already drawn is read as it is, without drawing again.
  if (borrowed || stats_.frames == 0) DrawNow();
  // The pixels must be read before Close, which destroys the backend that holds them.
  std::optional<Picture> image = ReadPixels();
  if (borrowed) Close();
  if (!image) {
    Log::Error("Screenshot: no frame to write to " + file.string());
    return false;
  }
  std::string error;
  if (!WritePng(file, *image, error)) {
    Log::Error("Screenshot: " + error);
    return false;
  }
  Log::Info("Screenshot: " + file.string() + " (" + std::to_string(image->width) + " x " +
            std::to_string(image->height) + ")");
  return true;
}

RenderModule& Render() { return Engine::Current().Module<RenderModule>(); }

}  // namespace eng
