// The table of textures: image files found by resource path, and render
// textures that cameras draw into and raw images show. It hands out handles
// and remembers what each one is; pixels are the render backend's business.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/render/texture_handle.h"

namespace eng {

struct TextureInfo {
  std::string name;             // normalised resource path, or the render texture's name
  std::filesystem::path file;   // the image file; empty for render textures
  int width = 0;                // render textures only; 0 until the backend reads a file
  int height = 0;
  bool renderTarget = false;
};

class Textures : public EngineModule {
 public:
  // Image files are looked for with these extensions, in order.
  static constexpr std::string_view kImageExtensions[] = {".png", ".jpg", ".jpeg", ".tga"};

  explicit Textures(Engine& engine);

  // The texture of an image resource ("Textures/UI/Fire"), loaded once. A
  // render texture of that name wins. A refused path or a missing file gives
  // an invalid handle with one logged error per path.
  TextureHandle Load(std::string_view path);
  // A new render texture; a name that is already taken gives the existing one
  // when the size agrees, else a logged error and an invalid handle.
  TextureHandle CreateRenderTexture(std::string_view name, int width, int height);
  // What `name` is known as already (render texture or loaded image), without loading.
  TextureHandle Find(std::string_view name) const;
  // Nullptr for an invalid or unknown handle.
  const TextureInfo* Info(TextureHandle handle) const;

 private:
  std::vector<TextureInfo> infos_;  // index = id - 1
  std::map<std::string, TextureHandle, std::less<>> byName_;
  std::map<std::string, bool, std::less<>> missing_;  // paths already reported
};

}  // namespace eng
