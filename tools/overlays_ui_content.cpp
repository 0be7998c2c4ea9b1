// Writes the HUD overlays' templates into the assets folder at build time:
//
//   overlays_ui_content <content folder> <assets folder>
//
// - the blocks "Textures/UI/Prefabs/Level/" + CorssHair, PickInfo, Crit,
//   Gold, KillStatistics, Buff, GrowBlind and MinMap (the level root nests
//   each under its own name; each root is laid out against the whole
//   1334 x 750 canvas);
// - the floating line "Textures/UI/Prefabs/playInfoMessage" and the
//   critical-hit words "Textures/UI/Prefabs/Chinese/Crit" and ".../English/Crit";
// - per map N (every playable map and the tutorial's "1000"):
//   "Environment/MinMap/N/N" + MinMapCamera, BigMapCamera (templates),
//   MinMapUI, BigMapUI (the materials the map images show) and MapGround
//   (the ground picture's material), and the marker "Environment/MinMap/PlayerMap".
//
// The map cameras draw the map layers only (18, 20, 21 and 26; 19 and 27
// with the GPS perk): the marker and the ground picture lie on layer 18 under
// the ground, where the main camera never sees them.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content_writer.h"
#include "tools/map_layout.h"
#include "tools/map_styles.h"

namespace {

namespace fs = std::filesystem;
using gen::Join;
using gen::Q;

constexpr const char* kTool = "overlays_ui_content";
constexpr int kMapLayer = 18;

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
std::string V3(double x, double y, double z) { return "[" + Num(x) + ", " + Num(y) + ", " + Num(z) + "]"; }
std::string Ref(const std::string& path) { return "{\"ref\": " + Q(path) + "}"; }
std::string V2(double x, double y) { return "[" + Num(x) + ", " + Num(y) + "]"; }
std::string C4(double r, double g, double b, double a) {
  return "[" + Num(r) + ", " + Num(g) + ", " + Num(b) + ", " + Num(a) + "]";
}
std::string Comp(const std::string& type, const std::vector<std::string>& fields = {},
                 const std::string& bindings = "") {
  std::string out = "{\"type\": " + Q(type);
  if (!fields.empty()) out += ", \"fields\": {" + Join(fields, ", ") + "}";
  if (!bindings.empty()) out += ", \"bindings\": {" + bindings + "}";
  return out + "}";
}
std::string F(const std::string& name, const std::string& value) { return Q(name) + ": " + value; }
std::string Call(const std::string& event, const std::string& component, const std::string& op) {
  return Q(event) + ": [{\"target\": \"\", \"component\": " + Q(component) + ", \"op\": " + Q(op) + "}]";
}

struct Node {
  std::string name;
  std::string keys;  // extra keys: transform, active, layer
  std::vector<std::string> components;
  std::vector<Node> children;

