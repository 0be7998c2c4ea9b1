// A picture: a sprite (by resource path, or a texture handle set from code)
// tinted by the colour, drawn whole or filled part-way (cool-down rings,
// bars). With no sprite it is a plain rectangle of its colour.
#pragma once

#include <string>

#include "engine/render/texture_handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"

namespace eng {

// Sliced and tiled pictures are not made: content that asks for them draws simple.
enum class ImageType { Simple = 0, Filled = 3 };

class Image : public Graphic {
 public:
  std::string sprite;  // resource path; loaded when first drawn
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = kRadialBottom;
  float fillAmount = 1;  // 0 to 1
  bool fillClockwise = true;

  void SetSprite(std::string path);
  void SetSprite(TextureHandle texture);
  // The texture drawn: the one set, else the sprite's (invalid for none or a missing file).
  TextureHandle texture();
  void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

  void Populate(UiDrawContext& context) override;

 private:
  TextureHandle texture_;
  bool fromCode_ = false;
  std::string resolved_;  // the sprite path texture_ was resolved from
};

}  // namespace eng
