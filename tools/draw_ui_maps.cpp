// The map, film and boss pickers' pictures: a view of each map of the level
// table ("Textures/Level/<Name>"), a still of each story mission
// ("Textures/Film/<Name>"), each boss card's picture (the BossChallenge rows'
// UIIcon paths) and the pickers' own faces, locks, stars and frames
// ("Textures/UI/Maps/"). Shapes and colours only; every map has its own
// sky, ground and skyline, so the pictures tell the maps apart.
#include <string>

#include "tools/content_writer.h"
#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

// Relative to the assets folder. The trailing slash matters, because Faces appends the picture's
// name directly to it.
constexpr const char* kFaces = "Textures/UI/Maps/";

// MapView paints these colours back to front: sky, skyline, then ground. A shape outside 0 to 3
// falls to the switch's default and draws cranes.
struct MapLook {
  Paint sky, ground, skyline;
  int shape;  // 0 houses, 1 chimneys, 2 towers and fences, 3 a tall block, 4 cranes
};

// The look of a map by its level id; the network forms look like their maps.
MapLook LookOf(const std::string& level) {
  // The number is searched for anywhere in the id, so a prefix or suffix doesn't change the look.
  // The tests run in order and the first match wins; an id that matches none gets the grey houses
  // at the end.
  if (level.find("1000") != std::string::npos) return {{0.55f, 0.7f, 0.85f, 1}, {0.35f, 0.45f, 0.3f, 1}, {0.3f, 0.3f, 0.32f, 1}, 2};
  if (level.find("1001") != std::string::npos) return {{0.85f, 0.55f, 0.35f, 1}, {0.4f, 0.33f, 0.25f, 1}, {0.2f, 0.15f, 0.14f, 1}, 0};
  if (level.find("1002") != std::string::npos) return {{0.55f, 0.65f, 0.35f, 1}, {0.3f, 0.32f, 0.24f, 1}, {0.18f, 0.2f, 0.16f, 1}, 1};
  if (level.find("1003") != std::string::npos) return {{0.45f, 0.52f, 0.45f, 1}, {0.36f, 0.36f, 0.26f, 1}, {0.16f, 0.2f, 0.14f, 1}, 2};
  if (level.find("1004") != std::string::npos) return {{0.3f, 0.4f, 0.6f, 1}, {0.3f, 0.32f, 0.36f, 1}, {0.85f, 0.88f, 0.9f, 1}, 3};
  if (level.find("1005") != std::string::npos) return {{0.2f, 0.35f, 0.5f, 1}, {0.15f, 0.3f, 0.42f, 1}, {0.12f, 0.14f, 0.18f, 1}, 4};
  if (level.find("2004") != std::string::npos || level.find("2001") != std::string::npos)
    return {{0.45f, 0.12f, 0.1f, 1}, {0.28f, 0.2f, 0.16f, 1}, {0.1f, 0.08f, 0.08f, 1}, 2};
  return {{0.4f, 0.4f, 0.45f, 1}, {0.3f, 0.3f, 0.3f, 1}, {0.15f, 0.15f, 0.15f, 1}, 0};
}

