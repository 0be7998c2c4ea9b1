// Writes the battle overlays' generated content into the assets folder at
// build time (content/CMakeLists.txt runs it), so no pictures go into git:
//   UI/Fonts/BattleNumbers.tga and .pfont  the picture font of the floating
//       numbers: plain digits and "-" (hurt players), K to T and "*" (hurt
//       monsters), A to J and "+" (heals), a to j (critical hits, larger)
//   UI/Fonts/CritMark.tga                  the burst behind a critical hit
//   Textures/UI/Prefabs/HpBar_<type>.prefab  one health bar per bar type,
//       with its pictures in Textures/UI/HpBars
//
//   overlay_content <content folder> <assets folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

namespace fs = std::filesystem;
using gen::Q;

struct Rgb {
  float r, g, b;
};

class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), pixels_(4u * width * height, 0) {}
  int width() const { return width_; }
  int height() const { return height_; }
  // Lays `color` at coverage `alpha` (0 to 1) over what is there.
  void Blend(int x, int y, Rgb color, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
    alpha = std::min(alpha, 1.0f);
    std::uint8_t* p = &pixels_[4u * (static_cast<unsigned>(y) * width_ + x)];
    const float below = p[3] / 255.0f;
    const float out = alpha + below * (1 - alpha);
    const float c[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i) {
      const float mixed = (c[i] * alpha + p[i] / 255.0f * below * (1 - alpha)) / out;
      p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(out * 255));
  }
  // An uncompressed 32-bit TGA, rows from the top.
  std::string Tga() const {
    std::string out(18, '\0');
    out[2] = 2;
    out[12] = static_cast<char>(width_ & 255);
    out[13] = static_cast<char>(width_ >> 8);
    out[14] = static_cast<char>(height_ & 255);
    out[15] = static_cast<char>(height_ >> 8);
    out[16] = 32;
    out[17] = 0x28;  // eight alpha bits, first row at the top
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
      out += static_cast<char>(pixels_[i + 2]);
      out += static_cast<char>(pixels_[i + 1]);
      out += static_cast<char>(pixels_[i]);
      out += static_cast<char>(pixels_[i + 3]);
    }
    return out;
  }

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

// A stroke from (x0, y0) to (x1, y1) in a cell's unit square, y down.
struct Stroke {
  float x0, y0, x1, y1;
};

// The seven segments: top, upper right, lower right, bottom, lower left,
// upper left, middle.
const Stroke kSegments[7] = {{0.22f, 0.12f, 0.78f, 0.12f}, {0.78f, 0.12f, 0.78f, 0.5f}, {0.78f, 0.5f, 0.78f, 0.88f},
                             {0.22f, 0.88f, 0.78f, 0.88f}, {0.22f, 0.5f, 0.22f, 0.88f}, {0.22f, 0.12f, 0.22f, 0.5f},
                             {0.22f, 0.5f, 0.78f, 0.5f}};
// Bits of kSegments lit for each digit.
const int kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

std::vector<Stroke> DigitStrokes(int digit) {
  std::vector<Stroke> strokes;
  for (int s = 0; s < 7; ++s) {
    if (kDigitSegments[digit] & (1 << s)) strokes.push_back(kSegments[s]);
  }
  return strokes;
}

