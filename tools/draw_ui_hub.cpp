// The hub view's pictures: button faces (the main row's and the wide start
// button), the purse bar's backing, gold and gem marks, and the promotion
// window's frame. Shapes and colours only.
#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

constexpr const char* kFolder = "Textures/UI/MainCity/";

bool Save(const Painter& p, const std::filesystem::path& assets, const char* name) {
  return p.Save(assets / (std::string(kFolder) + name + ".png"), kDrawUiTool);
}

Painter Face(int w, int h, Paint body, Paint rim) { return ButtonFace(w, h, body, rim, 0.28f, 3, 0.1f); }

}  // namespace

bool DrawHubPictures(const std::filesystem::path& assets) {
  bool ok = true;
  ok &= Save(Face(150, 80, {0.16f, 0.18f, 0.22f, 0.92f}, {0.78f, 0.62f, 0.3f, 1}), assets, "Button");
  ok &= Save(Face(340, 100, {0.55f, 0.16f, 0.1f, 0.95f}, {0.98f, 0.78f, 0.4f, 1}), assets, "ButtonWide");
  {
    Painter p(460, 64);
    p.Rect(0, 0, 460, 64, {0, 0, 0, 0.55f}, 30);
    p.Rect(3, 3, 457, 61, {0.12f, 0.12f, 0.15f, 0.6f}, 27);
    ok &= Save(p, assets, "Bar");
  }
  {
    Painter p(44, 44);
    p.Circle(22, 22, 20, {0.75f, 0.55f, 0.1f, 1});
    p.Circle(22, 22, 15, {1, 0.82f, 0.3f, 1});
    ok &= Save(p, assets, "Gold");
  }
  {
    Painter p(44, 44);
    p.Polygon({{22, 2}, {41, 16}, {22, 42}, {3, 16}}, {0.3f, 0.75f, 1, 1});
    p.Polygon({{22, 8}, {34, 16}, {22, 32}, {10, 16}}, {0.7f, 0.92f, 1, 1});
    ok &= Save(p, assets, "Gem");
  }
  {
    Painter p(320, 210);
    p.Rect(0, 0, 320, 210, {0.78f, 0.62f, 0.3f, 1}, 20);
    p.Rect(5, 5, 315, 205, {0.1f, 0.1f, 0.13f, 0.95f}, 16);
    ok &= Save(p, assets, "Frame");
  }
  return ok;
}

}  // namespace gen
