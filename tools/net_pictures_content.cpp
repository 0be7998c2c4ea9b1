// The pictures of network play, under "_PreNet/UI/": the lobby's frames,
// fields, buttons and marks, the cards' frames, tags and bars, the markers'
// disc and arrow, the revive ring, and a head per role row
// ("_PreNet/UI/head/<role>"), each role's own colours. Shapes only; the
// code tints the tags, discs and bars.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/content_writer.h"
#include "tools/net_content.h"
#include "tools/ui_painter.h"

namespace netgen {

namespace {

using gen::Paint;
using gen::Painter;

bool Save(const Painter& p, const std::filesystem::path& assets, const std::string& name) {
  return p.Save(assets / (std::string(kPictures) + name + ".png"), kTool);
}

// A dark framed panel with a rim.
Painter Frame(int w, int h, Paint rim, float alpha) {
  Painter p(w, h);
  p.Rect(0, 0, static_cast<float>(w), static_cast<float>(h), rim, 16);
  p.Rect(4, 4, w - 4.0f, h - 4.0f, {0.07f, 0.08f, 0.1f, alpha}, 13);
  return p;
}

// White shapes the code tints: a rounded tag and a disc.
Painter Tag() {
  Painter p(64, 40);
  p.Rect(0, 0, 64, 40, {1, 1, 1, 1}, 10);
  p.Rect(3, 3, 61, 18, {1, 1, 1, 0.35f}, 8);
  return p;
}

// An arrow round a disc, pointing up (the code turns it).
Painter Arrow() {
  Painter p(76, 76);
  p.Polygon({{38, 0}, {52, 16}, {24, 16}}, {1, 1, 1, 1});
  p.Ring(38, 38, 26, 4, {1, 1, 1, 0.9f});
  return p;
}

// A head: a face of the role's colours on a dark disc, so each role reads
// apart on the cards.
Painter Head(const std::string& role) {
  unsigned h = 2166136261u;
  for (char c : role) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  auto part = [h](int shift, float base) { return base + 0.35f * (((h >> shift) & 255) / 255.0f); };
  const Paint skin{part(0, 0.55f), part(8, 0.45f), part(16, 0.35f), 1};
  const Paint hair{part(4, 0.05f), part(12, 0.05f), part(20, 0.05f), 1};
  Painter p(128, 128);
  p.Circle(64, 64, 62, {0.12f, 0.13f, 0.16f, 1});
  p.Rect(30, 96, 98, 128, {part(2, 0.2f), part(10, 0.2f), part(18, 0.25f), 1}, 14);  // shoulders
  p.Circle(64, 58, 30, skin);
  p.Fill(hair, [](float x, float y) { return std::hypot(x - 64, y - 50) - 32 + (y > 46 ? 100 : 0); });
  p.Circle(53, 60, 3.5f, {0.08f, 0.08f, 0.1f, 1});
  p.Circle(75, 60, 3.5f, {0.08f, 0.08f, 0.1f, 1});
  p.Line(56, 75, 72, 75, 3, {0.35f, 0.15f, 0.12f, 1});
  return p;
}

}  // namespace

bool DrawNetPictures(const std::filesystem::path& content, const std::filesystem::path& assets) {
  bool ok = true;
  ok &= Save(Frame(200, 200, {0.45f, 0.5f, 0.56f, 1}, 0.92f), assets, "Frame");
  ok &= Save(Frame(200, 200, {0.25f, 0.28f, 0.32f, 1}, 0.7f), assets, "Panel");
  ok &= Save(Frame(160, 240, {0.5f, 0.46f, 0.36f, 1}, 0.92f), assets, "Card");
  ok &= Save(Frame(150, 48, {0.4f, 0.44f, 0.5f, 0.9f}, 0.75f), assets, "CardSmall");
  ok &= Save(Frame(200, 40, {0.3f, 0.34f, 0.4f, 1}, 0.85f), assets, "Row");
  ok &= Save(Frame(160, 40, {0.55f, 0.58f, 0.62f, 1}, 1), assets, "Field");
  ok &= Save(Frame(64, 64, {0.6f, 0.55f, 0.4f, 1}, 0.95f), assets, "HeadFrame");
  ok &= Save(Frame(64, 32, {0.35f, 0.38f, 0.42f, 1}, 0.9f), assets, "Slot");
  ok &= Save(gen::ButtonFace(200, 64, {0.22f, 0.25f, 0.3f, 1}, {0.6f, 0.66f, 0.72f, 1}), assets, "Button");
  ok &= Save(gen::ButtonFace(200, 64, {0.2f, 0.45f, 0.25f, 1}, {0.6f, 0.9f, 0.6f, 1}), assets, "ButtonGreen");
  {
    // An outline round the chosen mode's button.
    Painter p(120, 40);
    const Paint gold{1, 0.85f, 0.35f, 1};
    p.Rect(0, 0, 120, 5, gold, 2);
    p.Rect(0, 35, 120, 40, gold, 2);
    p.Rect(0, 0, 5, 40, gold, 2);
    p.Rect(115, 0, 120, 40, gold, 2);
    ok &= Save(p, assets, "Choice");
  }
  {
    Painter p(64, 64);
    p.Fill({0.9f, 0.9f, 0.95f, 1}, [](float x, float y) {
      const float d = std::abs(std::hypot(x - 32, y - 32) - 20) - 4;
      return d + (x > 32 && y < 32 ? 100 : 0);  // a three-quarter turn
    });
    p.Polygon({{40, 4}, {54, 14}, {40, 24}}, {0.9f, 0.9f, 0.95f, 1});
    ok &= Save(p, assets, "Rescan");
  }
  {
    Painter p(64, 64);
    for (int i = 0; i < 8; ++i) {
      const float a = i * 3.14159265f / 4;
      p.Circle(32 + 22 * std::cos(a), 32 + 22 * std::sin(a), 5, {1, 1, 1, 0.25f + 0.09f * i});
    }
    ok &= Save(p, assets, "Spinner");
  }
  {
    Painter p(80, 80);
    p.Circle(40, 40, 38, {0.22f, 0.25f, 0.3f, 1});
    p.Polygon({{48, 18}, {56, 26}, {42, 40}, {56, 54}, {48, 62}, {26, 40}}, {0.95f, 0.95f, 0.95f, 1});
    ok &= Save(p, assets, "Back");
  }
  {
    Painter p(64, 64);
    p.Circle(32, 32, 30, {0.7f, 0.2f, 0.2f, 1});
    p.Line(20, 20, 44, 44, 6, {1, 1, 1, 1});
    p.Line(44, 20, 20, 44, 6, {1, 1, 1, 1});
    ok &= Save(p, assets, "Close");
  }
  ok &= Save(Tag(), assets, "Tag");
  {
    Painter p(200, 20);
    p.Rect(0, 0, 200, 20, {0.18f, 0.18f, 0.2f, 1}, 8);
    p.Rect(2, 2, 198, 18, {0.04f, 0.04f, 0.05f, 1}, 6);
    ok &= Save(p, assets, "BarBack");
  }
  {
    Painter p(200, 20);
    p.Rect(0, 0, 200, 20, {1, 1, 1, 1}, 8);
    p.Rect(4, 3, 196, 9, {1, 1, 1, 0.3f}, 4);
    ok &= Save(p, assets, "Bar");
  }
  {
    Painter p(48, 48);
    p.Polygon({{24, 2}, {46, 44}, {2, 44}}, {1, 0.8f, 0.2f, 1});
    p.Rect(21, 14, 27, 32, {0.1f, 0.08f, 0.05f, 1}, 2);
    p.Circle(24, 38, 3, {0.1f, 0.08f, 0.05f, 1});
    ok &= Save(p, assets, "Warning");
  }
  {
    Painter p(76, 76);
    p.Circle(38, 38, 20, {1, 1, 1, 1});
    ok &= Save(p, assets, "Dot");
  }
  ok &= Save(Arrow(), assets, "Arrow");
  {
    Painter p(128, 128);
    p.Circle(64, 64, 62, {0, 0, 0, 0.5f});
    p.Ring(64, 64, 52, 10, {1, 1, 1, 0.25f});
    ok &= Save(p, assets, "RingBack");
  }
  {
    Painter p(128, 128);
    p.Ring(64, 64, 52, 12, {0.45f, 1, 0.55f, 1});
    ok &= Save(p, assets, "Ring");
  }
  {
    // The head shown before a role is known, or for a role without a head.
    Painter p(128, 128);
    p.Circle(64, 64, 62, {0.12f, 0.13f, 0.16f, 1});
    p.Rect(30, 96, 98, 128, {0.3f, 0.32f, 0.36f, 1}, 14);
    p.Circle(64, 58, 30, {0.3f, 0.32f, 0.36f, 1});
    ok &= Save(p, assets, "HeadNone");
  }
  const std::vector<std::string> roles = RoleNames(content);
  if (roles.empty()) return false;
  for (const std::string& role : roles) ok &= Save(Head(role), assets, "head/" + role);
  return ok;
}

std::vector<std::string> RoleNames(const std::filesystem::path& content) {
  gen::Table table;
  std::string error;
  if (!gen::ReadTable(content, "Role", table, error)) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return {};
  }
  gen::Cells cells(table, error);
  std::vector<std::string> names;
  for (const auto& row : table.rows) {
    const std::string name = cells.Get(row, "Name");
    if (!name.empty()) names.push_back(name);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return {};
  }
  return names;
}

}  // namespace netgen
