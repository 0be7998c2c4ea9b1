// The level root's own pictures: the bars and their frame and icons, the red
// low-health vignette, the hunger warning, the pause and lamp buttons and
// the clock's sun and moon. White shapes are tinted by their widgets.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

constexpr Paint kWhite{1, 1, 1, 1};
constexpr Paint kShade{0.05f, 0.06f, 0.08f, 0.55f};
constexpr Paint kEdge{1, 1, 1, 0.35f};

bool Save(const Painter& p, const std::filesystem::path& assets, const char* name) {
  return p.Save(assets / "Textures/UI/Level/Root" / (std::string(name) + ".png"), kDrawUiTool);
}

bool BarPictures(const std::filesystem::path& assets) {
  Painter fill(256, 24);
  fill.Rect(1, 2, 255, 22, kWhite, 9);
  Painter frame(320, 110);
  frame.Rect(2, 2, 318, 108, kShade, 14);
  // Three bar tracks, each 18 pixels high with 12 between them: y = 16 to 34, 46 to 64 and 76 to
  // 94. That leaves 14 pixels of the frame above the first and below the last.
  for (const float y : {16.f, 46.f, 76.f}) frame.Rect(38, y, 302, y + 18, Paint{0, 0, 0, 0.45f}, 8);
  // `&&` stops at the first failed save, here and in the return below, so the pictures after it
  // are not written.
  bool ok = Save(fill, assets, "BarFill") && Save(frame, assets, "BarFrame");
  Painter heart(32, 32);
  heart.Circle(10.5f, 11, 7, kWhite);
  heart.Circle(21.5f, 11, 7, kWhite);
  heart.Polygon({{4, 14}, {28, 14}, {16, 28}}, kWhite);
  Painter bolt(32, 32);
  bolt.Polygon({{19, 2}, {7, 18}, {15, 18}, {12, 30}, {25, 13}, {17, 13}}, kWhite);
  Painter food(32, 32);
  food.Circle(16, 18, 10, kWhite);
  food.Line(16, 8, 20, 2, 3, kWhite);
  return ok && Save(heart, assets, "HeartIcon") && Save(bolt, assets, "BoltIcon") && Save(food, assets, "FoodIcon");
}

// Red towards the screen's edges, clear in the middle.
bool Vignette(const std::filesystem::path& assets) {
  Painter p(256, 144);
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      // Pixel centres mapped to -1..1 on both axes, whatever the canvas size; the half pixel keeps
      // the picture symmetric.
      const float dx = (x + 0.5f) / p.width() * 2 - 1, dy = (y + 0.5f) / p.height() * 2 - 1;
      const float d = std::sqrt(dx * dx * 0.8f + dy * dy);
      // The strength is 0 up to d = 0.55 and then rises to a cap of 0.9. The middle of a side edge
      // has d of about 0.89 and gets 0.57, the middle of the top edge gets 0.75, and the corners
      // reach the cap. The 0.8 weight on dx is what keeps the sides fainter.
      p.Blend(x, y, Paint{0.85f, 0.02f, 0.02f, 1}, std::clamp((d - 0.55f) / 0.6f, 0.0f, 0.9f));
    }
  }
  return Save(p, assets, "RedVignette");
}

bool Warning(const std::filesystem::path& assets) {
  Painter p(64, 64);
  p.Polygon({{32, 4}, {61, 58}, {3, 58}}, Paint{0.95f, 0.55f, 0.1f, 1});
  p.Polygon({{32, 12}, {53, 53}, {11, 53}}, Paint{0.15f, 0.1f, 0.05f, 1});
  // The fruit of the food icon again, its stalk starting at the top of the circle, y = 36 - 9 =
  // 27.
  p.Circle(32, 36, 9, Paint{0.95f, 0.55f, 0.1f, 1});
  p.Line(32, 27, 35, 21, 3, Paint{0.95f, 0.55f, 0.1f, 1});
  return Save(p, assets, "HungerWarning");
}

bool Buttons(const std::filesystem::path& assets) {
  Painter pause(76, 76);
  pause.Circle(38, 38, 36, kShade);
  pause.Ring(38, 38, 34, 3, kEdge);
  pause.Rect(26, 22, 34, 54, kWhite, 2);
  pause.Rect(42, 22, 50, 54, kWhite, 2);
  Painter face(90, 90);
  face.Circle(45, 45, 43, kShade);
  face.Ring(45, 45, 41, 3, kEdge);
  Painter on(56, 56), off(56, 56);
  // Both lamps get the same body and only `on` gets rays afterwards, so swapping the pictures does
  // not shift the lamp.
  for (Painter* lamp : {&on, &off}) {
    lamp->Polygon({{14, 10}, {42, 10}, {36, 30}, {20, 30}}, kWhite);
    lamp->Rect(22, 30, 34, 48, kWhite, 3);
  }
  // The three rays fan out from (28, 8) to x = 10, 28 and 46 at y = 1.
  for (int i = 0; i < 3; ++i) on.Line(28, 8, 10 + 18.f * i, 1, 2, kWhite);
  return Save(pause, assets, "PauseButton") && Save(face, assets, "LampFace") && Save(on, assets, "LampOn") &&
         Save(off, assets, "LampOff");
}

// The clock's day and night marks: a disc with eight rays, and a crescent
// (a disc less an offset one).
bool SunAndMoon(const std::filesystem::path& assets) {
  Painter sun(44, 44);
  sun.Circle(22, 22, 10, kWhite);
  for (int i = 0; i < 8; ++i) {
    const float a = i * 3.14159265f / 4, c = std::cos(a), s = std::sin(a);
    // Each ray runs from 14 to 20 pixels from the centre, clear of the disc of radius 10; the
    // first goes from (36, 22) to (42, 22).
    sun.Line(22 + 14 * c, 22 + 14 * s, 22 + 20 * c, 22 + 20 * s, 3.5f, kWhite);
  }
  Painter moon(44, 44);
  moon.Fill(kWhite, [](float x, float y) {
    const float disc = std::hypot(x - 22, y - 22) - 17;
    // Negative only outside the second circle, so the maximum is negative just where a point is in
    // the disc and not in the bite. At (31, 16) the disc gives about -6 but the bite 14, so it
    // stays empty.
    const float bite = 14 - std::hypot(x - 31, y - 16);
    return std::max(disc, bite);
  });
  return Save(sun, assets, "Sun") && Save(moon, assets, "Moon");
}

}  // namespace

bool DrawRootPictures(const std::filesystem::path& assets) {
  // Every group runs even if an earlier one failed; only the saves within a group stop early.
  bool ok = BarPictures(assets);
  ok &= Vignette(assets);
  ok &= Warning(assets);
  ok &= Buttons(assets);
  ok &= SunAndMoon(assets);
  return ok;
}

}  // namespace gen
