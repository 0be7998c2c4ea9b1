// The main city's reward pictures: the back arrow of a block, a gem, a gold
// coin, the TV, a weapon silhouette and the bounty target's frame. Shapes
// and colours only.
#include <cmath>

#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

constexpr const char* kFolder = "Textures/UI/Rewards/";

bool Save(const Painter& p, const std::filesystem::path& assets, const char* name) {
  return p.Save(assets / (std::string(kFolder) + name + ".png"), kDrawUiTool);
}

}  // namespace

bool DrawRewardsPictures(const std::filesystem::path& assets) {
  bool ok = true;
  {
    // A rounded plate with an arrow pointing left.
    Painter p(120, 80);
    p.Rect(0, 0, 120, 80, {0.62f, 0.66f, 0.7f, 1}, 18);
    p.Rect(4, 4, 116, 76, {0.16f, 0.19f, 0.22f, 1}, 15);
    p.Polygon({{28, 40}, {56, 16}, {56, 30}, {92, 30}, {92, 50}, {56, 50}, {56, 64}}, {0.95f, 0.95f, 0.95f, 1});
    ok &= Save(p, assets, "Back");
  }
  {
    Painter p(64, 64);
    p.Polygon({{32, 4}, {58, 24}, {32, 60}, {6, 24}}, {0.25f, 0.75f, 0.95f, 1});
    p.Polygon({{32, 4}, {58, 24}, {32, 24}}, {0.6f, 0.9f, 1, 1});
    p.Polygon({{6, 24}, {32, 24}, {32, 60}}, {0.15f, 0.5f, 0.8f, 1});
    ok &= Save(p, assets, "Gem");
  }
  {
    Painter p(64, 64);
    p.Circle(32, 32, 29, {0.75f, 0.55f, 0.1f, 1});
    p.Circle(32, 32, 24, {1, 0.82f, 0.25f, 1});
    p.Ring(32, 32, 15, 4, {0.8f, 0.6f, 0.12f, 1});
    ok &= Save(p, assets, "Coin");
  }
  {
    // A set with snow on its screen and two antennae.
    Painter p(120, 96);
    p.Line(60, 22, 36, 2, 4, {0.7f, 0.7f, 0.72f, 1});
    p.Line(60, 22, 84, 2, 4, {0.7f, 0.7f, 0.72f, 1});
    p.Rect(4, 20, 116, 92, {0.35f, 0.24f, 0.16f, 1}, 10);
    p.Rect(14, 28, 92, 84, {0.75f, 0.8f, 0.82f, 1}, 6);
    for (int i = 0; i < 40; ++i) {
      const float x = 18 + static_cast<float>((i * 37) % 70), y = 32 + static_cast<float>((i * 53) % 48);
      p.Circle(x, y, 1.6f, {0.3f, 0.32f, 0.35f, 1});
    }
    p.Circle(104, 44, 5, {0.9f, 0.75f, 0.3f, 1});
    p.Circle(104, 66, 5, {0.9f, 0.75f, 0.3f, 1});
    ok &= Save(p, assets, "Tv");
  }
  {
    // A rifle's side view.
    Painter p(96, 64);
    const Paint steel{0.75f, 0.78f, 0.8f, 1};
    p.Rect(8, 24, 84, 36, steel, 3);
    p.Rect(84, 27, 94, 32, steel);
    p.Polygon({{8, 26}, {8, 44}, {0, 48}, {0, 30}}, {0.5f, 0.35f, 0.2f, 1});
    p.Polygon({{40, 36}, {50, 36}, {46, 56}, {36, 56}}, steel);
    p.Polygon({{56, 36}, {64, 36}, {66, 50}, {58, 50}}, steel);
    ok &= Save(p, assets, "Weapon");
  }
  {
    // The target's frame: a red ring and cross hairs, for a missing icon too.
    Painter p(96, 96);
    p.Circle(48, 48, 46, {0.12f, 0.1f, 0.1f, 0.9f});
    p.Ring(48, 48, 36, 6, {0.9f, 0.25f, 0.2f, 1});
    p.Line(48, 6, 48, 30, 4, {0.9f, 0.25f, 0.2f, 1});
    p.Line(48, 66, 48, 90, 4, {0.9f, 0.25f, 0.2f, 1});
    p.Line(6, 48, 30, 48, 4, {0.9f, 0.25f, 0.2f, 1});
    p.Line(66, 48, 90, 48, 4, {0.9f, 0.25f, 0.2f, 1});
    ok &= Save(p, assets, "Target");
  }
  return ok;
}

}  // namespace gen
