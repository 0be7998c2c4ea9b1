// The records panels' pictures: the back arrow, the bestiary's entry frame
// and its selection ring, the question mark of an unknown monster, the level
// bars' cells, the list's track and handle, the statistics rows, and one
// icon per monster ("Enemy/UI/<id>"): a head told apart by its kind's shape
// (round walker, horned elite, crowned boss, hooded special) and a colour of
// its own. Icons are drawn light so that the bestiary's black tint of an
// unknown monster leaves a plain silhouette.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "tools/content_writer.h"
#include "tools/draw_ui.h"
#include "tools/ui_painter.h"

namespace gen {

namespace {

constexpr const char* kFolder = "Textures/UI/Records/";

bool Save(const Painter& p, const std::filesystem::path& assets, const std::string& name) {
  return p.Save(assets / (kFolder + name + ".png"), kDrawUiTool);
}

Painter Cell(Paint colour) {
  Painter p(18, 20);
  p.Rect(0, 0, 18, 20, colour, 3);
  p.Rect(2, 2, 16, 9, {1, 1, 1, 0.25f}, 2);
  return p;
}

Painter QuestionMark(int size) {
  Painter p(size, size);
  const float s = size / 100.0f;
  const Paint ink{0.95f, 0.85f, 0.4f, 1};
  // The hook: a ring open at its lower left.
  const float cx = 50 * s, cy = 36 * s;
  p.Fill(ink, [=](float x, float y) {
    if (y > cy && x < cx) return 1e9f;
    return std::abs(std::hypot(x - cx, y - cy) - 18 * s) - 5.5f * s;
  });
  p.Line(62 * s, 48 * s, 50 * s, 62 * s, 11 * s, ink);
  p.Circle(50 * s, 82 * s, 7 * s, ink);
  return p;
}

// The icon of one monster: `kind` is its Type (0 ordinary, 1 elite, 2 boss,
// 3 special), `shade` a number that picks its skin colour.
Painter MonsterIcon(int kind, unsigned shade) {
  static const Paint kSkins[] = {{0.55f, 0.75f, 0.5f, 1}, {0.7f, 0.65f, 0.5f, 1}, {0.55f, 0.6f, 0.75f, 1},
                                 {0.75f, 0.55f, 0.55f, 1}, {0.6f, 0.75f, 0.7f, 1}, {0.8f, 0.75f, 0.45f, 1},
                                 {0.65f, 0.55f, 0.75f, 1}};
  const Paint skin = kSkins[shade % std::size(kSkins)];
  const Paint dark{skin.r * 0.55f, skin.g * 0.55f, skin.b * 0.55f, 1};
  const Paint eye = kind >= 2 ? Paint{1, 0.35f, 0.2f, 1} : Paint{1, 0.9f, 0.35f, 1};
  Painter p(128, 128);
  p.Circle(64, 64, 62, {0.85f, 0.85f, 0.85f, 1});
  p.Circle(64, 64, 57, {0.32f, 0.34f, 0.36f, 1});
  switch (kind) {
    case 1:  // elite: a broad square head with two horns
      p.Polygon({{30, 44}, {22, 14}, {44, 36}}, dark);
      p.Polygon({{98, 44}, {106, 14}, {84, 36}}, dark);
      p.Rect(28, 34, 100, 104, skin, 14);
      break;
    case 2:  // boss: a big head under a spiked crown
      p.Polygon({{30, 40}, {36, 12}, {50, 32}, {64, 8}, {78, 32}, {92, 12}, {98, 40}}, {0.95f, 0.8f, 0.3f, 1});
      p.Circle(64, 72, 38, skin);
      break;
    case 3:  // special: a hooded, pointed head
      p.Polygon({{64, 12}, {104, 104}, {24, 104}}, dark);
      p.Circle(64, 74, 26, skin);
      break;
    default:  // ordinary: a round head
      p.Circle(64, 68, 34, skin);
      break;
  }
  p.Circle(50, 66, 7, eye);
  p.Circle(78, 66, 7, eye);
  // A jagged mouth, wider the stronger the kind.
  const float w = 14.0f + 4.0f * static_cast<float>(kind);
  p.Polygon({{64 - w, 86}, {64 - w / 2, 94}, {64, 86}, {64 + w / 2, 94}, {64 + w, 86}, {64 + w, 90}, {64 - w, 90}}, dark);
  return p;
}

}  // namespace

bool DrawRecordsPictures(const std::filesystem::path& content, const std::filesystem::path& assets) {
  bool ok = true;
  {
    Painter p(120, 80);
    p.Rect(0, 0, 120, 80, {0.62f, 0.66f, 0.7f, 1}, 18);
    p.Rect(4, 4, 116, 76, {0.16f, 0.19f, 0.22f, 0.95f}, 15);
    p.Polygon({{30, 40}, {58, 16}, {58, 30}, {92, 30}, {92, 50}, {58, 50}, {58, 64}}, {1, 0.85f, 0.45f, 1});
    ok &= Save(p, assets, "Back");
  }
  {
    Painter p(150, 150);
    p.Rect(0, 0, 150, 150, {0.5f, 0.52f, 0.55f, 1}, 14);
    p.Rect(4, 4, 146, 146, {0.12f, 0.13f, 0.15f, 1}, 11);
    ok &= Save(p, assets, "EntryFrame");
    Painter ring(150, 150);
    ring.Fill({1, 0.78f, 0.25f, 1}, [](float x, float y) {
      const float dx = std::max(std::abs(x - 75) - 60, 0.0f), dy = std::max(std::abs(y - 75) - 60, 0.0f);
      return std::abs(std::hypot(dx, dy) - 10) - 3.5f;
    });
    ok &= Save(ring, assets, "EntryOn");
  }
  ok &= Save(QuestionMark(100), assets, "Unknown");
  ok &= Save(Cell({0.85f, 0.25f, 0.2f, 1}), assets, "CellHp");
  ok &= Save(Cell({0.95f, 0.6f, 0.15f, 1}), assets, "CellPower");
  ok &= Save(Cell({0.3f, 0.65f, 0.95f, 1}), assets, "CellSpeed");
  {
    Painter p(224, 26);
    p.Rect(0, 0, 224, 26, {0, 0, 0, 0.55f}, 5);
    ok &= Save(p, assets, "BarBack");
    Painter track(14, 64);
    track.Rect(0, 0, 14, 64, {0, 0, 0, 0.45f}, 7);
    ok &= Save(track, assets, "Track");
    Painter handle(14, 64);
    handle.Rect(1, 1, 13, 63, {0.75f, 0.75f, 0.72f, 1}, 6);
    ok &= Save(handle, assets, "Handle");
  }
  {
    Painter p(300, 160);
    p.Rect(0, 0, 300, 160, {0.55f, 0.5f, 0.38f, 1}, 18);
    p.Rect(5, 5, 295, 155, {0.09f, 0.1f, 0.11f, 0.9f}, 14);
    ok &= Save(p, assets, "InfoFrame");
    Painter light(64, 32), dark(64, 32);
    light.Rect(0, 0, 64, 32, {1, 1, 1, 0.08f});
    dark.Rect(0, 0, 64, 32, {1, 1, 1, 0.02f});
    ok &= Save(light, assets, "RowLight");
    ok &= Save(dark, assets, "RowDark");
  }
  Table monsters;
  std::string error;
  if (!ReadTable(content, "Monsters", monsters, error)) {
    std::fprintf(stderr, "%s: %s\n", kDrawUiTool, error.c_str());
    return false;
  }
  Cells cells(monsters, error);
  for (const auto& row : monsters.rows) {
    const std::string id = cells.Get(row, "Name");
    const std::string type = cells.Get(row, "Type");
    if (id.empty()) continue;
    unsigned shade = 0;
    for (char c : id) shade = shade * 31 + static_cast<unsigned char>(c);
    const int kind = type.empty() ? 0 : std::atoi(type.c_str());
    ok &= MonsterIcon(kind, shade).Save(assets / ("Enemy/UI/" + id + ".png"), kDrawUiTool);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", kDrawUiTool, error.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace gen
