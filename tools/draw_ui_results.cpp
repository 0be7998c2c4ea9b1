// The results panel's pictures under "Textures/UI/Results/": the frame, the
// stars and their empty slots, the record badge, the gold and gem icons, the
// button face and the waiting ring.
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

constexpr Paint kFrameFill{0.08f, 0.09f, 0.11f, 0.94f};
constexpr Paint kFrameEdge{0.78f, 0.62f, 0.28f, 1};
constexpr Paint kGold{0.98f, 0.78f, 0.18f, 1};
constexpr Paint kGoldDark{0.72f, 0.48f, 0.06f, 1};
constexpr Paint kGem{0.35f, 0.78f, 0.98f, 1};
constexpr Paint kGemDark{0.12f, 0.42f, 0.75f, 1};
constexpr Paint kSlot{0.3f, 0.3f, 0.32f, 0.9f};
constexpr Paint kRed{0.82f, 0.16f, 0.14f, 1};

// The ten points sit 36 degrees apart and alternate between `outer` and `inner`, starting with a
// tip. Y grows downwards, so the start angle of -90 degrees points straight up: for (48, 52, 44,
// 18) the first point is (48, 8) and the next about (58.6, 37.4).
std::vector<std::pair<float, float>> StarPoints(float cx, float cy, float outer, float inner) {
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / 5;
    const float r = i % 2 == 0 ? outer : inner;
    points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  return points;
}

Painter Frame() {
  Painter p(256, 192);
  // Later shapes cover earlier ones, so the edge goes first; the fill, inset by 6 pixels, leaves
  // it showing as a rim.
  p.Rect(2, 2, 254, 190, kFrameEdge, 18);
  p.Rect(8, 8, 248, 184, kFrameFill, 14);
  p.Rect(8, 8, 248, 40, Paint{0.2f, 0.16f, 0.08f, 0.9f}, 14);
  return p;
}

Painter Star(Paint fill, Paint edge) {
  Painter p(96, 96);
  // The centre is at y = 52, not 48, because the lower tips reach down only 0.81 of the radius:
  // the star spans y = 8 to about 88 and so looks centred.
  p.Polygon(StarPoints(48, 52, 44, 18), edge);
  p.Polygon(StarPoints(48, 52, 36, 14), fill);
  return p;
}

Painter RecordBadge() {
  Painter p(128, 128);
  // Both ribbon tails are drawn before the medal, whose disc reaches down to y = 102 and hides
  // their upper ends.
  p.Polygon({{40, 70}, {28, 124}, {46, 112}, {56, 126}, {64, 76}}, kRed);
  p.Polygon({{88, 70}, {100, 124}, {82, 112}, {72, 126}, {64, 76}}, kRed);
  p.Circle(64, 54, 48, kGoldDark);
  p.Circle(64, 54, 40, kGold);
  p.Polygon(StarPoints(64, 56, 26, 11), Paint{1, 0.95f, 0.7f, 1});
  return p;
}

Painter Coin() {
  Painter p(64, 64);
  p.Circle(32, 32, 29, kGoldDark);
  p.Circle(32, 32, 23, kGold);
  p.Ring(32, 32, 15, 3, kGoldDark);
  return p;
}

Painter Gem() {
  Painter p(64, 64);
  p.Polygon({{32, 60}, {4, 24}, {16, 8}, {48, 8}, {60, 24}}, kGemDark);
  p.Polygon({{32, 52}, {12, 24}, {20, 13}, {44, 13}, {52, 24}}, kGem);
  p.Polygon({{20, 13}, {32, 24}, {44, 13}}, Paint{0.8f, 0.95f, 1, 1});
  return p;
}

Painter ButtonFace() {
  Painter p(160, 64);
  p.Rect(1, 1, 159, 63, kGoldDark, 14);
  p.Rect(4, 4, 156, 60, kGold, 11);
  p.Rect(4, 4, 156, 30, Paint{1, 0.9f, 0.5f, 0.6f}, 11);
  return p;
}

Painter WaitRing() {
  Painter p(96, 96);
  p.Ring(48, 48, 36, 8, Paint{1, 1, 1, 0.25f});
  // Both ends lie about 36 pixels from the centre, on the ring. A plain ring looks the same at any
  // angle, so this bright stroke is what makes a turn visible.
  p.Line(48, 12, 78, 30, 8, Paint{1, 1, 1, 1});
  return p;
}

}  // namespace

bool DrawResultsPictures(const std::filesystem::path& assets) {
  const std::filesystem::path folder = assets / "Textures/UI/Results";
  const std::pair<const char*, Painter> pictures[] = {
      {"Frame", Frame()},
      {"Star", Star(kGold, kGoldDark)},
      {"StarSlot", Star(kSlot, Paint{0.15f, 0.15f, 0.16f, 1})},
      {"RecordBadge", RecordBadge()},
      {"Gold", Coin()},
      {"Gem", Gem()},
      {"Button", ButtonFace()},
      {"Loading", WaitRing()},
  };
  bool ok = true;
  // `&=` does not short-circuit, so one failed save still lets the remaining pictures be written,
  // and the result stays false.
  for (const auto& [name, painter] : pictures) ok &= painter.Save(folder / (std::string(name) + ".png"), kDrawUiTool);
  return ok;
}

}  // namespace gen
