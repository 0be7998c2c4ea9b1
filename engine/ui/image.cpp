/*
 * Draws its texture as one quad or as the quads of a partial fill, tinted by drawColor; a sprite
 * path is looked up only when texture() is called.
 */
#include "engine/ui/image.h"

#include "engine/core/engine.h"
#include "engine/render/textures.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Image::SetSprite(std::string path) {
  sprite = std::move(path);
  fromCode_ = false;
}

void Image::SetSprite(TextureHandle texture) {
  texture_ = texture;
  fromCode_ = true;
  sprite.clear();
}

TextureHandle Image::texture() {
  if (fromCode_) return texture_;
  if (sprite != resolved_) {
    // Resolved once per change of the path, so a missing file is logged once.
    resolved_ = sprite;
    texture_ = sprite.empty() ? TextureHandle{} : engine().Module<Textures>().Load(sprite);
  }
  return texture_;
}

void Image::Populate(UiDrawContext& context) {
  const Rect r = context.rect().rect();
  const TextureHandle tex = texture();
  if (type == ImageType::Filled) {
    // The field is public and can bypass SetFillAmount, so it is clamped here too. At 0 there are
    // no quads, and AddQuads then adds no command.
    std::vector<UiQuad> quads = FillQuads(r, Rect{0, 0, 1, 1}, fillMethod, fillOrigin, Clamp01(fillAmount), fillClockwise);
    context.AddQuads(quads.data(), quads.size(), tex, drawColor());
    return;
  }
  UiQuad q = RectQuad(r);
  context.AddQuads(&q, 1, tex, drawColor());
}

}  // namespace eng
