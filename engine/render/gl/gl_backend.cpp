/*
 * Runs a frame of the OpenGL renderer from clearing the buffers to showing the result, with
 * helpers for the camera and UI passes. Draw fits the screen buffers to the frame's size and
 * quality level, draws the cameras, copies the scene buffer, if there is one, into present_, then
 * lays the UI on top and presents. ReadPixels gives nothing until Draw has finished a frame. Draw,
 * ReadPixels and the destructor make context_ current before they touch its objects.
 */
#include "engine/render/gl/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/material.h"
#include "engine/render/textures.h"

namespace eng::detail {

// Failure gives nullptr, with the reason left in `error`. When the programs do not build the
// backend already exists, so its destructor frees what was made while the context is still alive.
std::unique_ptr<GlBackend> GlBackend::Create(Engine& engine, GlyphAtlas& atlas, const GlContextOptions& options,
                                             std::string& error) {
  std::unique_ptr<GlContext> context = GlContext::Create(options, error);
  if (!context) return nullptr;
  std::unique_ptr<GlBackend> backend(new GlBackend(engine, atlas, std::move(context)));
  if (!BuildPrograms(backend->programs_, error)) return nullptr;
  if (backend->context_->software() && !options.softwareMultisampling && backend->maxSamples_ > 0) {
    // Mesa's software rasterisers multisample at 4x only, which more than
    // doubles the work of a drawn frame: every level draws without instead.
    Log::Info("Render: software renderer; quality levels draw without multisampling");
    // EnsureScreenBuffers takes the lower of the level's samples and this cap, so a level asking
    // for 4 gets min(4, 0) = 0.
    backend->maxSamples_ = 0;
  }
  return backend;
}

GlBackend::GlBackend(Engine& engine, GlyphAtlas& atlas, std::unique_ptr<GlContext> context)
    : engine_(engine), atlas_(atlas), context_(std::move(context)) {
  meshes_ = std::make_unique<GlMeshCache>();
  textures_ = std::make_unique<GlTextureCache>(engine.Module<Textures>());
  glGenVertexArrays(1, &dynamicVao_);
  glGenBuffers(1, &dynamicVbo_);
  // The vertex array records the buffer bound at each glVertexAttribPointer call, so both binds
  // must come before the attribute setup.
  glBindVertexArray(dynamicVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  const GLsizei stride = sizeof(DynamicVertex);
  glEnableVertexAttribArray(0);
  // Nine floats make a 36-byte stride: position at byte 0, texture coordinates at 12, colour at
  // 20.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, r)));
  glBindVertexArray(0);
  glGenBuffers(1, &instanceVbo_);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
}

GlBackend::~GlBackend() {
  context_->MakeCurrent();
  FreeTarget(present_);
  FreeTarget(scene_);
  FreeTarget(resolve_);
  if (dynamicVbo_) glDeleteBuffers(1, &dynamicVbo_);
  if (dynamicVao_) glDeleteVertexArrays(1, &dynamicVao_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  textures_.reset();
  meshes_.reset();
  DeletePrograms(programs_);
}

// Remakes the buffers when the size, sample count or scaled size changes. False means there is no
// full-size buffer to draw into.
bool GlBackend::EnsureScreenBuffers(int width, int height, const QualityLevel& quality) {
  const int samples = std::min(quality.msaaSamples, maxSamples_);
  const float scale = std::clamp(quality.resolutionScale, 0.1f, 1.0f);
  // At 1334 x 750 and scale 0.5 the scene is 667 x 375; the lower bound of 1 keeps a tiny window
  // from asking for an empty buffer.
  const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  const BufferKey key{width, height, samples, sw, sh};
  if (present_.valid() && key == bufferKey_) return true;
  // Stored before anything is made, so a scene buffer that could not be had is not tried again,
  // nor warned about, until the key changes.
  bufferKey_ = key;
  // Draw takes a valid scene_ or resolve_ as the sign to use it, so neither may linger when the
  // new settings do not need it.
  FreeTarget(scene_);
  FreeTarget(resolve_);
  if (!MakeTarget(present_, width, height, 0)) return false;
  sceneWidth_ = sw;
  sceneHeight_ = sh;
  const bool separate = samples > 0 || sw != width || sh != height;
  if (separate && !MakeTarget(scene_, sw, sh, samples)) {
    // Drawing without multisampling or scaling still gives a picture.
    Log::Warning("Render: no " + std::to_string(samples) + "x multisampled buffer; drawing without");
    sceneWidth_ = width;
    sceneHeight_ = height;
  }
  if (scene_.valid() && samples > 0 && (sw != width || sh != height)) MakeTarget(resolve_, sw, sh, 0);
  return true;
}

void GlBackend::Draw(const RenderFrame& frame, RenderStats& stats) {
  context_->MakeCurrent();
  atlas_.BeginFrame();
  const int width = std::max(1, frame.screenWidth), height = std::max(1, frame.screenHeight);
  if (!EnsureScreenBuffers(width, height, frame.quality)) {
    if (!drewFrame_) Log::Error("Render: no frame buffer of " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  // The scissor and the write masks limit glClear too, so settings left by earlier draws are
  // undone before clearing.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glBindFramebuffer(GL_FRAMEBUFFER, present_.fbo);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (scene_.valid()) {
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  for (const CameraPass& pass : frame.cameras) DrawCamera(frame, pass, stats);

  if (scene_.valid()) {
    // Multisampled buffers resolve only at their own size: resolve, then scale.
    const GpuTarget& from = resolve_.valid() ? resolve_ : scene_;
    if (resolve_.valid()) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo);
      glBlitFramebuffer(0, 0, scene_.width, scene_.height, 0, 0, resolve_.width, resolve_.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, present_.fbo);
    // A multisampled scene at full size has no resolve_: the blit below resolves it directly,
    // which the equal sizes allow.
    const bool sameSize = from.width == width && from.height == height;
    glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
  }

  DrawUi(frame, stats);

  context_->Present(present_.fbo, width, height);
  meshes_->Sweep();
  drewFrame_ = true;
  ++stats.frames;
}

void GlBackend::Pace(int framesPerSecond) {
  // Windows that follow the platform's pace wait for the display instead.
  context_->SetVsync(framesPerSecond <= 0 && !context_->offscreen());
  // At 50 frames a second the budget is 20 ms: a frame shown 12 ms after it was due to start gives
  // an 8 ms wait.
  auto wait = pacer_.WaitAfterFrame(FramePacer::Clock::now(), framesPerSecond);
  if (wait > FramePacer::Clock::duration::zero()) std::this_thread::sleep_for(wait);
}

std::optional<Picture> GlBackend::ReadPixels(TextureHandle target) {
  if (!drewFrame_) return std::nullopt;
  context_->MakeCurrent();
  const GpuTarget* t = &present_;
  if (target.valid()) {
    t = textures_->Target(target);
    if (!t) return std::nullopt;
  }
  Picture image;
  image.width = t->width;
  image.height = t->height;
  image.pixels.resize(static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t->fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL hands back the bottom row first.
  image.FlipRows();
  return image;
}

// Sends the whole of dynamic_, so it must run after the geometry is gathered and before the draws
// that use it.
void GlBackend::UploadDynamic() {
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo_);
  // A new store each time: the driver need not wait for the previous draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamic_.size() * sizeof(DynamicVertex)),
               dynamic_.empty() ? nullptr : dynamic_.data(), GL_STREAM_DRAW);
}

void GlBackend::BindTexture(unsigned texture) {
  // A binding change reported by the texture cache makes the remembered id stale; 0 matches no
  // real texture, so the bind below goes ahead.
  if (textures_->TakeBindingChanged()) state_.texture = 0;
  if (texture == state_.texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  state_.texture = texture;
}

// A texture handle wins over a name, and the fallback serves a material that has neither.
unsigned GlBackend::MaterialTexture(const Material& material, unsigned fallback) {
  if (material.mainTexture.valid()) return textures_->Get(material.mainTexture).id;
  if (!material.mainTextureName.empty()) return textures_->Get(material.mainTextureName).id;
  return fallback;
}

}  // namespace eng::detail
