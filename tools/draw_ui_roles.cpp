// The role picker's pictures: its two side frames, the button faces (choose,
// video, gem), the browse arrows, the stat bar's track and fill, the lock,
// the gem, the video mark, the back arrow and the unlock burst. Shapes and
// colours only.
#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

constexpr const char* kFolder = "Textures/UI/MainCity/Roles/";

bool Save(const Painter& p, const std::filesystem::path& assets, const char* name) {
  return p.Save(assets / (std::string(kFolder) + name + ".png"), kDrawUiTool);
}

// Fixes the last four arguments of ButtonFace, so the picker's faces differ only in size and
// colours.
Painter Face(int w, int h, Paint body, Paint rim) { return ButtonFace(w, h, body, rim, 0.3f, 4, 0.14f, 0.45f); }

// A right-pointing chevron; `mirror` points it left.
Painter Arrow(bool mirror) {
  Painter p(64, 96);
  // Mirrors about the canvas middle, so 10 becomes 54 and 58 becomes 6. The 64 is the canvas width
  // and has to change with it.
  auto x = [mirror](float v) { return mirror ? 64 - v : v; };
  p.Polygon({{x(10), 6}, {x(58), 48}, {x(10), 90}, {x(10), 66}, {x(30), 48}, {x(10), 30}}, {0.95f, 0.85f, 0.55f, 1});
  return p;
}

}  // namespace

bool DrawRolePickerPictures(const std::filesystem::path& assets) {
  // Each save is joined with `&=`, so a failure is remembered while the later pictures are still
  // drawn and saved.
  bool ok = true;
  {
    Painter p(200, 250);
    p.Rect(0, 0, 200, 250, {0.5f, 0.46f, 0.36f, 1}, 18);
    p.Rect(4, 4, 196, 246, {0.07f, 0.08f, 0.1f, 0.9f}, 15);
    p.Rect(12, 12, 188, 44, {0.85f, 0.6f, 0.2f, 0.3f}, 8);
    ok &= Save(p, assets, "Frame");
  }
  ok &= Save(Face(260, 80, {0.2f, 0.45f, 0.25f, 1}, {0.6f, 0.9f, 0.6f, 1}), assets, "Choose");
  ok &= Save(Face(260, 80, {0.2f, 0.3f, 0.55f, 1}, {0.55f, 0.7f, 1, 1}), assets, "Video");
  ok &= Save(Face(260, 80, {0.45f, 0.15f, 0.5f, 1}, {0.9f, 0.6f, 1, 1}), assets, "Gem");
  ok &= Save(Face(120, 80, {0.22f, 0.25f, 0.28f, 1}, {0.62f, 0.66f, 0.7f, 1}), assets, "BackFace");
  ok &= Save(Arrow(false), assets, "Right");
  ok &= Save(Arrow(true), assets, "Left");
  {
    // Track and fill share one canvas size and corner radius, so they line up when laid over each
    // other.
    Painter p(220, 20);
    p.Rect(0, 0, 220, 20, {0.2f, 0.2f, 0.22f, 1}, 9);
    p.Rect(2, 2, 218, 18, {0.05f, 0.05f, 0.06f, 1}, 7);
    ok &= Save(p, assets, "BarBack");
  }
  {
    Painter p(220, 20);
    p.Rect(0, 0, 220, 20, {0.95f, 0.65f, 0.2f, 1}, 9);
    p.Rect(4, 3, 216, 9, {1, 1, 1, 0.25f}, 4);
    ok &= Save(p, assets, "BarFill");
  }
  {
    Painter p(56, 64);
    const Paint metal{0.8f, 0.78f, 0.7f, 1};
    // The shackle is a band 4 pixels to either side of a circle of radius 14; negative values are
    // inside. Adding 100 below y = 26 pushes the lower half outside: (28, 10) gives -4 and is
    // painted, (28, 38) gives 96 and is not. The lock's body starts at y = 26 and closes the cut.
    p.Fill(metal, [](float x, float y) { return std::abs(std::hypot(x - 28, y - 24) - 14) - 4 + (y > 26 ? 100 : 0); });
    p.Rect(6, 26, 50, 62, {0.85f, 0.7f, 0.25f, 1}, 6);
    p.Circle(28, 41, 5, {0.1f, 0.08f, 0.05f, 1});
    p.Rect(26, 42, 30, 54, {0.1f, 0.08f, 0.05f, 1});
    ok &= Save(p, assets, "Lock");
  }
  {
    Painter p(40, 40);
    p.Polygon({{20, 2}, {38, 15}, {20, 38}, {2, 15}}, {0.75f, 0.35f, 1, 1});
    p.Polygon({{20, 2}, {28, 15}, {20, 38}, {12, 15}}, {0.9f, 0.7f, 1, 1});
    ok &= Save(p, assets, "GemIcon");
  }
  {
    Painter p(40, 40);
    p.Rect(2, 6, 38, 34, {0.9f, 0.9f, 1, 1}, 6);
    p.Polygon({{15, 12}, {29, 20}, {15, 28}}, {0.2f, 0.3f, 0.55f, 1});
    ok &= Save(p, assets, "VideoIcon");
  }
  {
    Painter p(48, 48);
    p.Polygon({{30, 6}, {36, 12}, {22, 24}, {36, 36}, {30, 42}, {10, 24}}, {0.95f, 0.95f, 0.95f, 1});
    ok &= Save(p, assets, "BackArrow");
  }
  {
    Painter p(128, 128);
    // The edge's radius swings with the angle between 34 and 60. The absolute cosine of 4a peaks
    // every 45 degrees, which gives eight rays: 60 at 0 degrees, 34 at 22.5. The longest ray stays
    // 4 pixels inside the canvas.
    p.Fill({1, 0.85f, 0.35f, 0.8f}, [](float x, float y) {
      const float dx = x - 64, dy = y - 64;
      const float a = std::atan2(dy, dx);
      return std::hypot(dx, dy) - (34 + 26 * std::abs(std::cos(4 * a)));
    });
    ok &= Save(p, assets, "Burst");
  }
  {
    Painter p(32, 32);
    p.Circle(16, 16, 14, {0.3f, 0.8f, 0.4f, 1});
    // The tick is one closed outline: down and up along its upper edge, then back along the lower
    // one.
    p.Polygon({{8, 16}, {14, 22}, {25, 10}, {27, 12}, {14, 26}, {6, 18}}, {1, 1, 1, 1});
    ok &= Save(p, assets, "InfoOk");
  }
  {
    Painter p(32, 32);
    p.Circle(16, 16, 14, {0.5f, 0.5f, 0.55f, 1});
    p.Rect(14, 20, 18, 24, {1, 1, 1, 1});
    // A question mark's hook: a ring of radius 5 with its lower left cut away by the added 100.
    // The point (16, 17) stays, as x is not below 16, and the hook ends just above the dot.
    p.Fill({1, 1, 1, 1}, [](float x, float y) { return std::abs(std::hypot(x - 16, y - 12) - 5) - 1.8f + (y > 14 && x < 16 ? 100 : 0); });
    ok &= Save(p, assets, "InfoNo");
  }
  return ok;
}

}  // namespace gen
