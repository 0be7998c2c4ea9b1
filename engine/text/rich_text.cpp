/*
 * Turns text with color, size and b tags into styled characters, and shortens such text without
 * breaking its tags. Both go through Tokenize, which splits the source and decides which tags pair
 * up; a tag without a partner is treated as ordinary characters. ParseRichText then walks the
 * tokens with a stack of styles, while TruncateRichText copies source bytes. Tokens refer to the
 * source by byte range, so the text must outlive them.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/text/code_points.h"

namespace eng {
namespace {

enum class TagKind { Color, Size, Bold };

// Either one code point or one recognised tag. Tokenize fills in `valid` and `partner` in a second
// pass, once all tokens exist.
struct Token {
  bool isTag = false;
  bool valid = false;    // a tag that is well formed and balanced
  bool closing = false;
  TagKind kind = TagKind::Bold;
  Color color;
  float size = 0;
  std::size_t begin = 0;  // bytes of the source
  std::size_t end = 0;
  std::size_t partner = 0;  // valid tags: the index of the other tag of the pair
  char32_t value = 0;       // text tokens: the code point
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts #rrggbb, #rrggbbaa or a listed name in any letter case, optionally in double quotes.
// "#ff8000" gives red 1, green 128/255 (about 0.5), blue 0 and alpha 1.
std::optional<Color> ParseColor(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    // Alpha starts at 1 and is overwritten only when eight digits are given.
    std::array<float, 4> c{0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); i += 2) {
      int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"red", {1, 0, 0, 1}},    {"green", {0, 0.5f, 0, 1}},  {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},  {"black", {0, 0, 0, 1}},     {"yellow", {1, 1, 0, 1}},
      {"cyan", {0, 1, 1, 1}},   {"magenta", {1, 0, 1, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
  };
  std::string name = Lower(v);
  for (const Named& n : kNames) {
    if (n.name == name) return n.color;
  }
  return std::nullopt;
}

// Accepts a number above 0 and up to 1000 that fills the whole value, so "20" passes while "20px",
// "0" and an empty value do not.
std::optional<float> ParseSize(std::string_view v) {
  if (v.empty() || v.size() > 12) return std::nullopt;
  float size = 0;
  // from_chars ignores the locale, so the decimal separator is a point everywhere.
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(size) || size <= 0 || size > 1000) {
    return std::nullopt;
  }
  return size;
}

// A recognised tag from the text between '<' and '>', or nothing.
std::optional<Token> ParseTag(std::string_view inner) {
  // Names are compared in lower case and nothing is trimmed, so "B" is a tag but "b " is not.
  // Whether the tag has a partner is not known yet, so `valid` stays false.
  Token t;
  t.isTag = true;
  if (!inner.empty() && inner.front() == '/') {
    t.closing = true;
    std::string name = Lower(inner.substr(1));
    if (name == "color") {
      t.kind = TagKind::Color;
    } else if (name == "size") {
      t.kind = TagKind::Size;
    } else if (name == "b") {
      t.kind = TagKind::Bold;
    } else {
      return std::nullopt;
    }
    return t;
  }
  // Without '=', eq is npos and substr takes the whole text as the name; only b may stand without
  // a value.
  auto eq = inner.find('=');
  std::string name = Lower(inner.substr(0, eq));
  if (eq == std::string_view::npos) {
    if (name != "b") return std::nullopt;
    t.kind = TagKind::Bold;
    return t;
  }
  std::string_view value = inner.substr(eq + 1);
  if (name == "color") {
    auto c = ParseColor(value);
    if (!c) return std::nullopt;
    t.kind = TagKind::Color;
    t.color = *c;
    return t;
  }
  if (name == "size") {
    auto s = ParseSize(value);
    if (!s) return std::nullopt;
    t.kind = TagKind::Size;
    t.size = *s;
    return t;
  }
  return std::nullopt;
}

// Splits the text into characters and candidate tags, then pairs the tags:
// an end tag closes the nearest open tag of its kind; tags left open inside
// it, end tags with nothing to close and tags never closed stay text.
std::vector<Token> Tokenize(std::string_view text, bool richText) {
  std::vector<CodePoint> cps = DecodeUtf8(text);
  std::vector<Token> tokens;
  tokens.reserve(cps.size());
  // Counted in bytes from '<' to '>', which leaves at most 31 bytes between them.
  constexpr std::size_t kLongestTag = 32;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (richText && cps[i].value == U'<') {
      std::size_t start = cps[i].offset;
      std::size_t close = text.find('>', start + 1);
      // Another '<' before the '>' makes this one plain text: in "a < <b>x</b>" the first '<' is a
      // character and <b> is still found.
      std::size_t nextOpen = text.find('<', start + 1);
      if (close != std::string_view::npos && close - start <= kLongestTag && (nextOpen == std::string_view::npos || nextOpen > close)) {
        if (auto tag = ParseTag(text.substr(start + 1, close - start - 1))) {
          tag->begin = start;
          tag->end = close + 1;
          // One token stands for the whole tag, so the loop below steps over the code points up to
          // and including '>'.
          tokens.push_back(*tag);
          while (i + 1 < cps.size() && cps[i + 1].offset <= close) ++i;
          continue;
        }
      }
    }
    Token t;
    t.value = cps[i].value;
    t.begin = cps[i].offset;
    t.end = cps[i].offset + cps[i].length;
    tokens.push_back(t);
  }
  // Indexes of start tags still waiting for an end tag, innermost last.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (!tokens[i].isTag) continue;
    if (!tokens[i].closing) {
      open.push_back(i);
      continue;
    }
    // In "<b><color=red>x</b>" the end tag skips the open color tag and finds <b> one step further
    // down. The color tag is dropped from the list and stays invalid, so it will show as text.
    auto match = std::find_if(open.rbegin(), open.rend(), [&](std::size_t j) { return tokens[j].kind == tokens[i].kind; });
    if (match == open.rend()) continue;
    std::size_t depth = static_cast<std::size_t>(match - open.rbegin());
    open.resize(open.size() - depth);  // tags opened inside and left open stay text
    // Each tag records the other's index. Since tags opened in between were dropped, valid pairs
    // nest and never cross.
    tokens[open.back()].valid = true;
    tokens[open.back()].partner = i;
    tokens[i].valid = true;
    tokens[i].partner = open.back();
    open.pop_back();
  }
  return tokens;
}

// Writes an unpaired tag out character by character in the surrounding style. Offsets from
// DecodeUtf8 count from the tag's start, so t.begin is added to make them offsets in the whole
// text.
void AppendSourceAsText(std::vector<StyledChar>& out, std::string_view text, const Token& t, const TextStyle& style) {
  for (const CodePoint& cp : DecodeUtf8(text.substr(t.begin, t.end - t.begin))) {
    out.push_back({cp.value, style, t.begin + cp.offset});
  }
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, const TextStyle& base, bool richText) {
  std::vector<Token> tokens = Tokenize(text, richText);
  std::vector<StyledChar> out;
  out.reserve(tokens.size());
  // The base style stays at the bottom, so back() has a value throughout.
  std::vector<TextStyle> styles{base};
  for (const Token& t : tokens) {
    if (!t.isTag) {
      out.push_back({t.value, styles.back(), t.begin});
      continue;
    }
    if (!t.valid) {
      AppendSourceAsText(out, text, t, styles.back());
      continue;
    }
    if (t.closing) {
      // Valid pairs nest, so the top style is the one this tag's partner pushed.
      if (styles.size() > 1) styles.pop_back();
      continue;
    }
    // Starts from the enclosing style and changes one property, so a size tag inside <b> stays
    // bold.
    TextStyle s = styles.back();
    if (t.kind == TagKind::Color) {
      s.color = t.color;
      s.colorFromTag = true;
    }
    if (t.kind == TagKind::Size) s.size = t.size;
    if (t.kind == TagKind::Bold) s.bold = true;
    styles.push_back(s);
  }
  return out;
}

// Counts what ParseRichText yields, so paired tags add nothing and an unpaired one adds each of
// its characters.
std::size_t VisibleLength(std::string_view text) { return ParseRichText(text, TextStyle{}).size(); }

// Keeps the first `visible` shown characters together with the tags around them: "<b>abc</b>d" cut
// to 2 becomes "<b>ab</b>".
std::string TruncateRichText(std::string_view text, std::size_t visible) {
  std::vector<Token> tokens = Tokenize(text, true);
  std::string out;
  // A pair is written whole or not at all; its end tag comes in its own place,
  // after the cut too, so the result stays nested as the source was.
  std::vector<bool> written(tokens.size(), false);
  std::size_t shown = 0;
  // Runs to the last token even after the limit, as end tags of pairs already written may still
  // follow.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    std::string_view source = text.substr(t.begin, t.end - t.begin);
    if (t.isTag && t.valid) {
      // A start tag is written only while there is room for a character, so "ab<b>c</b>" cut to 2
      // is just "ab". An end tag follows its partner, which comes earlier and is already decided.
      if (t.closing ? written[t.partner] : shown < visible) {
        out += source;
        written[i] = true;
      }
      continue;
    }
    if (shown >= visible) continue;
    // Text, or a tag shown as text, cut by characters at the limit.
    for (const CodePoint& cp : DecodeUtf8(source)) {
      if (shown >= visible) break;
      // Copies the source bytes rather than encoding the code point again, so ill-formed bytes
      // pass through unchanged.
      out += source.substr(cp.offset, cp.length);
      ++shown;
    }
  }
  return out;
}

}  // namespace eng