std::vector<Stroke> SignStrokes(char sign) {
  switch (sign) {
    case '-': return {{0.25f, 0.5f, 0.75f, 0.5f}};
    case '+': return {{0.22f, 0.5f, 0.78f, 0.5f}, {0.5f, 0.26f, 0.5f, 0.74f}};
    default:  // '*': the mark of a hit on a monster
      return {{0.5f, 0.28f, 0.5f, 0.72f}, {0.31f, 0.39f, 0.69f, 0.61f}, {0.31f, 0.61f, 0.69f, 0.39f}};
  }
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// One style of the numbers: its cell, colours, stroke and slant.
struct Style {
  int width, height;
  Rgb fill, edge;
  float half;    // half the stroke's width in pixels
  float border;  // the dark edge around it
  float slant;   // shift of the top against the bottom, in cell widths
};

const Style kPlain{28, 40, {0.95f, 0.22f, 0.16f}, {0.16f, 0.02f, 0.02f}, 3.0f, 1.6f, 0.0f};
const Style kMonster{28, 40, {1.0f, 0.93f, 0.42f}, {0.22f, 0.12f, 0.0f}, 3.0f, 1.6f, 0.08f};
const Style kHeal{28, 40, {0.35f, 0.95f, 0.4f}, {0.0f, 0.2f, 0.05f}, 3.0f, 1.6f, 0.0f};
const Style kCrit{36, 52, {1.0f, 0.5f, 0.08f}, {0.3f, 0.03f, 0.0f}, 4.2f, 2.0f, 0.16f};
constexpr int kEm = 40;

void DrawStrokes(Picture& picture, int left, int top, const Style& style, const std::vector<Stroke>& strokes) {
  for (int y = 0; y < style.height; ++y) {
    for (int x = 0; x < style.width; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      float d = 1e9f;
      for (const Stroke& s : strokes) {
        // Slanted: the top leans right.
        auto X = [&](float ux, float uy) { return (ux + (0.5f - uy) * style.slant) * style.width; };
        d = std::min(d, SegmentDistance(px, py, X(s.x0, s.y0), s.y0 * style.height, X(s.x1, s.y1), s.y1 * style.height));
      }
      picture.Blend(left + x, top + y, style.edge, style.half + style.border + 0.5f - d);
      picture.Blend(left + x, top + y, style.fill, style.half + 0.5f - d);
    }
  }
}

struct Cell {
  std::string character;
  int x, y, w, h;
};

// The font's picture and its cells: one row per style.
void DrawFont(Picture& picture, std::vector<Cell>& cells) {
  struct Row {
    const Style* style;
    const char* letters;  // the glyphs of the digits 0 to 9
    char sign;            // 0: none
  };
  const Row rows[] = {{&kPlain, "0123456789", '-'}, {&kMonster, "KLMNOPQRST", '*'},
                      {&kHeal, "ABCDEFGHIJ", '+'}, {&kCrit, "abcdefghij", 0}};
  int top = 0;
  for (const Row& row : rows) {
    int left = 0;
    for (int digit = 0; digit < 10; ++digit) {
      DrawStrokes(picture, left, top, *row.style, DigitStrokes(digit));
      cells.push_back({std::string(1, row.letters[digit]), left, top, row.style->width, row.style->height});
      left += row.style->width;
    }
    if (row.sign) {
      DrawStrokes(picture, left, top, *row.style, SignStrokes(row.sign));
      cells.push_back({std::string(1, row.sign), left, top, row.style->width, row.style->height});
    }
    top += row.style->height;
  }
}

std::string FontFile(const std::vector<Cell>& cells, int width, int height) {
  std::string out = "{\n  \"picture\": \"UI/Fonts/BattleNumbers\",\n  \"width\": " + std::to_string(width) +
                    ",\n  \"height\": " + std::to_string(height) + ",\n  \"size\": " + std::to_string(kEm) +
                    ",\n  \"lineHeight\": 54,\n  \"glyphs\": [\n";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const Cell& c = cells[i];
    // Neighbouring digits overlap their empty margins a little.
    out += "    {\"char\": " + Q(c.character) + ", \"x\": " + std::to_string(c.x) + ", \"y\": " + std::to_string(c.y) +
           ", \"w\": " + std::to_string(c.w) + ", \"h\": " + std::to_string(c.h) +
           ", \"advance\": " + std::to_string(c.w * 22 / 25) + "}" + (i + 1 < cells.size() ? ",\n" : "\n");
  }
  return out + "  ]\n}\n";
}

// An eight-pointed burst, bright in the middle.
Picture CritMark() {
  constexpr int kSize = 64;
  Picture picture(kSize, kSize);
  const float pi = std::acos(-1.0f);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
      const float r = std::hypot(dx, dy) / (kSize / 2.0f);
      const float angle = std::atan2(dy, dx);
      const float edge = 0.62f + 0.34f * std::pow(std::abs(std::cos(4 * angle + pi / 8)), 3.0f);
      const float inside = (edge - r) * kSize / 2.0f + 0.5f;
      picture.Blend(x, y, {0.55f, 0.05f, 0.0f}, inside);
      picture.Blend(x, y, {1.0f, 0.78f, 0.2f}, inside - 2.0f - r * 4);
    }
  }
  return picture;
}

// ---- health bars ----

// The bars' colours are in their pictures: the images' colours (restColor,
// endColor) tint them all alike.
struct BarKind {
  const char* name;
  int width, height;
  Rgb fill;      // the health
  Rgb back;      // the lost part
  int fontSize;  // of the number
};

const BarKind kBars[] = {
    {"Enemy", 80, 10, {0.85f, 0.12f, 0.1f}, {0.35f, 0.02f, 0.02f}, 10},
    {"Boss", 240, 18, {0.7f, 0.1f, 0.6f}, {0.25f, 0.02f, 0.2f}, 14},
    {"MainPlayer", 100, 12, {0.2f, 0.85f, 0.25f}, {0.02f, 0.25f, 0.05f}, 11},
    {"OtherPlayer", 90, 10, {0.2f, 0.5f, 0.95f}, {0.02f, 0.1f, 0.3f}, 10},
    {"FriendPlayer", 90, 10, {0.2f, 0.85f, 0.85f}, {0.02f, 0.25f, 0.25f}, 10},
};