  Node& Add(std::string component) {
    components.push_back(std::move(component));
    return *this;
  }
  Node& Child(Node child) {
    children.push_back(std::move(child));
    return *this;
  }
  std::string Text(int depth = 0) const {
    const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
    std::string out = pad + "{\"name\": " + Q(name) + keys;
    if (!components.empty()) out += ",\n" + pad + " \"components\": [\n" + pad + "  " + Join(components, ",\n" + pad + "  ") + "]";
    if (!children.empty()) {
      std::vector<std::string> parts;
      for (const Node& c : children) parts.push_back(c.Text(depth + 1));
      out += ",\n" + pad + " \"children\": [\n" + Join(parts, ",\n") + "]";
    }
    return out + "}";
  }
};

std::string Rect(std::pair<double, double> anchor, std::pair<double, double> pivot, std::pair<double, double> at,
                 std::pair<double, double> size) {
  return Comp("RectTransform", {F("anchorMin", V2(anchor.first, anchor.second)),
                                F("anchorMax", V2(anchor.first, anchor.second)),
                                F("pivot", V2(pivot.first, pivot.second)), F("anchoredPosition", V2(at.first, at.second)),
                                F("sizeDelta", V2(size.first, size.second))});
}
// Stretched over the parent, `inset` units in from every side.
std::string Stretch(double inset = 0) {
  return Comp("RectTransform", {F("anchorMin", V2(0, 0)), F("anchorMax", V2(1, 1)), F("pivot", V2(0.5, 0.5)),
                                F("anchoredPosition", V2(0, 0)), F("sizeDelta", V2(-2 * inset, -2 * inset))});
}
std::string Picture(const std::string& sprite, const std::string& colour, bool hits = false) {
  std::vector<std::string> fields;
  if (!sprite.empty()) fields.push_back(F("sprite", Q(sprite)));
  fields.push_back(F("color", colour));
  if (!hits) fields.push_back(F("raycastTarget", "false"));
  return Comp("Image", fields);
}
// The HUD's slide, played by the level root's UIAnimator: the group shrinks
// into its pivot (a corner group into its corner) and grows back, on real
// time, as the game stands still while the panels open.
std::string Slide() {
  return Comp("TweenAnimation",
              {F("autoPlay", "false"), F("tracks", "[{\"property\": \"scale\", \"from\": [0, 0, 1], \"to\": [1, 1, 1], "
                                                   "\"duration\": 0.3, \"ease\": \"OutQuad\", \"unscaled\": true}]")});
}
std::string Words(const std::string& text, int size, const std::string& colour, int alignment = 4) {
  return Comp("Text", {F("text", Q(text)), F("fontSize", std::to_string(size)), F("alignment", std::to_string(alignment)),
                       F("color", colour), F("horizontalOverflow", "1"), F("verticalOverflow", "1"),
                       F("raycastTarget", "false")});
}
Node Named(const std::string& name, const std::string& keys = "") { return Node{name, keys, {}, {}}; }
const std::string kHidden = ", \"active\": false";

const std::string kWhite = C4(1, 1, 1, 1);
const std::string kClear = C4(1, 1, 1, 0);

std::string Doc(const Node& root) { return root.Text() + "\n"; }

// ---- the blocks ----

Node CrossHair() {
  Node root = Named("CorssHair");
  root.Add(Stretch()).Add(Slide()).Add(Comp("CorssHair", {F("body", Ref("Body")), F("leftAnim", Ref("Body/Left")),
                                             F("topAnim", Ref("Body/Top")), F("rightAnim", Ref("Body/Right")),
                                             F("bottomAnim", Ref("Body/Bottom"))}));
  Node body = Named("Body");
  body.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {120, 120}));
  // Each arm stands where its rect transform puts it, so that its rest
  // place is the same before and after the first layout.
  struct Arm {
    const char* name;
    double x, y, turn;
  } arms[] = {{"Left", -22, 0, 90}, {"Top", 0, 22, 0}, {"Right", 22, 0, 90}, {"Bottom", 0, -22, 0}};
  for (const Arm& a : arms) {
    Node arm = Named(a.name, ", \"transform\": {\"position\": " + V3(a.x, a.y, 0) + ", \"rotation\": " +
                                 V3(0, 0, a.turn) + "}");
    arm.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {a.x, a.y}, {6, 16}))
        .Add(Picture("Textures/UI/Overlays/CrossHairArm", C4(1, 1, 1, 0.9)));
    body.Child(arm);
  }
  Node dot = Named("Dot");
  dot.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {4, 4})).Add(Picture("", C4(1, 1, 1, 0.8)));
  body.Child(dot);
  root.Child(body);
  return root;
}

Node InfoLine(const std::string& name) {
  Node line = Named(name);
  line.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {900, 40}))
      .Add(Words("", 28, kWhite))
      .Add(Comp("InfoMessage", {F("messageText", Ref("")), F("endColor", kClear)}));
  return line;
}

std::string PickInfo() {
  // Two lines of the block's own; more are made from playInfoMessage.
  const std::string line = "Textures/UI/Prefabs/playInfoMessage";
  Node root = Named("PickInfo");
  root.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {0, -60}, {900, 40}))
      .Add(Comp("PickInfoManager", {F("ifms", "[" + Ref("Line0") + ", " + Ref("Line1") + "]")}));
  std::string text = root.Text();
  text.pop_back();
  return text + ",\n \"children\": [\n  {\"template\": " + Q(line) + ", \"name\": \"Line0\"},\n  {\"template\": " + Q(line) +
         ", \"name\": \"Line1\"}]}\n";
}

Node Crit() {
  Node root = Named("Crit");
  root.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {0, 0})).Add(Comp("CritManager"));
  return root;
}