// A view of a map: a sky fading to the horizon, a skyline and the ground.
Painter MapView(const MapLook& look, int w, int h, bool network) {
  Painter p(w, h);
  const float horizon = h * 0.62f;
  // Eight bands step the sky from 70 percent brightness at the top (75 for blue) to the full
  // colour at the horizon. Each band reaches one pixel past its end so that rounding leaves no gap
  // before the next; the ground, painted later, covers the last band's extra pixel.
  for (int band = 0; band < 8; ++band) {
    const float t = band / 7.0f;
    const Paint sky{look.sky.r * (0.7f + 0.3f * t), look.sky.g * (0.7f + 0.3f * t), look.sky.b * (0.75f + 0.25f * t), 1};
    p.Rect(0, horizon * band / 8, static_cast<float>(w), horizon * (band + 1) / 8 + 1, sky);
  }
  // Skyline lengths are in units of a 520-wide view, so a 280-wide still (u about 0.54) shows the
  // same skyline, smaller. Heights scale with the width as well: the tallest block, 150 units,
  // fits under the top edge because a 292-high view has its horizon at 181.
  const float u = w / 520.0f;
  for (int i = 0; i < 7; ++i) {
    // Seven slots, 72 units apart: the last starts at 452, so a house roof reaching 62 units
    // further ends at 514, inside the 520. The remainders of i below vary the heights from slot to
    // slot.
    const float x = (20 + 72 * i) * u;
    switch (look.shape) {
      // Walls are 40, 54 or 68 units high in turn. The roof's peak is 28 above them and its eaves
      // stick out 6 on each side.
      case 0: p.Rect(x, horizon - (40 + 14 * (i % 3)) * u, x + 56 * u, horizon, look.skyline);
              p.Polygon({{x - 6 * u, horizon - (40 + 14 * (i % 3)) * u}, {x + 28 * u, horizon - (68 + 14 * (i % 3)) * u},
                         {x + 62 * u, horizon - (40 + 14 * (i % 3)) * u}}, look.skyline);
              break;
      case 1: p.Rect(x, horizon - 50 * u, x + 60 * u, horizon, look.skyline);
              p.Rect(x + 10 * u, horizon - (100 + 20 * (i % 2)) * u, x + 22 * u, horizon, look.skyline);
              break;
      case 2: p.Rect(x + 20 * u, horizon - (80 + 10 * (i % 2)) * u, x + 30 * u, horizon, look.skyline);
              p.Rect(x + 8 * u, horizon - (90 + 10 * (i % 2)) * u, x + 42 * u, horizon - (76 + 10 * (i % 2)) * u, look.skyline);
              p.Rect(x - 10 * u, horizon - 22 * u, x + 62 * u, horizon - 18 * u, look.skyline);
              break;
      // The middle slot gets the tall block, wider than its slot. Its neighbour on the right
      // overlaps it in the same colour but is 60 units high, so it stays below the red cross,
      // which starts at 70.
      case 3: if (i == 3) {
                p.Rect(x - 40 * u, horizon - 150 * u, x + 100 * u, horizon, look.skyline);
                p.Rect(x + 18 * u, horizon - 130 * u, x + 42 * u, horizon - 70 * u, {0.8f, 0.15f, 0.15f, 1});
                p.Rect(x - 2 * u, horizon - 112 * u, x + 62 * u, horizon - 88 * u, {0.8f, 0.15f, 0.15f, 1});
              } else {
                p.Rect(x, horizon - 60 * u, x + 54 * u, horizon, look.skyline);
              }
              break;
      default: p.Line(x, horizon, x, horizon - 110 * u, 6 * u, look.skyline);
               p.Line(x, horizon - 110 * u, x + 60 * u, horizon - 100 * u, 4 * u, look.skyline);
               p.Rect(x + 20 * u, horizon - 26 * u, x + 60 * u, horizon, {0.6f, 0.3f, 0.2f, 1});
               break;
    }
  }
  p.Rect(0, horizon, static_cast<float>(w), static_cast<float>(h), look.ground);
  // Faint dark stripes, 2 units thick, lie 8, 26, 44, 62 and 80 units below the horizon.
  for (int i = 0; i < 5; ++i)
    p.Rect(0, horizon + (8 + 18 * i) * u, static_cast<float>(w), horizon + (10 + 18 * i) * u, {0, 0, 0, 0.12f});
  if (network) {
    // Two figures side by side mark the co-op forms of a map.
    for (int i = 0; i < 2; ++i) {
      const float cx = w * (0.78f + 0.08f * i);
      p.Circle(cx, h * 0.7f, 9 * u, {0.95f, 0.95f, 0.9f, 1});
      p.Rect(cx - 9 * u, h * 0.74f, cx + 9 * u, h * 0.86f, {0.95f, 0.95f, 0.9f, 1}, 4 * u);
    }
  }
  return p;
}

