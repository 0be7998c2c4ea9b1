// Picture fonts: a font whose characters are rectangles of one picture,
// drawn as they are (the text's colour multiplies them) instead of outlines
// rasterised by FreeType. Battle numbers use one, where letters stand for
// digits in coloured styles.
//
// A picture font is a resource with the extension ".pfont", a JSON object:
//   "picture"          resource path of the picture (.png, .tga, ...)
//   "width", "height"  the picture's size in pixels
//   "size"             the em in pixels: a glyph of this height shows as tall
//                      as the text's font size
//   "lineHeight"       baseline to baseline in pixels (default: size)
//   "glyphs"           a list of {"char", "x", "y", "w", "h", "advance"}:
//                      the character (one code point), its rectangle in
//                      pixels from the picture's top-left corner, and the
//                      pen's advance (default: w)
// Each glyph stands on the baseline. A glyph whose entry is malformed or
// whose rectangle leaves the picture is left out; the file says which.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect.h"

namespace eng {

struct PictureGlyph {
  char32_t character = 0;
  Rect uv;             // 0 to 1 over the picture, v up (as UiVertex::uv)
  float width = 0;     // for a font size of 1
  float height = 0;
  float advance = 0;
};

struct PictureFont {
  std::string picture;  // resource path
  float lineHeight = 1;  // for a font size of 1
  float ascender = 1;
  std::vector<PictureGlyph> glyphs;        // glyph index i + 1 is glyphs[i]
  std::map<char32_t, std::uint32_t> index;  // character to glyph index

  const PictureGlyph* Glyph(std::uint32_t glyphIndex) const {
    return glyphIndex >= 1 && glyphIndex <= glyphs.size() ? &glyphs[glyphIndex - 1] : nullptr;
  }
};

// The font in `text`, or nothing when the file as a whole is unusable. Every
// problem found (also with single glyphs left out) is added to `problems`,
// separated by "; ".
std::optional<PictureFont> ParsePictureFont(std::string_view text, std::string& problems);

}  // namespace eng