// A word over the enemy, on a small world-space canvas (1 unit = 1 cm).
Node CritWord(const std::string& word) {
  Node root = Named("Crit");
  root.Add(Comp("CritUI"));
  Node canvas = Named("Canvas", ", \"transform\": {\"scale\": 0.01}");
  canvas.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {240, 80})).Add(Comp("Canvas", {F("renderMode", "2")}));
  Node text = Named("Word");
  text.Add(Stretch()).Add(Comp("Text", {F("text", Q(word)), F("fontSize", "56"), F("fontStyle", "1"), F("alignment", "4"),
                                         F("color", C4(1, 0.35, 0.1, 1)), F("horizontalOverflow", "1"),
                                         F("verticalOverflow", "1"), F("raycastTarget", "false")}));
  canvas.Child(text);
  root.Child(canvas);
  return root;
}

Node Gold() {
  Node root = Named("Gold");
  // Left of the weapon slots, under their ammo: clear of the small map and of
  // the reload button, which shows under the map.
  root.Add(Rect({1, 1}, {1, 1}, {-359, -204}, {145, 70}))
      .Add(Slide())
      .Add(Comp("GoldManager", {F("goldText", Ref("GoldText")), F("gemText", Ref("GemText"))}));
  struct Row {
    const char* icon;
    const char* sprite;
    const char* text;
    double y;
    std::string colour;
  } rows[] = {{"GoldIcon", "Textures/UI/Overlays/Coin", "GoldText", -17, C4(1, 0.86, 0.3, 1)},
              {"GemIcon", "Textures/UI/Overlays/Gem", "GemText", -52, C4(0.55, 0.9, 1, 1)}};
  for (const Row& r : rows) {
    Node icon = Named(r.icon);
    icon.Add(Rect({0, 1}, {0.5, 0.5}, {15, r.y}, {28, 28})).Add(Picture(r.sprite, kWhite));
    Node text = Named(r.text);
    text.Add(Rect({0, 1}, {0, 0.5}, {34, r.y}, {108, 34})).Add(Words("0", 20, r.colour, 3));
    root.Child(icon).Child(text);
  }
  return root;
}

Node KillStatistics() {
  Node root = Named("KillStatistics");
  root.Add(Rect({0.5, 1}, {0.5, 1}, {0, -78}, {320, 64}))
      .Add(Slide())
      .Add(Comp("KillStatistics", {F("scoreText", Ref("Score")), F("startColor", C4(1, 0.8, 0.2, 1)),
                                   F("endColor", kWhite)}));
  Node score = Named("Score");
  score.Add(Stretch()).Add(Words("0", 50, kWhite));
  root.Child(score);
  return root;
}

Node Buff() {
  const char* icons[][2] = {{"HungerBuff", "BuffHunger"}, {"poisoningBuff", "BuffPoisoning"},
                            {"chaosBuff", "BuffChaos"},   {"growBuff", "BuffGrow"},
                            {"shiHuaBuff", "BuffShiHua"}, {"BrokenTendon", "BuffBrokenTendon"}};
  std::vector<std::string> fields;
  Node root = Named("Buff");
  for (int i = 0; i < 6; ++i) {
    fields.push_back(F(icons[i][0], Ref(icons[i][0])));
    Node icon = Named(icons[i][0], kHidden);
    icon.Add(Rect({0, 0.5}, {0, 0.5}, {i * 52.0, 0}, {48, 48}))
        .Add(Picture(std::string("Textures/UI/Overlays/") + icons[i][1], kWhite));
    root.Child(icon);
  }
  // Below the hunger warning, right of the other players' cards.
  root.components.insert(root.components.begin(), {Rect({0, 1}, {0, 1}, {290, -200}, {6 * 52, 48}), Slide(), Comp("BuffManager", fields)});
  return root;
}

Node GrowBlind() {
  Node root = Named("GrowBlind");
  root.Add(Stretch()).Add(Comp("GrowBlind", {F("images", "[" + Ref("Blotch0") + ", " + Ref("Blotch1") + ", " +
                                                               Ref("Blotch2") + "]"),
                                             F("colorStart", C4(1, 1, 1, 0.96)), F("colorEnd", kClear)}));
  struct Spot {
    double x, y, size;
  } spots[] = {{-330, 110, 440}, {40, -90, 520}, {360, 150, 400}};
  for (int i = 0; i < 3; ++i) {
    const Spot& s = spots[i];
    Node blotch = Named("Blotch" + std::to_string(i),
                        kHidden + ", \"transform\": {\"position\": " + V3(s.x, s.y, 0) + ", \"scale\": 0}");
    blotch.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {s.x, s.y}, {s.size, s.size}))
        .Add(Picture("Textures/UI/Overlays/Blotch" + std::to_string(i), kWhite));
    root.Child(blotch);
  }
  return root;
}

