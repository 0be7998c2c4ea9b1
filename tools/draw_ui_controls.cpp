// The controls' pictures: button faces (with their grey looks), the
// cool-down disc, the stick's ring and knob, the fire, run, walk and grenade
// marks, the grenade's range ring, cancel zone and aim markers, and the five
// prop icons and the ammo refill's. Shapes and colours only; the widgets tint them.
#include <cmath>
#include <functional>
#include <string>

#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {
namespace {

constexpr Paint kWhite{1, 1, 1, 1};
constexpr Paint kGrey{0.55f, 0.55f, 0.55f, 1};
constexpr Paint kShade{0, 0, 0, 0.35f};

bool Draw(const std::filesystem::path& file, int side, const std::function<void(Painter&)>& paint) {
  Painter p(side, side);
  paint(p);
  return p.Save(file, kDrawUiTool);
}

// A round face with a darker rim; the grey look is the same in grey.
void Face(Painter& p, Paint colour) {
  const float c = p.width() / 2.0f;
  p.Circle(c, c, c - 2, colour);
  p.Ring(c, c, c - 6, 4, kShade);
}

void FireMark(Painter& p, Paint colour) {
  const float c = p.width() / 2.0f;
  Face(p, colour);
  p.Ring(c, c, c * 0.45f, c * 0.08f, kWhite);
  p.Line(c, c * 0.35f, c, c * 0.75f, c * 0.08f, kWhite);
  p.Line(c, c * 1.25f, c, c * 1.65f, c * 0.08f, kWhite);
  p.Line(c * 0.35f, c, c * 0.75f, c, c * 0.08f, kWhite);
  p.Line(c * 1.25f, c, c * 1.65f, c, c * 0.08f, kWhite);
}

// A running or walking figure: head, body and limbs as strokes.
void Figure(Painter& p, bool running) {
  const float s = static_cast<float>(p.width());
  const float w = s * 0.07f;
  p.Circle(s * 0.55f, s * 0.2f, s * 0.08f, kWhite);
  p.Line(s * 0.52f, s * 0.32f, s * 0.46f, s * 0.58f, w, kWhite);
  const float stride = running ? 0.24f : 0.12f;
  p.Line(s * 0.46f, s * 0.58f, s * (0.46f - stride), s * 0.86f, w, kWhite);
  p.Line(s * 0.46f, s * 0.58f, s * (0.46f + stride), s * 0.86f, w, kWhite);
  p.Line(s * 0.5f, s * 0.38f, s * (0.5f - stride), s * 0.5f, w, kWhite);
  p.Line(s * 0.5f, s * 0.38f, s * (0.5f + stride), s * 0.46f, w, kWhite);
}

void GrenadeMark(Painter& p, Paint colour) {
  const float s = static_cast<float>(p.width());
  p.Circle(s * 0.5f, s * 0.58f, s * 0.28f, colour);
  p.Rect(s * 0.42f, s * 0.2f, s * 0.58f, s * 0.32f, colour, s * 0.02f);
  p.Line(s * 0.58f, s * 0.24f, s * 0.74f, s * 0.36f, s * 0.05f, colour);
  p.Line(s * 0.36f, s * 0.58f, s * 0.64f, s * 0.58f, s * 0.03f, kShade);
}

bool Props(const std::filesystem::path& ui) {
  bool ok = true;
  // Drink: a can.
  ok &= Draw(ui / "drink.png", 128, [](Painter& p) {
    p.Rect(38, 22, 90, 108, Paint{0.3f, 0.75f, 0.95f, 1}, 10);
    p.Rect(44, 50, 84, 80, kWhite, 4);
  });
  // Drug: a kit with a cross.
  ok &= Draw(ui / "drug.png", 128, [](Painter& p) {
    p.Rect(18, 30, 110, 104, kWhite, 12);
    p.Rect(56, 42, 72, 92, Paint{0.9f, 0.2f, 0.25f, 1});
    p.Rect(39, 59, 89, 75, Paint{0.9f, 0.2f, 0.25f, 1});
  });
  // Food: a tin with a lid.
  ok &= Draw(ui / "food.png", 128, [](Painter& p) {
    p.Rect(24, 44, 104, 104, Paint{0.9f, 0.7f, 0.3f, 1}, 10);
    p.Rect(20, 34, 108, 48, Paint{0.75f, 0.55f, 0.2f, 1}, 6);
  });
  // Grenade.
  ok &= Draw(ui / "grenade.png", 128, [](Painter& p) { GrenadeMark(p, Paint{0.4f, 0.6f, 0.3f, 1}); });
  // Battery: a cell with a bolt.
  ok &= Draw(ui / "battery.png", 128, [](Painter& p) {
    p.Rect(34, 26, 94, 110, Paint{0.95f, 0.85f, 0.25f, 1}, 8);
    p.Rect(52, 16, 76, 28, Paint{0.95f, 0.85f, 0.25f, 1}, 3);
    p.Polygon({{68, 38}, {50, 72}, {64, 72}, {58, 98}, {78, 62}, {64, 62}}, kShade);
  });
  // Ammo (the shop's refill): three cartridges, brass cases and copper tips.
  ok &= Draw(ui / "ammo.png", 128, [](Painter& p) {
    for (const float x : {34.f, 64.f, 94.f}) {
      p.Rect(x - 11, 52, x + 11, 110, Paint{0.85f, 0.65f, 0.25f, 1}, 3);
      p.Circle(x, 48, 11, Paint{0.75f, 0.4f, 0.25f, 1});
      p.Rect(x - 11, 46, x + 11, 54, Paint{0.75f, 0.4f, 0.25f, 1});
      p.Rect(x - 12, 100, x + 12, 110, Paint{0.7f, 0.5f, 0.2f, 1}, 2);
    }
  });
  return ok;
}

}  // namespace

