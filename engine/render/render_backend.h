// What the render module draws with. The null backend is the default: it
// draws nothing and the module gathers nothing for it, so headless runs and
// tests pay nothing for rendering. The GL backend (gl/gl_backend.h) draws
// with OpenGL 3.3 core, in a window or off-screen.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/picture.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_stats.h"
#include "engine/render/texture_handle.h"

namespace eng::detail {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual std::string_view name() const = 0;
  virtual bool drawsPixels() const = 0;
  virtual void Draw(const RenderFrame& frame, RenderStats& stats) = 0;
  // The latest frame's pixels (the screen, or a render texture); nothing
  // before the first frame.
  virtual std::optional<Picture> ReadPixels(TextureHandle target) = 0;
  // The frame-rate cap, after the frame is shown.
  virtual void Pace(int /*framesPerSecond*/) {}
};

class NullRenderBackend final : public RenderBackend {
 public:
  std::string_view name() const override { return "null"; }
  bool drawsPixels() const override { return false; }
  void Draw(const RenderFrame&, RenderStats&) override {}
  std::optional<Picture> ReadPixels(TextureHandle) override { return std::nullopt; }
};

}  // namespace eng::detail