// A still of a mission: its map's view with the objective's mark and one
// notch per mission of the map reached so far.
Painter FilmStill(const MapLook& look, int objective, int inner) {
  Painter p = MapView(look, 280, 170, false);
  const Paint mark{1, 0.9f, 0.5f, 1};
  // Fixed pixels, matched to the 280 by 170 view above; changing that size means moving the mark
  // and the notches too. The dark disc keeps the pale mark readable on a bright sky.
  const float cx = 220, cy = 48;
  p.Circle(cx, cy, 30, {0, 0, 0, 0.45f});
  // Codes 1 to 4 pick a cross, a crate, a target or a clock; other values get the flag.
  switch (objective) {
    case 1: p.Line(cx - 14, cy - 14, cx + 14, cy + 14, 6, mark); p.Line(cx + 14, cy - 14, cx - 14, cy + 14, 6, mark); break;
    case 2: p.Rect(cx - 16, cy - 12, cx + 16, cy + 14, mark, 3); p.Rect(cx - 16, cy - 2, cx + 16, cy + 2, {0.3f, 0.2f, 0.1f, 1}); break;
    case 3: p.Circle(cx, cy, 16, mark); p.Circle(cx, cy, 9, {0.3f, 0.1f, 0.1f, 1}); p.Circle(cx, cy, 4, mark); break;
    case 4: p.Ring(cx, cy, 16, 4, mark); p.Line(cx, cy, cx, cy - 11, 3, mark); p.Line(cx, cy, cx + 8, cy, 3, mark); break;
    default: p.Polygon({{cx - 14, cy + 16}, {cx - 14, cy - 18}, {cx + 16, cy - 9}, {cx - 10, cy}}, mark); break;
  }
  // Notches are 10 wide with 4 between them, so nineteen fit across the still (the last spans 264
  // to 274). Zero or less draws none.
  for (int i = 0; i < inner; ++i) p.Rect(12 + 14.0f * i, 150, 22 + 14.0f * i, 160, mark, 2);
  return p;
}

// A boss card's picture: a hulking figure before a coloured glow.
Painter BossPicture(int index) {
  const Paint glows[] = {{0.9f, 0.45f, 0.1f, 1}, {0.55f, 0.25f, 0.85f, 1}, {0.95f, 0.2f, 0.15f, 1}, {0.3f, 0.6f, 0.95f, 1}};
  // The index must not be negative, or the remainder would fall outside the array. Colours repeat
  // after four, but build and horns also depend on the index: 0 and 4 are both orange and wide,
  // yet only 4 has horns. From 6 on, pictures repeat earlier ones.
  const Paint glow = glows[index % 4];
  Painter p(240, 160);
  p.Rect(0, 0, 240, 160, {0.08f, 0.08f, 0.1f, 1}, 10);
  // Five discs with radii 70, 58, 46, 34 and 22 share one centre, so the glow is thickest in the
  // middle.
  for (int r = 70; r > 10; r -= 12) p.Circle(120, 80, static_cast<float>(r), {glow.r, glow.g, glow.b, 0.18f});
  const Paint body{0.12f, 0.1f, 0.1f, 1};
  const float wide = index % 2 == 0 ? 44 : 30;
  p.Circle(120, 46, 20, body);
  p.Rect(120 - wide, 62, 120 + wide, 130, body, 14);
  // Each arm overlaps the body by 2 pixels, so no gap shows at either build.
  p.Rect(120 - wide - 18, 70, 120 - wide + 2, 124, body, 8);
  p.Rect(120 + wide - 2, 70, 120 + wide + 18, 124, body, 8);
  p.Circle(112, 44, 4, glow);
  p.Circle(128, 44, 4, glow);
  if (index >= 2) {
    p.Polygon({{100, 30}, {106, 8}, {112, 28}}, glow);
    p.Polygon({{128, 28}, {134, 8}, {140, 30}}, glow);
  }
  return p;
}

Painter Face(int w, int h, Paint body, Paint rim) { return ButtonFace(w, h, body, rim, 0.22f, 4, 0.1f, 0.46f); }