// A band of `color`, lighter at the top, at `alpha`.
Picture Band(Rgb color, float alpha) {
  Picture picture(8, 16);
  for (int y = 0; y < picture.height(); ++y) {
    const float light = 1.25f - 0.5f * y / (picture.height() - 1);
    const Rgb shade{std::min(1.0f, color.r * light), std::min(1.0f, color.g * light), std::min(1.0f, color.b * light)};
    for (int x = 0; x < picture.width(); ++x) picture.Blend(x, y, shade, alpha);
  }
  return picture;
}

// Over the whole bar, `grow` pixels more each way.
std::string Stretched(int grow = 0) {
  const double by = 2.0 * grow;
  return gen::RectTransform({0, 0}, {1, 1}, gen::XY{0.5, 0.5}, gen::XY{0, 0}, {by, by});
}

std::string BarImage(const std::string& name, const std::string& sprite, bool filled, int grow = 0) {
  return "    {\"name\": " + Q(name) + ", \"components\": [\n      " + Stretched(grow) +
         ",\n      {\"type\": \"Image\", \"fields\": {\"sprite\": " + Q(sprite) + ", \"raycastTarget\": false" +
         (filled ? ", \"type\": 3, \"fillMethod\": 0, \"fillOrigin\": 0, \"fillAmount\": 1" : "") + "}}\n    ]}";
}

std::string HpBarTemplate(const BarKind& kind) {
  const std::string size = "[" + std::to_string(kind.width) + ", " + std::to_string(kind.height) + "]";
  return "{\n  \"name\": " + Q(std::string("HpBar_") + kind.name) + ",\n  \"active\": false,\n  \"components\": [\n"
         "    {\"type\": \"RectTransform\", \"fields\": {\"anchorMin\": [0, 0], \"anchorMax\": [0, 0], \"pivot\": [0.5, 0.5], "
         "\"sizeDelta\": " + size + "}},\n"
         "    {\"type\": \"HpBar\", \"fields\": {\"hp\": {\"ref\": \"Fill\"}, \"bg1\": {\"ref\": \"Back1\"}, "
         "\"bg2\": {\"ref\": \"Back2\"}, \"hpText\": {\"ref\": \"HpText\"}, \"restColor\": [1, 1, 1, 1], "
         "\"endColor\": [1, 1, 1, 0.35]}}\n  ],\n  \"children\": [\n" +
         BarImage("Back1", "Textures/UI/HpBars/Frame", false, 2) + ",\n" +
         BarImage("Back2", std::string("Textures/UI/HpBars/Lost_") + kind.name, false) + ",\n" +
         BarImage("Fill", std::string("Textures/UI/HpBars/Fill_") + kind.name, true) + ",\n"
         "    {\"name\": \"HpText\", \"components\": [\n      " + Stretched() +
         ",\n      {\"type\": \"Text\", \"fields\": {\"text\": \"\", \"fontSize\": " + std::to_string(kind.fontSize) +
         ", \"alignment\": 4, \"horizontalOverflow\": 1, \"verticalOverflow\": 1, \"raycastTarget\": false, "
         "\"color\": [1, 1, 1, 1]}}\n    ]}\n  ]\n}\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: overlay_content <content folder> <assets folder>\n");
    return 2;
  }
  const fs::path assets = argv[2];
  constexpr const char* kTool = "overlay_content";
  bool ok = true;

  Picture font(512, kPlain.height + kMonster.height + kHeal.height + kCrit.height);
  std::vector<Cell> cells;
  DrawFont(font, cells);
  ok &= gen::Write(assets / "UI/Fonts/BattleNumbers.tga", font.Tga(), kTool);
  ok &= gen::Write(assets / "UI/Fonts/BattleNumbers.pfont", FontFile(cells, font.width(), font.height()), kTool);
  ok &= gen::Write(assets / "UI/Fonts/CritMark.tga", CritMark().Tga(), kTool);
  ok &= gen::Write(assets / "Textures/UI/HpBars/Frame.tga", Band({0.05f, 0.05f, 0.05f}, 0.7f).Tga(), kTool);
  for (const BarKind& kind : kBars) {
    const fs::path pictures = assets / "Textures/UI/HpBars";
    ok &= gen::Write(pictures / (std::string("Fill_") + kind.name + ".tga"), Band(kind.fill, 1).Tga(), kTool);
    ok &= gen::Write(pictures / (std::string("Lost_") + kind.name + ".tga"), Band(kind.back, 0.85f).Tga(), kTool);
    ok &= gen::Write(assets / "Textures/UI/Prefabs" / (std::string("HpBar_") + kind.name + ".prefab"),
                     HpBarTemplate(kind), kTool);
  }
  ok &= gen::Stamp(assets / "UI/.overlay_content.stamp", kTool);
  return ok ? 0 : 1;
}
