// The overlays' pictures: the crosshair arm, three ink blotches, the six
// buff icons, the player's map marker and, per map, the picture the map
// cameras look down on (roads and buildings of the map's own layout).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/draw_ui.h"
#include "tools/map_layout.h"
#include "tools/map_styles.h"
#include "tools/ui_painter.h"

namespace gen {
namespace {

namespace fs = std::filesystem;

constexpr Paint kWhite{1, 1, 1, 1};
constexpr Paint kShade{0, 0, 0, 0.55f};

bool Save(const Painter& p, const fs::path& assets, const std::string& path) {
  return p.Save(assets / (path + ".png"), kDrawUiTool);
}

// A crosshair arm: a short bar with a dark rim, drawn white so the
// template can tint it.
Painter Arm() {
  Painter p(12, 32);
  p.Rect(1, 1, 11, 31, kShade, 3);
  p.Rect(3, 3, 9, 29, kWhite, 2);
  return p;
}

// An ink blotch: a lumpy disc with drops around it, seeded by `seed`.
Painter Blotch(int seed) {
  Painter p(256, 256);
  maps::Draw draw("blotch" + std::to_string(seed));
  const Paint ink{0.05f, 0.06f, 0.04f, 1};
  std::vector<std::pair<float, float>> rim;
  for (int i = 0; i < 24; ++i) {
    const float a = 6.2831853f * i / 24;
    const float r = draw.Range(70, 105);
    rim.push_back({128 + r * std::cos(a), 128 + r * std::sin(a)});
  }
  p.Polygon(rim, ink);
  for (int i = 0; i < 7; ++i) {
    const float a = draw.Range(0, 6.2831853f), r = draw.Range(100, 118);
    p.Circle(128 + r * std::cos(a), 128 + r * std::sin(a), draw.Range(4, 10), ink);
  }
  return p;
}

// The buff icons: a coloured disc with a white sign.
Painter BuffDisc(Paint colour) {
  Painter p(64, 64);
  p.Circle(32, 32, 30, kShade);
  p.Circle(32, 32, 27, colour);
  return p;
}

Painter Hunger() {
  Painter p = BuffDisc({0.85f, 0.55f, 0.15f, 1});
  // An empty bowl under a fork.
  std::vector<std::pair<float, float>> bowl;
  for (int i = 0; i <= 12; ++i) {
    const float a = 3.1415927f * i / 12;
    bowl.push_back({32 + 17 * std::cos(a), 34 + 13 * std::sin(a)});
  }
  p.Polygon(bowl, kWhite);
  p.Line(32, 12, 32, 28, 3, kWhite);
  p.Line(27, 12, 27, 18, 2, kWhite);
  p.Line(37, 12, 37, 18, 2, kWhite);
  return p;
}
Painter Poisoning() {
  Painter p = BuffDisc({0.35f, 0.7f, 0.2f, 1});
  p.Circle(32, 28, 12, kWhite);  // a skull
  p.Rect(25, 36, 39, 46, kWhite, 2);
  p.Circle(27, 28, 3.5f, {0.35f, 0.7f, 0.2f, 1});
  p.Circle(37, 28, 3.5f, {0.35f, 0.7f, 0.2f, 1});
  return p;
}
Painter Dizzy() {
  Painter p = BuffDisc({0.6f, 0.35f, 0.8f, 1});
  p.Ring(32, 32, 16, 4, kWhite);  // circling stars
  p.Ring(32, 32, 7, 4, kWhite);
  return p;
}
Painter Blinding() {
  Painter p = BuffDisc({0.25f, 0.25f, 0.3f, 1});
  p.Polygon({{12, 32}, {32, 20}, {52, 32}, {32, 44}}, kWhite);  // a crossed-out eye
  p.Circle(32, 32, 6, {0.25f, 0.25f, 0.3f, 1});
  p.Line(16, 48, 48, 16, 4, {0.9f, 0.2f, 0.2f, 1});
  return p;
}
Painter Slowing() {
  Painter p = BuffDisc({0.55f, 0.55f, 0.6f, 1});
  p.Ring(32, 34, 12, 5, kWhite);  // a snail's shell on a foot
  p.Line(14, 48, 50, 48, 5, kWhite);
  return p;
}
Painter BrokenTendon() {
  Painter p = BuffDisc({0.8f, 0.15f, 0.15f, 1});
  p.Line(20, 16, 30, 30, 5, kWhite);  // a broken leg
  p.Line(34, 34, 44, 48, 5, kWhite);
  p.Line(26, 40, 38, 24, 3, kWhite);
  return p;
}

// The player on the map: a disc with an arrow pointing ahead (up).
Painter Marker() {
  Painter p(64, 64);
  p.Circle(32, 32, 30, {0.05f, 0.1f, 0.2f, 0.8f});
  p.Circle(32, 32, 24, {0.2f, 0.75f, 1, 1});
  p.Polygon({{32, 10}, {46, 44}, {32, 36}, {18, 44}}, kWhite);
  return p;
}

// The purse's icons and the big map's close cross.
Painter Coin() {
  Painter p(64, 64);
  p.Circle(32, 32, 28, {0.75f, 0.5f, 0.1f, 1});
  p.Circle(32, 32, 22, {1, 0.82f, 0.25f, 1});
  p.Rect(28, 18, 36, 46, {0.8f, 0.55f, 0.12f, 1}, 3);
  return p;
}
Painter Gem() {
  Painter p(64, 64);
  p.Polygon({{32, 6}, {56, 26}, {32, 58}, {8, 26}}, {0.2f, 0.6f, 0.95f, 1});
  p.Polygon({{32, 12}, {46, 26}, {32, 26}}, {0.7f, 0.92f, 1, 1});
  return p;
}
Painter Close() {
  Painter p(64, 64);
  p.Circle(32, 32, 30, {0.1f, 0.1f, 0.12f, 0.85f});
  p.Line(20, 20, 44, 44, 6, kWhite);
  p.Line(44, 20, 20, 44, 6, kWhite);
  return p;
}

// An axis-aligned box, pixels from the top-left, without the whole-canvas
// pass of the painter's shapes (a map has hundreds of them).
void Box(Painter& p, float left, float top, float right, float bottom, Paint paint) {
  const int x0 = std::max(0, static_cast<int>(std::floor(left))), x1 = std::min(p.width(), static_cast<int>(std::ceil(right)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top))), y1 = std::min(p.height(), static_cast<int>(std::ceil(bottom)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) p.Blend(x, y, paint, 1);
}

Paint Of(const float c[3]) { return {c[0], c[1], c[2], 1}; }

// The map from above, north (+z) up: ground, roads, buildings and houses.
Painter MapPicture(const maps::Layout& m, const maps::Style& style) {
  constexpr int kSize = 256;
  Painter p(kSize, kSize);
  const float scale = kSize / (2 * m.half);
  auto px = [&](float x) { return (x + m.half) * scale; };
  auto py = [&](float z) { return (m.half - z) * scale; };
  Box(p, 0, 0, kSize, kSize, Of(style.ground));
  for (float x : m.roadsX) Box(p, px(x - m.roadHalf), 0, px(x + m.roadHalf), kSize, Of(style.road));
  for (float z : m.roadsZ) Box(p, 0, py(z + m.roadHalf), kSize, py(z - m.roadHalf), Of(style.road));
  for (const maps::Building& b : m.buildings) {
    Box(p, px(b.at.x - b.width / 2), py(b.at.z + b.depth / 2), px(b.at.x + b.width / 2), py(b.at.z - b.depth / 2),
        Of(style.walls[b.colour % 3]));
  }
  for (const maps::House& h : m.houses) {
    Box(p, px(h.at.x - h.width / 2), py(h.at.z + h.depth / 2), px(h.at.x + h.width / 2), py(h.at.z - h.depth / 2),
        Of(style.roof));
  }
  return p;
}

// The tutorial's corridor, 10 m wide, from z = -6 to 126.
Painter CorridorPicture() {
  constexpr int kSize = 256;
  Painter p(kSize, kSize);
  const float half = 70, scale = kSize / (2 * half);
  auto px = [&](float x) { return (x + half) * scale; };
  auto py = [&](float z) { return (half - (z - 60)) * scale; };
  Box(p, 0, 0, kSize, kSize, {0.12f, 0.12f, 0.12f, 1});
  Box(p, px(-6), py(126), px(6), py(-6), {0.45f, 0.43f, 0.4f, 1});
  Box(p, px(-5), py(125), px(5), py(-5), {0.32f, 0.33f, 0.3f, 1});
  return p;
}

}  // namespace

bool DrawOverlayPictures(const std::filesystem::path& assets) {
  bool ok = Save(Arm(), assets, "Textures/UI/Overlays/CrossHairArm");
  for (int i = 0; i < 3; ++i) ok &= Save(Blotch(i), assets, "Textures/UI/Overlays/Blotch" + std::to_string(i));
  ok &= Save(Hunger(), assets, "Textures/UI/Overlays/BuffHunger");
  ok &= Save(Poisoning(), assets, "Textures/UI/Overlays/BuffPoisoning");
  ok &= Save(Dizzy(), assets, "Textures/UI/Overlays/BuffChaos");
  ok &= Save(Blinding(), assets, "Textures/UI/Overlays/BuffGrow");
  ok &= Save(Slowing(), assets, "Textures/UI/Overlays/BuffShiHua");
  ok &= Save(BrokenTendon(), assets, "Textures/UI/Overlays/BuffBrokenTendon");
  ok &= Save(Coin(), assets, "Textures/UI/Overlays/Coin");
  ok &= Save(Gem(), assets, "Textures/UI/Overlays/Gem");
  ok &= Save(Close(), assets, "Textures/UI/Overlays/Close");
  ok &= Save(Marker(), assets, "Environment/MinMap/PlayerMapIcon");
  for (const auto& [name, style] : maps::Styles()) {
    ok &= Save(MapPicture(maps::MakeLayout(name, style), style), assets, "Environment/MinMap/" + name + "/" + name + "Ground");
  }
  ok &= Save(CorridorPicture(), assets, "Environment/MinMap/1000/1000Ground");
  return ok;
}

}  // namespace gen
