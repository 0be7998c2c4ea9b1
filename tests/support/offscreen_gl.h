// Off-screen OpenGL for the render tests. SDL is told to use its off-screen
// driver before video starts, so no display is needed; Mesa's software
// renderer needs no GPU. A machine that has neither EGL nor a software
// renderer skips these tests with a message instead of failing them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <dlfcn.h>

#include "engine/render/render_module.h"

namespace testsupport {

// Sets an environment variable for the life of the object (nothing to
// unset: the old value, or its absence, comes back).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Mesa's driver is unloaded when the last GL context goes, taking the
// names of its own start-up allocations with it; LeakSanitizer then reports
// them from "<unknown module>", where no suppression can name them. Holding
// a reference keeps the driver mapped for the test program's life, so that
// memory stays reachable and no leak is reported at all.
inline void KeepGraphicsDriverLoaded() {
  for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libgallium_dri.so", "swrast_dri.so"}) {
    ::dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  }
  // The software driver lives outside the library path on Debian.
  ::dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
}

// Opens the render module off-screen at a small size; false when this
// machine cannot (the test then skips).
inline bool OpenOffscreen(eng::RenderModule& render, int width, int height) {
  KeepGraphicsDriverLoaded();
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  return render.Open({eng::RenderOutput::Offscreen, width, height, "test"});
}

}  // namespace testsupport

// In a test body: opens off-screen or skips the test with the reason.
#define OPEN_OFFSCREEN_OR_SKIP(render, width, height)                                            \
  do {                                                                                           \
    if (!testsupport::OpenOffscreen((render), (width), (height))) {                              \
      GTEST_SKIP() << "no off-screen OpenGL 3.3 here (EGL with a software renderer is needed)";  \
    }                                                                                            \
  } while (false)