bool DrawControlsPictures(const std::filesystem::path& assets) {
  const std::filesystem::path ui = assets / "Textures/UI/Controls";
  bool ok = true;
  ok &= Draw(ui / "Button.png", 128, [](Painter& p) { Face(p, kWhite); });
  ok &= Draw(ui / "ButtonGrey.png", 128, [](Painter& p) { Face(p, kGrey); });
  ok &= Draw(ui / "Fire.png", 128, [](Painter& p) { FireMark(p, kWhite); });
  ok &= Draw(ui / "FireGrey.png", 128, [](Painter& p) { FireMark(p, kGrey); });
  ok &= Draw(ui / "FireEmpty.png", 128, [](Painter& p) {
    FireMark(p, Paint{0.85f, 0.15f, 0.15f, 1});
    p.Line(30, 30, 98, 98, 8, kWhite);
  });
  // The cool-down disc: a plain disc the radial fill cuts.
  ok &= Draw(ui / "CoolDown.png", 128, [](Painter& p) { p.Circle(64, 64, 62, kWhite); });
  ok &= Draw(ui / "StickRing.png", 256, [](Painter& p) {
    p.Circle(128, 128, 126, Paint{1, 1, 1, 0.35f});
    p.Ring(128, 128, 120, 6, kWhite);
  });
  ok &= Draw(ui / "StickKnob.png", 128, [](Painter& p) {
    p.Circle(64, 64, 62, kWhite);
    p.Ring(64, 64, 50, 4, kShade);
  });
  ok &= Draw(ui / "Run.png", 128, [](Painter& p) { Figure(p, true); });
  ok &= Draw(ui / "Walk.png", 128, [](Painter& p) { Figure(p, false); });
  ok &= Draw(ui / "Grenade.png", 128, [](Painter& p) { GrenadeMark(p, kWhite); });
  ok &= Draw(ui / "GrenadeGrey.png", 128, [](Painter& p) { GrenadeMark(p, kGrey); });
  ok &= Draw(ui / "Range.png", 256, [](Painter& p) { p.Ring(128, 128, 120, 8, kWhite); });
  ok &= Draw(ui / "Cancel.png", 128, [](Painter& p) {
    p.Circle(64, 64, 62, kWhite);
    p.Line(40, 40, 88, 88, 12, kShade);
    p.Line(88, 40, 40, 88, 12, kShade);
  });
  ok &= Draw(ui / "AimMark.png", 128, [](Painter& p) {
    p.Ring(64, 64, 56, 8, kWhite);
    p.Circle(64, 64, 10, kWhite);
  });
  ok &= Draw(ui / "AimCancel.png", 128, [](Painter& p) {
    p.Ring(64, 64, 56, 8, kWhite);
    p.Line(40, 40, 88, 88, 10, kWhite);
    p.Line(88, 40, 40, 88, 10, kWhite);
  });
  ok &= Props(assets / "Prop/UI");
  return ok;
}

}  // namespace gen
