// The weapon picker's pictures: the stats card, the list's entry faces
// (plain, selected, in the other slot), the lock, the level pips lit and
// unlit, the fire-mode marks, the button faces, the back arrow, the list's
// browse arrows, the
// level-up and unlock sparkles and the video wait ring. Shapes and colours only.
#include <cmath>

#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

constexpr const char* kFolder = "Textures/UI/MainCity/Weapons/";

bool Save(const Painter& p, const std::filesystem::path& assets, const char* name) {
  return p.Save(assets / (std::string(kFolder) + name + ".png"), kDrawUiTool);
}

Painter Face(int w, int h, Paint body, Paint rim) { return ButtonFace(w, h, body, rim); }

Painter Star(int size, Paint paint) {
  Painter p(size, size);
  const float c = size / 2.0f;
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 5 - 3.14159265f / 2;
    const float r = i % 2 == 0 ? c - 1 : c * 0.42f;
    points.push_back({c + r * std::cos(angle), c + r * std::sin(angle)});
  }
  p.Polygon(points, paint);
  return p;
}

}  // namespace

bool DrawWeaponPickerPictures(const std::filesystem::path& assets) {
  bool ok = true;
  {
    Painter p(420, 470);
    p.Rect(0, 0, 420, 470, {0.5f, 0.46f, 0.36f, 1}, 20);
    p.Rect(5, 5, 415, 465, {0.08f, 0.09f, 0.1f, 0.92f}, 16);
    p.Rect(14, 14, 406, 66, {0.8f, 0.62f, 0.25f, 0.3f}, 10);
    ok &= Save(p, assets, "Card");
  }
  {
    Painter p(200, 100);
    p.Rect(0, 0, 200, 100, {0.4f, 0.42f, 0.45f, 1}, 14);
    p.Rect(3, 3, 197, 97, {0.13f, 0.15f, 0.17f, 0.95f}, 11);
    ok &= Save(p, assets, "Entry");
  }
  {
    Painter p(200, 100);
    p.Rect(0, 0, 200, 100, {1, 0.8f, 0.3f, 1}, 14);
    p.Rect(4, 4, 196, 96, {0.3f, 0.24f, 0.1f, 0.95f}, 10);
    ok &= Save(p, assets, "EntrySelected");
  }
  {
    // A blue corner badge: the weapon sits in the other slot.
    Painter p(64, 40);
    p.Rect(0, 0, 64, 40, {0.2f, 0.45f, 0.85f, 1}, 10);
    p.Rect(3, 3, 61, 37, {0.1f, 0.25f, 0.55f, 1}, 8);
    ok &= Save(p, assets, "OtherSlot");
  }
  {
    Painter p(48, 56);
    p.Ring(24, 20, 13, 6, {0.85f, 0.85f, 0.88f, 1});
    p.Rect(6, 22, 42, 54, {0.85f, 0.85f, 0.88f, 1}, 5);
    p.Circle(24, 36, 4.5f, {0.15f, 0.15f, 0.17f, 1});
    p.Rect(22, 38, 26, 47, {0.15f, 0.15f, 0.17f, 1}, 1);
    ok &= Save(p, assets, "Lock");
  }
  {
    Painter lit(44, 20);
    lit.Rect(0, 0, 44, 20, {1, 0.78f, 0.25f, 1}, 6);
    lit.Rect(3, 3, 41, 9, {1, 1, 1, 0.35f}, 3);
    ok &= Save(lit, assets, "Pip");
    Painter off(44, 20);
    off.Rect(0, 0, 44, 20, {0.35f, 0.36f, 0.38f, 1}, 6);
    off.Rect(2, 2, 42, 18, {0.16f, 0.17f, 0.18f, 1}, 5);
    ok &= Save(off, assets, "PipOff");
  }
  {
    // Automatic: three rounds in a row; manual: one.
    Painter a(96, 36);
    a.Rect(0, 0, 96, 36, {0.25f, 0.55f, 0.3f, 1}, 9);
    for (int i = 0; i < 3; ++i) a.Rect(14.0f + 26 * i, 10, 30.0f + 26 * i, 26, {0.95f, 0.85f, 0.5f, 1}, 4);
    ok &= Save(a, assets, "Auto");
    Painter m(96, 36);
    m.Rect(0, 0, 96, 36, {0.45f, 0.38f, 0.25f, 1}, 9);
    m.Rect(40, 10, 56, 26, {0.95f, 0.85f, 0.5f, 1}, 4);
    ok &= Save(m, assets, "Manual");
  }
  ok &= Save(Face(220, 76, {0.62f, 0.45f, 0.1f, 1}, {0.98f, 0.8f, 0.35f, 1}), assets, "ButtonGold");
  ok &= Save(Face(220, 76, {0.15f, 0.45f, 0.2f, 1}, {0.5f, 0.9f, 0.5f, 1}), assets, "ButtonGreen");
  ok &= Save(Face(220, 76, {0.4f, 0.2f, 0.6f, 1}, {0.8f, 0.6f, 1, 1}), assets, "ButtonGem");
  ok &= Save(Face(220, 76, {0.15f, 0.3f, 0.55f, 1}, {0.55f, 0.75f, 1, 1}), assets, "ButtonVideo");
  {
    Painter p(120, 80);
    p.Rect(0, 0, 120, 80, {0.62f, 0.66f, 0.7f, 1}, 18);
    p.Rect(3, 3, 117, 77, {0.18f, 0.2f, 0.23f, 0.95f}, 15);
    p.Polygon({{28, 40}, {58, 16}, {58, 31}, {94, 31}, {94, 49}, {58, 49}, {58, 64}}, {0.95f, 0.95f, 0.95f, 1});
    ok &= Save(p, assets, "Back");
  }
  for (const bool next : {false, true}) {
    // The list's browse buttons: a triangle to the left or to the right.
    Painter p(100, 60);
    p.Rect(0, 0, 100, 60, {0.62f, 0.66f, 0.7f, 1}, 14);
    p.Rect(3, 3, 97, 57, {0.18f, 0.2f, 0.23f, 0.95f}, 11);
    const float tip = next ? 66 : 34, base = next ? 38 : 62;
    p.Polygon({{tip, 30}, {base, 14}, {base, 46}}, {0.95f, 0.95f, 0.95f, 1});
    ok &= Save(p, assets, next ? "Next" : "Previous");
  }
  ok &= Save(Star(64, {1, 0.9f, 0.4f, 1}), assets, "Sparkle");
  {
    Painter p(96, 96);
    p.Ring(48, 48, 36, 10, {1, 1, 1, 0.25f});
    p.Line(48, 12, 78, 30, 10, {1, 1, 1, 0.9f});
    ok &= Save(p, assets, "Wait");
  }
  return ok;
}

}  // namespace gen