Node MinMapBlock() {
  Node root = Named("MinMap");
  root.Add(Stretch()).Add(Comp("MinMap", {F("bigMap", Ref("BigMap")), F("bigMapLevelName", Ref("BigMap/LevelName")),
                                          F("sanjiao", Ref("BigMap/Sanjiao")), F("uiMinMap", Ref("SmallMap/Map")),
                                          F("uiBigMap", Ref("BigMap/Map")), F("smallMap", Ref("SmallMap"))}));
  Node small = Named("SmallMap");
  small.Add(Rect({1, 1}, {1, 1}, {-48, -20}, {150, 150}))
      .Add(Picture("", C4(0.05, 0.07, 0.09, 0.85), true))
      .Add(Slide())
      .Add(Comp("Button", {}, Call("onClick", "MinMap", "OpenOrCloseBigMap")));
  Node smallMap = Named("Map");
  // Dark until the set-up gives it the map camera's picture.
  smallMap.Add(Stretch(5)).Add(Comp("RawImage", {F("color", C4(0.1, 0.11, 0.12, 1)), F("raycastTarget", "false")}));
  Node centre = Named("Centre");
  centre.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {4, 4})).Add(Picture("", C4(1, 1, 1, 0.6)));
  small.Child(smallMap).Child(centre);

  Node big = Named("BigMap", kHidden);
  big.Add(Stretch()).Add(Picture("", C4(0, 0, 0, 0.78), true));
  Node frame = Named("Frame");
  frame.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {0, -20}, {632, 632})).Add(Picture("", C4(0.3, 0.32, 0.3, 1)));
  Node bigMap = Named("Map");
  bigMap.Add(Rect({0.5, 0.5}, {0.5, 0.5}, {0, -20}, {616, 616}))
      .Add(Comp("RawImage", {F("color", C4(0.1, 0.11, 0.12, 1)), F("raycastTarget", "false")}));
  Node name = Named("LevelName");
  name.Add(Rect({0.5, 1}, {0.5, 1}, {0, -8}, {600, 44})).Add(Words("", 32, kWhite));
  Node sanjiao = Named("Sanjiao");
  sanjiao.Add(Rect({0.5, 1}, {0.5, 0.5}, {-330, -30}, {32, 32})).Add(Picture("Environment/MinMap/PlayerMapIcon", kWhite));
  Node close = Named("CloseButton");
  close.Add(Rect({1, 1}, {1, 1}, {-60, -20}, {80, 80}))
      .Add(Picture("Textures/UI/Overlays/Close", kWhite, true))
      .Add(Comp("Button", {}, Call("onClick", "MinMap", "CloseBigMap")));
  big.Child(frame).Child(bigMap).Child(name).Child(sanjiao).Child(close);
  root.Child(small).Child(big);
  return root;
}

// ---- the per-map resources ----

struct MapArea {
  std::string name;
  double centreX, centreZ, half;
};

std::string Layer(int layer) { return ", \"layer\": " + std::to_string(layer); }

std::string CameraComp(const std::string& target, int size, double ortho, int mask) {
  return Comp("Camera", {F("orthographic", "true"), F("orthographicSize", Num(ortho)), F("nearClipPlane", "1"),
                         F("farClipPlane", "400"), F("cullingMask", std::to_string(mask)), F("clearFlags", "2"),
                         F("backgroundColor", C4(0.06, 0.07, 0.08, 1)), F("depth", "-10"),
                         F("targetTextureName", Q(target)), F("targetTextureSize", V2(size, size))});
}

constexpr int kSmallMask = (1 << 18) | (1 << 20) | (1 << 21) | (1 << 26);
constexpr int kBigMask = (1 << 18) | (1 << 20) | (1 << 21);
constexpr double kHeight = 150;
// The small map shows 90 m across.
constexpr double kSmallHalf = 45;