Painter Arrow(bool left) {
  Painter p(90, 130);
  p.Rect(0, 0, 90, 130, {0, 0, 0, 0.35f}, 16);
  // The two directions mirror each other about x = 45: tip 22 against 68, back 64 against 26. The
  // polygon's last three points cut the notch that turns the triangle into a chevron.
  const float tip = left ? 22 : 68, back = left ? 64 : 26;
  p.Polygon({{back, 26}, {tip, 65}, {back, 104}, {back, 86}, {left ? back - 22 : back + 22, 65}, {back, 44}},
            {1, 0.85f, 0.45f, 1});
  return p;
}

Painter Star(bool lit) {
  Painter p(52, 52);
  std::vector<std::pair<float, float>> points;
  for (int i = 0; i < 10; ++i) {
    // Starts straight up (minus a quarter turn, as y grows downwards) and steps 36 degrees,
    // alternating outer and inner radius. The centre sits at 27, one below the middle, because the
    // lower tips reach just 19 down while the top one reaches 24 up.
    const float a = -1.5708f + i * 0.6283f, r = i % 2 == 0 ? 24.0f : 10.0f;
    points.emplace_back(26 + r * std::cos(a), 27 + r * std::sin(a));
  }
  p.Polygon(points, lit ? Paint{1, 0.82f, 0.2f, 1} : Paint{0.3f, 0.3f, 0.32f, 0.9f});
  return p;
}

bool Faces(const std::filesystem::path& assets) {
  const auto save = [&](const Painter& p, const char* name) {
    return p.Save(assets / (std::string(kFaces) + name + ".png"), kDrawUiTool);
  };
  bool ok = true;
  ok &= save(Face(120, 80, {0.2f, 0.22f, 0.25f, 0.95f}, {0.65f, 0.66f, 0.7f, 1}), "Back");
  ok &= save(Face(300, 90, {0.22f, 0.26f, 0.3f, 1}, {0.62f, 0.66f, 0.7f, 1}), "Button");
  ok &= save(Face(300, 90, {0.75f, 0.5f, 0.1f, 1}, {1, 0.85f, 0.4f, 1}), "ButtonGold");
  ok &= save(Face(300, 90, {0.55f, 0.13f, 0.1f, 1}, {0.9f, 0.45f, 0.35f, 1}), "ButtonRed");
  ok &= save(Face(300, 90, {0.3f, 0.3f, 0.3f, 1}, {0.45f, 0.45f, 0.45f, 1}), "ButtonGrey");
  ok &= save(Face(150, 50, {0.92f, 0.9f, 0.85f, 1}, {0.6f, 0.55f, 0.45f, 1}), "Field");
  ok &= save(Arrow(true), "ArrowLeft");
  ok &= save(Arrow(false), "ArrowRight");
  ok &= save(Star(true), "Star");
  ok &= save(Star(false), "StarEmpty");
  {
    Painter p(400, 300);
    p.Rect(0, 0, 400, 300, {0.5f, 0.46f, 0.36f, 1}, 18);
    p.Rect(4, 4, 396, 296, {0.08f, 0.09f, 0.1f, 0.92f}, 15);
    ok &= save(p, "Frame");
  }
  {
    Painter p(110, 130);
    // Drawn before the body, which covers the ring from y = 52 down and leaves the upper half as
    // the shackle.
    p.Ring(55, 50, 30, 10, {0.8f, 0.8f, 0.82f, 1});
    p.Rect(0, 52, 110, 130, {0.8f, 0.8f, 0.82f, 1}, 14);
    p.Circle(55, 86, 10, {0.15f, 0.15f, 0.18f, 1});
    p.Rect(50, 88, 60, 112, {0.15f, 0.15f, 0.18f, 1}, 3);
    ok &= save(p, "Lock");
  }
  {
    Painter p(44, 44);
    p.Polygon({{22, 2}, {42, 16}, {22, 42}, {2, 16}}, {0.4f, 0.85f, 1, 1});
    p.Polygon({{22, 2}, {30, 16}, {22, 42}, {14, 16}}, {0.75f, 0.95f, 1, 1});
    ok &= save(p, "Gem");
  }
  ok &= save(Face(380, 76, {0.14f, 0.15f, 0.17f, 1}, {0.35f, 0.36f, 0.4f, 1}), "Entry");
  {
    Painter p(380, 76);
    p.Rect(0, 0, 380, 76, {1, 0.78f, 0.25f, 1}, 16);
    p.Rect(5, 5, 375, 71, {0.32f, 0.24f, 0.08f, 1}, 12);
    ok &= save(p, "EntryOn");
  }
  {
    Painter p(280, 440);
    p.Rect(0, 0, 280, 440, {0.4f, 0.36f, 0.3f, 1}, 20);
    p.Rect(4, 4, 276, 436, {0.12f, 0.12f, 0.14f, 1}, 16);
    ok &= save(p, "Card");
  }
  {
    Painter ring(296, 456);
    ring.Fill({1, 0.8f, 0.25f, 1}, [](float x, float y) {
      // Distance from a core box of 128 by 208 half-size; values below zero are painted. The band
      // runs from 14 to 20 outside the box, so across the width it spans 142 to 148 from the
      // centre: 2 pixels clear of a centred 280-wide Card, and up to the canvas edge. The middle
      // stays empty.
      const float dx = std::max(std::abs(x - 148) - 128, 0.0f), dy = std::max(std::abs(y - 228) - 208, 0.0f);
      return std::abs(std::hypot(dx, dy) - 17) - 3;
    });
    ok &= save(ring, "CardSel");
  }
  {
    Painter p(240, 160);
    p.Rect(0, 0, 240, 160, {0.1f, 0.1f, 0.12f, 1}, 10);
    ok &= save(p, "BossBlank");
  }
  return ok;
}

