#include "engine/text/text_layout.h"

#include <algorithm>

#include "engine/text/char_class.h"

namespace eng {
namespace {

constexpr float kFitSlack = 0.01f;
constexpr int kTabSpaces = 4;

struct Item {
  StyledChar c;
  FontId font;
  GlyphMetrics metrics;
  float advance;
};

using Line = std::vector<Item>;

// Inside a word: before `next` unless it may not start a line, else before
// the latest letter after `first` that may.
std::size_t LetterBreak(const Line& line, std::size_t first, char32_t next) {
  if (!IsNoLineStart(next)) return line.size();
  for (std::size_t b = line.size() - 1; b > first; --b) {
    const char32_t c = line[b].c.value;
    if (!IsNoLineStart(c) && !IsBreakingSpace(c)) return b;
  }
  return line.size();
}

bool CanBreakBetween(char32_t before, char32_t after) {
  if (IsBreakingSpace(after)) return false;  // blanks hang at the end of the line
  if (IsBreakingSpace(before)) return true;
  if (!IsCjk(before) && !IsCjk(after)) return false;  // inside a Latin word
  return !IsNoLineStart(after) && !IsNoLineEnd(before);
}

// Where a line that `next` overflows breaks, as an index into the line: the
// latest place the rules allow; with none (one word longer than the line)
// between letters, at the latest place that starts no line with closing
// punctuation. Blanks that open the line stay with the word after them.
std::size_t BreakPoint(const Line& line, char32_t next) {
  std::size_t first = 0;
  while (first < line.size() && IsBreakingSpace(line[first].c.value)) ++first;
  if (CanBreakBetween(line.back().c.value, next)) return line.size();
  for (std::size_t b = line.size() - 1; b > first; --b) {
    if (CanBreakBetween(line[b - 1].c.value, line[b].c.value)) return b;
  }
  return LetterBreak(line, first, next);
}

float LineWidth(const Line& line) {
  std::size_t end = line.size();
  while (end > 0 && IsBreakingSpace(line[end - 1].c.value)) --end;
  float w = 0;
  for (std::size_t i = 0; i < end; ++i) w += line[i].advance;
  return w;
}

// Moves the end of the last line, from `at`, onto a new line; its width.
float Carry(std::vector<Line>& lines, std::size_t at) {
  Line& line = lines.back();
  Line carried(line.begin() + static_cast<std::ptrdiff_t>(at), line.end());
  line.erase(line.begin() + static_cast<std::ptrdiff_t>(at), line.end());
  lines.push_back(std::move(carried));
  float pen = 0;
  for (const Item& i : lines.back()) pen += i.advance;
  return pen;
}

std::vector<Line> BreakLines(FontLibrary& fonts, const std::vector<StyledChar>& chars, const TextLayoutSettings& s) {
  const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  const float maxWidth = s.extents.x + kFitSlack;
  std::vector<Line> lines(1);
  float pen = 0;
  for (const StyledChar& c : chars) {
    if (c.value == U'\n') {
      lines.emplace_back();
      pen = 0;
      continue;
    }
    // Other control characters (C0, delete and C1) do not show: the font has
    // no glyph for them and would draw its missing-glyph box.
    if ((c.value < 0x20 && c.value != U'\t') || (c.value >= 0x7F && c.value <= 0x9F)) continue;
    Item item{c, c.style.bold ? s.font.bold : s.font.regular, {}, 0};
    if (c.value == U'\t') {
      item.advance = fonts.Glyph(item.font, U' ').advance * c.style.size * kTabSpaces;
    } else {
      item.metrics = fonts.Glyph(item.font, c.value);
      item.advance = item.metrics.advance * c.style.size;
    }
    Line& line = lines.back();
    bool overflows = wrap && !line.empty() && !IsBreakingSpace(c.value) && pen + item.advance > maxWidth;
    if (overflows && LineWidth(line) > 0) {
      pen = Carry(lines, BreakPoint(line, c.value));
      // The word carried over may still not fit beside this character: it
      // breaks between letters too.
      if (pen + item.advance > maxWidth && !lines.back().empty()) {
        pen = Carry(lines, LetterBreak(lines.back(), 0, c.value));
      }
    }
    lines.back().push_back(item);
    pen += item.advance;
  }
  return lines;
}

TextLayout Place(FontLibrary& fonts, const std::vector<StyledChar>& chars, const TextLayoutSettings& s) {
  TextLayout out;
  out.fontSize = s.style.size;
  std::vector<Line> lines = BreakLines(fonts, chars, s);
  const FaceMetrics face = fonts.Face(s.font.regular);
  float top = 0;
  float widest = 0;
  std::vector<LaidOutLine> kept;
  std::vector<const Line*> keptLines;
  for (const Line& line : lines) {
    float size = line.empty() ? s.style.size : 0;
    for (const Item& i : line) size = std::max(size, i.c.style.size);
    LaidOutLine info;
    info.top = top;
    info.height = size * face.lineHeight * s.lineSpacing;
    info.baseline = top - size * face.ascender;
    info.width = LineWidth(line);
    if (s.verticalOverflow == VerticalWrapMode::Truncate && -(top - info.height) > s.extents.y + kFitSlack) {
      out.truncated = true;
      break;
    }
    top -= info.height;
    widest = std::max(widest, info.width);
    kept.push_back(info);
    keptLines.push_back(&line);
  }
  const float height = -top;
  const int column = static_cast<int>(s.alignment) % 3;
  const int row = static_cast<int>(s.alignment) / 3;
  const float shiftY = row == 0 ? 0 : row == 1 ? -(s.extents.y - height) * 0.5f : -(s.extents.y - height);
  for (std::size_t l = 0; l < kept.size(); ++l) {
    LaidOutLine& info = kept[l];
    const float shiftX = column == 0 ? 0 : column == 1 ? (s.extents.x - info.width) * 0.5f : s.extents.x - info.width;
    info.top += shiftY;
    info.baseline += shiftY;
    info.firstGlyph = out.glyphs.size();
    float pen = shiftX;
    for (const Item& i : *keptLines[l]) {
      PlacedGlyph g;
      g.character = i.c.value;
      g.glyphIndex = i.metrics.glyphIndex;
      g.font = i.font;
      g.style = i.c.style;
      g.pen = {pen, info.baseline};
      g.advance = i.advance;
      g.line = static_cast<int>(l);
      g.offset = i.c.offset;
      const float size = i.c.style.size;
      if (i.metrics.width > 0 && i.metrics.height > 0) {
        g.min = {pen + i.metrics.bearingX * size, info.baseline + (i.metrics.bearingY - i.metrics.height) * size};
        g.max = {g.min.x + i.metrics.width * size, info.baseline + i.metrics.bearingY * size};
      } else {
        g.min = g.max = g.pen;
      }
      out.glyphs.push_back(g);
      pen += i.advance;
    }
    info.glyphCount = out.glyphs.size() - info.firstGlyph;
  }
  out.lines = std::move(kept);
  out.size = {widest, height};
  return out;
}

}  // namespace

TextLayout LayoutText(FontLibrary& fonts, std::string_view text, const TextLayoutSettings& settings) {
  if (!settings.bestFit) return Place(fonts, ParseRichText(text, settings.style, settings.richText), settings);
  TextLayoutSettings s = settings;
  const int lo0 = std::max(1, std::min(settings.bestFitMinSize, settings.bestFitMaxSize));
  const int hi0 = std::max(lo0, settings.bestFitMaxSize);
  auto fits = [&](int size) {
    s.style.size = static_cast<float>(size);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    TextLayout trial = Place(fonts, ParseRichText(text, s.style, s.richText), s);
    return trial.size.y <= settings.extents.y + kFitSlack && trial.size.x <= settings.extents.x + kFitSlack;
  };
  // Binary search for the largest size that fits; the smallest when none does.
  int lo = lo0, hi = hi0, best = lo0;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  s = settings;
  s.style.size = static_cast<float>(best);
  return Place(fonts, ParseRichText(text, s.style, s.richText), s);
}

Vector2 PreferredTextSize(FontLibrary& fonts, std::string_view text, const TextLayoutSettings& settings) {
  TextLayoutSettings s = settings;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.bestFit = false;
  return Place(fonts, ParseRichText(text, s.style, s.richText), s).size;
}

}  // namespace eng
