// The options panel's pictures: its frame, button faces (plain and the red
// quit), the preset selection ring, the switch box and its check mark, and
// the intro banner's backing strip. Shapes and colours only.
#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

constexpr const char* kFolder = "Textures/UI/Options/";

bool Save(const Painter& p, const std::filesystem::path& assets, const char* name) {
  return p.Save(assets / (std::string(kFolder) + name + ".png"), kDrawUiTool);
}

Painter Face(int w, int h, Paint body, Paint rim) { return ButtonFace(w, h, body, rim); }

}  // namespace

bool DrawOptionsPictures(const std::filesystem::path& assets) {
  bool ok = true;
  {
    Painter p(340, 280);
    p.Rect(0, 0, 340, 280, {0.55f, 0.5f, 0.38f, 1}, 22);
    p.Rect(5, 5, 335, 275, {0.09f, 0.1f, 0.11f, 0.94f}, 18);
    p.Rect(14, 14, 326, 48, {0.8f, 0.62f, 0.25f, 0.35f}, 10);
    ok &= Save(p, assets, "Frame");
  }
  ok &= Save(Face(180, 70, {0.22f, 0.26f, 0.3f, 1}, {0.62f, 0.66f, 0.7f, 1}), assets, "Button");
  ok &= Save(Face(180, 70, {0.55f, 0.13f, 0.1f, 1}, {0.9f, 0.45f, 0.35f, 1}), assets, "ButtonRed");
  {
    // A rounded ring around a preset button.
    const Paint gold{1, 0.78f, 0.25f, 1};
    Painter ring(188, 78);
    ring.Fill(gold, [](float x, float y) {
      const float dx = std::max(std::abs(x - 94) - 74, 0.0f), dy = std::max(std::abs(y - 39) - 19, 0.0f);
      return std::abs(std::hypot(dx, dy) - 17) - 2.5f;
    });
    ok &= Save(ring, assets, "Sel");
  }
  {
    Painter p(64, 64);
    p.Rect(0, 0, 64, 64, {0.62f, 0.66f, 0.7f, 1}, 10);
    p.Rect(4, 4, 60, 60, {0.12f, 0.14f, 0.16f, 1}, 7);
    ok &= Save(p, assets, "Box");
  }
  {
    Painter p(52, 52);
    p.Polygon({{8, 27}, {20, 39}, {44, 12}, {48, 17}, {20, 47}, {4, 32}}, {0.45f, 0.95f, 0.45f, 1});
    ok &= Save(p, assets, "Check");
  }
  {
    Painter p(380, 125);
    // Dark on the left where the lines begin, fading out to the right.
    p.Fill({0, 0, 0, 0.6f}, [](float x, float) { return x / 380.0f - 0.5f; });
    ok &= Save(p, assets, "Banner");
  }
  return ok;
}

}  // namespace gen
