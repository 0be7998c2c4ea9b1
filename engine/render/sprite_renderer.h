// A picture standing in the world: the sprite's texture on a quad in the
// object's xy plane, centred on it, `pixelsPerUnit` texture pixels to a
// world unit, tinted by `color` and alpha-blended. It takes no lights.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_handle.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  std::string sprite;  // an image resource; `texture` wins when set
  TextureHandle texture;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  float pixelsPerUnit = 100;

  std::string_view defaultShader() const override { return "Transparent"; }
};

}  // namespace eng
