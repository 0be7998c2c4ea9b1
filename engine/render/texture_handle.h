// A texture as the engine's bookkeeping knows it: an id handed out by the
// Textures module. The render backend uploads the pixels behind an id when it
// first draws it; everything before that (widgets, cameras, tests) only
// passes ids around.
#pragma once

#include <cstdint>

namespace eng {

struct TextureHandle {
  std::uint32_t id = 0;  // 0 is "no texture": widgets draw it as plain white

  bool valid() const { return id != 0; }
  friend bool operator==(TextureHandle, TextureHandle) = default;
};

}  // namespace eng