// The rows' values of `column`, or an error.
bool Column(const std::filesystem::path& content, const std::string& table, const std::string& column,
            std::vector<std::vector<std::string>>& rows, std::vector<std::string>& values, std::string& error) {
  Table t;
  if (!ReadTable(content, table, t, error)) return false;
  Cells cells(t, error);
  // Appends without clearing, so pass an empty vector if the values are to line up with the rows.
  for (const auto& row : t.rows) values.push_back(cells.Get(row, column));
  rows = t.rows;
  // Cells shares this error string, so a failed lookup in the loop shows up here. The caller's
  // string must be empty on entry, or a good read also counts as failed.
  return error.empty();
}

}  // namespace

// Two kinds of failure are kept apart: a picture that can't be saved clears ok and drawing goes
// on, while a table error skips the tables after it. The faces need no table and come first.
bool DrawMapPickerPictures(const std::filesystem::path& content, const std::filesystem::path& assets) {
  bool ok = Faces(assets);
  std::string error;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> levels;
  if (Column(content, "Levels", "Name", rows, levels, error)) {
    // A level whose name begins with Net also gets the two co-op figures; its look still comes
    // from the number in the name.
    for (const std::string& level : levels)
      ok &= MapView(LookOf(level), 520, 292, level.rfind("Net", 0) == 0)
                .Save(assets / ("Textures/Level/" + level + ".png"), kDrawUiTool);
  }
  Table films;
  if (error.empty() && ReadTable(content, "Films", films, error)) {
    Cells cells(films, error);
    // Cells are read while drawing, so some stills may already be written when a bad cell is
    // reported below.
    for (const auto& row : films.rows)
      ok &= FilmStill(LookOf(cells.Get(row, "SceneName")), cells.Int(row, "Type"), cells.Int(row, "InnerIndex"))
                .Save(assets / ("Textures/Film/" + cells.Get(row, "Name") + ".png"), kDrawUiTool);
  }
  std::vector<std::string> icons;
  if (error.empty() && Column(content, "BossChallenge", "UIIcon", rows, icons, error)) {
    // i counts blank rows too, so leaving out one icon doesn't change the other bosses' looks:
    // with row 0 blank, row 1 is still the narrow purple one. The cell holds the path under assets
    // without its extension.
    for (std::size_t i = 0; i < icons.size(); ++i)
      if (!icons[i].empty())
        ok &= BossPicture(static_cast<int>(i)).Save(assets / (icons[i] + ".png"), kDrawUiTool);
  }
  // A table error fails the step even if the pictures drawn so far were saved; main then exits
  // with 1 before writing the stamp.
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", kDrawUiTool, error.c_str());
    return false;
  }
  return ok;
}

}  // namespace gen
