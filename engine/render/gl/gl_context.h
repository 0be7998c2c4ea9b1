// The SDL window and its OpenGL 3.3 core context. Off-screen, SDL's
// off-screen video driver gives an EGL context on a pbuffer (Mesa's
// software renderer needs no display or GPU); with a display the window is
// a real one. Either way the frame is drawn into our own frame buffers and
// only copied to the window to be shown.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace eng::detail {

struct GlContextOptions {
  bool offscreen = false;
  int width = 1334;
  int height = 750;
  std::string title = "Duskfront";
  bool softwareMultisampling = false;  // see RenderOpenOptions
};

class GlContext {
 public:
  // Nothing, with `error` saying why, when there is no video driver or no
  // GL 3.3 core context to be had.
  static std::unique_ptr<GlContext> Create(const GlContextOptions& options, std::string& error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  void MakeCurrent();
  bool offscreen() const { return offscreen_; }
  // The window's size in pixels now (it may have been resized).
  void DrawableSize(int& width, int& height) const;
  // Copies the frame buffer `fbo` (of the given size) to the window and shows it.
  void Present(unsigned fbo, int width, int height);
  // Vertical sync for windows that follow the platform's pace.
  void SetVsync(bool on);
  const std::string& description() const { return description_; }
  // Whether the pixels are drawn by the processor (Mesa's llvmpipe, softpipe or swrast).
  bool software() const { return software_; }

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool ownsVideo_ = false;
  int vsync_ = -1;
  std::string description_;
  bool software_ = false;
};

}  // namespace eng::detail
