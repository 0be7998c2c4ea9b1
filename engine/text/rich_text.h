// Rich-text markup of the widgets' texts: <color=#rrggbb> or <color=#rrggbbaa>
// (or a colour name: red, green, blue, white, black, yellow, cyan, magenta,
// grey, gray, orange), <size=n> with n a positive number, and <b>, each closed
// by its end tag (</color>, </size>, </b>) and nested properly. Any other
// tag, a tag that is never closed, and an end tag without its start are
// ordinary text and show as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct TextStyle {
  Color color = Color::White();
  float size = 14;
  bool bold = false;
  bool colorFromTag = false;  // set by a <color> tag rather than the text's own colour
  friend bool operator==(const TextStyle&, const TextStyle&) = default;

  // The colour a character of this style shows in, in a text coloured
  // `textColor`: a tag's colour replaces the text's, but the text's alpha
  // still multiplies it, so fading the text fades every part of it.
  Color ShownColor(const Color& textColor) const {
    return colorFromTag ? Color{color.r, color.g, color.b, color.a * textColor.a} : textColor;
  }
};

struct StyledChar {
  char32_t value;
  TextStyle style;
  std::size_t offset;  // byte offset in the marked-up text
};

// The characters to show, each with its style. With `richText` false every
// character shows with `base`.
std::vector<StyledChar> ParseRichText(std::string_view text, const TextStyle& base, bool richText = true);

// How many characters ParseRichText shows.
std::size_t VisibleLength(std::string_view text);

// The markup cut after `visible` shown characters, with every tag kept
// balanced: the tags opened before the cut are closed at its end. For
// typewriter effects that reveal rich text one character at a time.
std::string TruncateRichText(std::string_view text, std::size_t visible);

}  // namespace eng
