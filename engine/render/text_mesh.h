// Text standing in the world (damage numbers, name plates): laid out like
// widget text (rich-text tags, CJK line breaks on "\n" only), in the
// object's xy plane, readable from in front of it (a camera looking along
// +z at it), alpha-blended and unlit. `characterSize` is the height of an
// em in world units; `fontSize` only sets how finely the glyphs are drawn.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace eng {

enum class TextMeshAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Renderer {
 public:
  std::string text;
  std::string font;  // a font resource; empty: the default (Noto Sans CJK)
  int fontSize = 32;
  float characterSize = 1;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::MiddleCenter;  // the point of the text block at the object's origin
  TextMeshAlignment alignment = TextMeshAlignment::Center;  // of the lines within the block
  Color color = Color::White();
  bool richText = true;
  bool bold = false;

  std::string_view defaultShader() const override { return "Transparent"; }

  // The layout for the current text and settings (kept until one changes),
  // in font pixels with the block's anchor point at (0, 0).
  const TextLayout& layout();
  // World units per font pixel.
  float scale() const { return characterSize / static_cast<float>(pixelSize()); }
  int pixelSize() const;

 private:
  TextLayoutSettings laidOutSettings_;
  TextAnchor laidOutAnchor_ = TextAnchor::MiddleCenter;
  std::string laidOutText_;
  TextLayout layout_;
  bool hasLayout_ = false;
  FontChoice fonts_;
};

}  // namespace eng