Node SmallCamera(const MapArea& m) {
  Node cam = Named(m.name + "MinMapCamera", ", \"transform\": {\"position\": " + V3(m.centreX, kHeight, m.centreZ) +
                                                ", \"rotation\": [90, 0, 0]}");
  cam.Add(CameraComp("MinMap/" + m.name + "/Small", 256, kSmallHalf, kSmallMask));
  return cam;
}

Node BigCamera(const MapArea& m) {
  Node root = Named(m.name + "BigMapCamera");
  Node cam = Named("Camera", ", \"transform\": {\"position\": " + V3(m.centreX, kHeight, m.centreZ) +
                                 ", \"rotation\": [90, 0, 0]}");
  cam.Add(CameraComp("MinMap/" + m.name + "/Big", 512, m.half, kBigMask));
  // The plane primitive is 10 m square.
  Node ground = Named("Ground", Layer(kMapLayer) + ", \"transform\": {\"position\": " + V3(m.centreX, -4, m.centreZ) +
                                    ", \"scale\": " + V3(m.half / 5, 1, m.half / 5) + "}");
  ground.Add(Comp("MeshRenderer", {F("primitive", "3"),
                                   F("material", Q("Environment/MinMap/" + m.name + "/" + m.name + "MapGround"))}));
  root.Child(cam).Child(ground);
  return root;
}

std::string Material(const std::string& texture) {
  return "{\"shader\": \"Unlit\", \"color\": [1, 1, 1, 1], \"mainTexture\": " + Q(texture) + "}\n";
}

Node PlayerMap() {
  Node root = Named("PlayerMap", Layer(kMapLayer));
  // Under the ground, flat, its arrow along the player's forward.
  Node icon = Named("Icon", Layer(kMapLayer) + ", \"transform\": {\"position\": [0, -3, 0], \"rotation\": [90, 0, 0]}");
  icon.Add(Comp("SpriteRenderer", {F("sprite", Q("Environment/MinMap/PlayerMapIcon")), F("pixelsPerUnit", "8")}));
  root.Child(icon);
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const fs::path assets = argv[2];
  const fs::path prefabs = assets / "Textures/UI/Prefabs";
  bool ok = true;
  auto write = [&](const fs::path& file, const std::string& text) { ok = gen::Write(file, text, kTool) && ok; };
  write(prefabs / "Level/CorssHair.prefab", Doc(CrossHair()));
  write(prefabs / "Level/PickInfo.prefab", PickInfo());
  write(prefabs / "playInfoMessage.prefab", Doc(InfoLine("playInfoMessage")));
  write(prefabs / "Level/Crit.prefab", Doc(Crit()));
  write(prefabs / "Chinese/Crit.prefab", Doc(CritWord("暴击!")));
  write(prefabs / "English/Crit.prefab", Doc(CritWord("CRIT!")));
  write(prefabs / "Level/Gold.prefab", Doc(Gold()));
  write(prefabs / "Level/KillStatistics.prefab", Doc(KillStatistics()));
  write(prefabs / "Level/Buff.prefab", Doc(Buff()));
  write(prefabs / "Level/GrowBlind.prefab", Doc(GrowBlind()));
  write(prefabs / "Level/MinMap.prefab", Doc(MinMapBlock()));

  std::vector<MapArea> areas;
  for (const auto& [name, style] : maps::Styles()) {
    const maps::Layout layout = maps::MakeLayout(name, style);
    areas.push_back({name, 0, 0, layout.half});
  }
  areas.push_back({"1000", 0, 60, 70});  // the tutorial's corridor
  const fs::path env = assets / "Environment/MinMap";
  for (const MapArea& m : areas) {
    const fs::path folder = env / m.name;
    write(folder / (m.name + "MinMapCamera.prefab"), Doc(SmallCamera(m)));
    write(folder / (m.name + "BigMapCamera.prefab"), Doc(BigCamera(m)));
    write(folder / (m.name + "MinMapUI.mat"), Material("MinMap/" + m.name + "/Small"));
    write(folder / (m.name + "BigMapUI.mat"), Material("MinMap/" + m.name + "/Big"));
    write(folder / (m.name + "MapGround.mat"), Material("Environment/MinMap/" + m.name + "/" + m.name + "Ground"));
  }
  write(env / "PlayerMap.prefab", Doc(PlayerMap()));
  if (!ok) return 1;
  return gen::Stamp(prefabs / ".overlays_ui_content.stamp", kTool) ? 0 : 1;
}
