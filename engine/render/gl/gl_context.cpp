#include "engine/render/gl/gl_context.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <string_view>

namespace eng::detail {

std::unique_ptr<GlContext> GlContext::Create(const GlContextOptions& options, std::string& error) {
  std::unique_ptr<GlContext> ctx(new GlContext());
  ctx->offscreen_ = options.offscreen;
  const bool videoWasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  // Off-screen asks for SDL's off-screen driver unless the environment
  // names a driver; the hint only matters to the first start of video.
  if (options.offscreen && !videoWasUp && !SDL_getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started != 0) {
    error = std::string("no video driver (") + SDL_GetError() + ")";
    return nullptr;
  }
  ctx->ownsVideo_ = true;
  // With no display SDL falls back to its off-screen driver by itself; nobody would see the window then.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "offscreen") {
    ctx->offscreen_ = true;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // we draw into our own frame buffers
  Uint32 flags = SDL_WINDOW_OPENGL | (ctx->offscreen_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  ctx->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
  if (!ctx->window_) {
    error = std::string("no window (") + SDL_GetError() + ")";
    return nullptr;
  }
  ctx->context_ = SDL_GL_CreateContext(ctx->window_);
  if (!ctx->context_) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_GL_MakeCurrent(ctx->window_, ctx->context_);
  if (epoxy_gl_version() < 33) {
    error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
            " is older than 3.3";
    return nullptr;
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  ctx->description_ = std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?") + ", OpenGL " +
                      (version ? version : "?") + ", " + (renderer ? renderer : "?");
  const std::string name = renderer ? renderer : "";
  ctx->software_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                   name.find("swrast") != std::string::npos;
  return ctx;
}

GlContext::~GlContext() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::MakeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void GlContext::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GlContext::SetVsync(bool on) {
  const int want = on ? 1 : 0;
  if (vsync_ == want) return;
  vsync_ = want;
  SDL_GL_SetSwapInterval(want);
}

void GlContext::Present(unsigned fbo, int width, int height) {
  // Nobody sees an off-screen window: the frame stays in our frame buffer
  // for screenshots and the copy is saved. Finishing the frame here keeps
  // frames from piling up in the driver's queue (and timings honest).
  if (offscreen_) {
    glFinish();
    return;
  }
  int w = 0, h = 0;
  DrawableSize(w, h);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window_);
}

}  // namespace eng::detail
