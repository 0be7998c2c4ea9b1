// A texture shown as it is, without a sprite: a render texture a camera
// draws into (the mini-map) or any loaded texture, with the part of it to
// show.
#pragma once

#include <string>

#include "engine/render/texture_handle.h"
#include "engine/ui/graphic.h"

namespace eng {

class RawImage : public Graphic {
 public:
  // A render texture's name or an image's resource path; `texture` wins when set.
  std::string textureName;
  TextureHandle texture;
  Vector4 uvRect{0, 0, 1, 1};  // x, y, width, height of the texture shown

  // The texture drawn (resolving textureName when no handle is set).
  TextureHandle shownTexture();
  void Populate(UiDrawContext& context) override;

 private:
  TextureHandle resolved_;
  std::string resolvedName_;
  bool triedFile_ = false;
};

}  // namespace eng
