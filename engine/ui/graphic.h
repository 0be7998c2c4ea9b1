// The base of every widget that draws: a colour (with alpha), whether it is a
// hit target for pointers, and how it fills the canvas's draw list. A
// graphic draws and takes hits only while it is active and enabled; its
// place in the hierarchy sets the order (later siblings on top).
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/render/texture_handle.h"
#include "engine/render/ui_draw_list.h"

namespace eng {

class FontLibrary;
class RectTransform;
class Textures;

// What a graphic needs while it adds itself to a draw list.
class UiDrawContext {
 public:
  UiDrawContext(UiDrawList& list, FontLibrary& fonts, Textures& textures, const RectTransform& rect,
                float alpha, bool clipped, const Rect& clip, float scaleFactor);

  FontLibrary& fonts() const { return fonts_; }
  Textures& textures() const { return textures_; }
  const RectTransform& rect() const { return rect_; }
  // Canvas units to screen pixels (glyph rasterisation sizes follow it).
  float scaleFactor() const { return scaleFactor_; }
  // The colour with the canvas groups' alpha applied.
  Color Final(const Color& color) const { return {color.r, color.g, color.b, color.a * alpha_}; }

  // Quads given in the graphic's own space (see UiQuad for the corner order).
  void AddQuads(const UiQuad* quads, std::size_t count, TextureHandle texture, const Color& color);
  // Starts a run of glyphs of one font, size and colour; AddGlyph fills it.
  void BeginGlyphs(FontId font, int pixelSize, bool syntheticBold, const Color& color);
  void AddGlyph(std::uint32_t glyphIndex, const Vector2& min, const Vector2& max);

 private:
  UiDrawCommand& NewCommand(UiDrawKind kind);

  UiDrawList& list_;
  FontLibrary& fonts_;
  Textures& textures_;
  const RectTransform& rect_;
  float alpha_;
  bool clipped_;
  Rect clip_;
  float scaleFactor_;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void Awake() override;
  RectTransform& rectTransform() const;

  // The colour a control's state gives it (hover, press, disabled), on top of `color`.
  Color stateTint() const { return stateTint_; }
  void SetStateTint(const Color& tint) { stateTint_ = tint; }
  Color drawColor() const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, color.a * stateTint_.a};
  }

  // Adds the graphic's drawing. Called by the UI system for each draw list.
  virtual void Populate(UiDrawContext& context) = 0;

 private:
  Color stateTint_ = Color::White();
};

// A plain rectangle of `rect` with the whole texture over it.
UiQuad RectQuad(const Rect& rect, const Rect& uv = Rect{0, 0, 1, 1});

}  // namespace eng
