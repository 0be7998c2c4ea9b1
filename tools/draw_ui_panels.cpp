// The in-level panels' pictures: frames of the revive, shop and level-up
// panels, their button faces, the revive countdown ring, the gold and gem
// marks and the badges. Shapes and colours only; words are text widgets.
#include <functional>
#include <string>

#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

constexpr Paint kEdge{0.85f, 0.75f, 0.45f, 1};

// A rounded frame: a dark body inside a light edge.
void Frame(Painter& p, Paint body, float radius) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.Rect(0, 0, w, h, kEdge, radius);
  p.Rect(4, 4, w - 4, h - 4, body, radius - 3);
}

// A button face: a body with a lighter top half.
void Face(Painter& p, Paint body) {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  p.Rect(0, 0, w, h, body, 16);
  p.Rect(6, 4, w - 6, h / 2, Paint{1, 1, 1, 0.18f}, 12);
}

}  // namespace

bool DrawPanelPictures(const std::filesystem::path& assets) {
  struct Drawn {
    const char* name;
    int width, height;
    std::function<void(Painter&)> draw;
  };
  const Drawn pictures[] = {
      {"PanelFrame", 128, 128, [](Painter& p) { Frame(p, Paint{0.08f, 0.1f, 0.12f, 0.94f}, 20); }},
      {"SlotFrame", 96, 128, [](Painter& p) { Frame(p, Paint{0.16f, 0.19f, 0.22f, 1}, 12); }},
      {"CardFrame", 128, 128, [](Painter& p) { Frame(p, Paint{0.14f, 0.2f, 0.28f, 1}, 18); }},
      {"ButtonGreen", 128, 64, [](Painter& p) { Face(p, Paint{0.2f, 0.62f, 0.3f, 1}); }},
      {"ButtonBlue", 128, 64, [](Painter& p) { Face(p, Paint{0.2f, 0.42f, 0.75f, 1}); }},
      {"ButtonGrey", 128, 64, [](Painter& p) { Face(p, Paint{0.4f, 0.42f, 0.45f, 1}); }},
      {"ReviveRing", 128, 128,
       [](Painter& p) {
         p.Ring(64, 64, 54, 14, Paint{0.3f, 0.05f, 0.05f, 1});
         p.Ring(64, 64, 54, 9, Paint{0.95f, 0.3f, 0.25f, 1});
       }},
      {"Gold", 64, 64,
       [](Painter& p) {
         p.Circle(32, 32, 28, Paint{0.8f, 0.6f, 0.1f, 1});
         p.Circle(32, 32, 21, Paint{1, 0.84f, 0.25f, 1});
       }},
      {"Gem", 64, 64,
       [](Painter& p) {
         p.Polygon({{32, 4}, {58, 24}, {32, 60}, {6, 24}}, Paint{0.25f, 0.7f, 0.95f, 1});
         p.Polygon({{32, 4}, {44, 24}, {32, 60}, {20, 24}}, Paint{0.6f, 0.9f, 1, 0.8f});
       }},
      {"HalfBadge", 96, 64, [](Painter& p) { p.Rect(0, 0, 96, 64, Paint{0.85f, 0.2f, 0.2f, 1}, 14); }},
      {"MaxBadge", 128, 48, [](Painter& p) { p.Rect(0, 0, 128, 48, Paint{0.9f, 0.7f, 0.15f, 1}, 12); }},
  };
  bool ok = true;
  for (const Drawn& d : pictures) {
    Painter painter(d.width, d.height);
    d.draw(painter);
    ok &= painter.Save(assets / "Textures/UI/Panels" / (std::string(d.name) + ".png"), kDrawUiTool);
  }
  return ok;
}

}  // namespace gen
