#include "engine/ui/raw_image.h"

#include "engine/core/engine.h"
#include "engine/render/textures.h"
#include "engine/ui/rect_transform.h"

namespace eng {

TextureHandle RawImage::shownTexture() {
  if (texture.valid()) return texture;
  if (textureName != resolvedName_) {
    resolvedName_ = textureName;
    resolved_ = {};
    triedFile_ = false;
  }
  if (!resolved_.valid() && !textureName.empty()) {
    Textures& textures = engine().Module<Textures>();
    // A render texture may be made after the image first draws (its camera
    // wakes later), so the name is looked up until it is there; a file is
    // tried once, and a miss is logged once.
    resolved_ = textures.Find(textureName);
    if (!resolved_.valid() && !triedFile_) {
      triedFile_ = true;
      resolved_ = textures.Load(textureName);
    }
  }
  return resolved_;
}

void RawImage::Populate(UiDrawContext& context) {
  UiQuad q = RectQuad(context.rect().rect(), Rect{uvRect.x, uvRect.y, uvRect.z, uvRect.w});
  context.AddQuads(&q, 1, shownTexture(), drawColor());
}

}  // namespace eng
