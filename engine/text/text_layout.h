// Laying text out in a rectangle: rich-text styles, line breaking (Latin
// text between words, CJK text between any two characters, with the usual
// rules that keep closing punctuation off a line's start and opening
// brackets off its end), alignment, overflow and best fit. The result is in
// the rectangle's own frame: x to the right and y up from its top-left
// corner, so every line lies below y = 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/font_library.h"
#include "engine/text/rich_text.h"

namespace eng {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
  FontPair font;
  TextStyle style;  // colour, size and weight outside any tag
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  Vector2 extents{100, 100};  // width and height of the rectangle
  // Best fit: the largest whole size from min to max at which the text fits,
  // in place of style.size (sizes set by tags stay as written).
  bool bestFit = false;
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;
  friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

struct PlacedGlyph {
  char32_t character = 0;
  std::uint32_t glyphIndex = 0;
  FontId font = 0;
  TextStyle style;
  Vector2 pen{0, 0};  // the glyph's origin on the baseline
  float advance = 0;
  Vector2 min{0, 0};  // ink box; empty for blanks
  Vector2 max{0, 0};
  int line = 0;
  std::size_t offset = 0;  // byte offset of the character in the source text
  bool hasInk() const { return max.x > min.x && max.y > min.y; }
};

struct LaidOutLine {
  float top = 0;
  float baseline = 0;
  float height = 0;
  float width = 0;  // without the blanks that hang at its end
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<LaidOutLine> lines;
  float fontSize = 0;       // the size used outside tags (best fit's choice)
  Vector2 size{0, 0};       // widest line, height of all lines kept
  bool truncated = false;   // lines were left out for want of height
};

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextLayoutSettings& settings);

// Width of the widest line and height of all lines with no wrapping and no
// truncation: the size the text would like.
Vector2 PreferredTextSize(FontLibrary& fonts, std::string_view text, const TextLayoutSettings& settings);

}  // namespace eng
