#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace eng {
namespace {

TextAnchor LineAlignment(TextMeshAlignment a) {
  switch (a) {
    case TextMeshAlignment::Left: return TextAnchor::UpperLeft;
    case TextMeshAlignment::Right: return TextAnchor::UpperRight;
    default: return TextAnchor::UpperCenter;
  }
}

// Where the anchor sits in the block, in the layout's frame (y up from the top-left corner).
Vector2 AnchorPoint(TextAnchor anchor, Vector2 size) {
  int i = static_cast<int>(anchor);
  float fx = static_cast<float>(i % 3) * 0.5f;
  float fy = static_cast<float>(i / 3) * 0.5f;
  return {fx * size.x, -fy * size.y};
}

}  // namespace

int TextMesh::pixelSize() const { return std::clamp(fontSize > 0 ? fontSize : 32, 1, FontLibrary::kMaxPixelSize); }

const TextLayout& TextMesh::layout() {
  FontLibrary& library = engine().Module<FontLibrary>();
  TextLayoutSettings s;
  s.font = fonts_.Get(library, font);
  s.style.color = Color::White();
  s.style.size = static_cast<float>(pixelSize());
  s.style.bold = bold;
  s.richText = richText;
  s.alignment = LineAlignment(alignment);
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
  s.extents = {0, 0};  // compared without the measured size: it follows from the rest
  if (hasLayout_ && s == laidOutSettings_ && text == laidOutText_ && anchor == laidOutAnchor_) return layout_;
  laidOutSettings_ = s;
  // The block is as wide as its widest line, so the line alignment works inside it.
  s.extents = PreferredTextSize(library, text, s);
  s.extents.x = std::max(s.extents.x, 1.0f);
  s.extents.y = std::max(s.extents.y, 1.0f);
  layout_ = LayoutText(library, text, s);
  const Vector2 origin = AnchorPoint(anchor, s.extents);
  for (PlacedGlyph& g : layout_.glyphs) {
    g.pen -= origin;
    g.min -= origin;
    g.max -= origin;
  }
  laidOutText_ = text;
  laidOutAnchor_ = anchor;
  hasLayout_ = true;
  return layout_;
}

}  // namespace eng
