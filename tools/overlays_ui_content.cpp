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

#include "tools/template_json.h"
#include "tools/map_layout.h"
#include "tools/map_styles.h"

namespace {

namespace fs = std::filesystem;
using gen::Join;
using gen::Q;

constexpr const char* kTool = "overlays_ui_content";
constexpr int kMapLayer = 18;

using gen::C4;
using gen::Call;
using gen::F;
using gen::Node;
using gen::Num;
using gen::Ref;
using gen::V2;
using gen::V3;

// A component whose fields are listed one by one.
std::string Comp(const std::string& type, const std::vector<std::string>& fields = {},
                 const std::string& bindings = "") {
  return gen::Comp(type, Join(fields, ", "), bindings);
}

// The blocks' layout: the keys after the name on its line.
constexpr gen::NodeLayout kLayout{false, false, 2};

std::string Rect(gen::XY anchor, gen::XY pivot, gen::XY at, gen::XY size) {
  return gen::RectTransform(anchor, anchor, pivot, at, size);
}
// Stretched over the parent, `inset` units in from every side.
std::string Stretch(double inset = 0) {
  return gen::RectTransform({0, 0}, {1, 1}, gen::XY{0.5, 0.5}, gen::XY{0, 0}, {-2 * inset, -2 * inset});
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

std::string Doc(const Node& root) { return gen::Json(root, kLayout) + "\n"; }

// ---- the blocks ----

Node CrossHair() {
  Node root = Named("CorssHair");
  root.With(Stretch()).With(Slide()).With(Comp("CorssHair", {F("body", Ref("Body")), F("leftAnim", Ref("Body/Left")),
                                             F("topAnim", Ref("Body/Top")), F("rightAnim", Ref("Body/Right")),
                                             F("bottomAnim", Ref("Body/Bottom"))}));
  Node body = Named("Body");
  body.With(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {120, 120}));
  // Each arm stands where its rect transform puts it, so that its rest
  // place is the same before and after the first layout.
  struct Arm {
    const char* name;
    double x, y, turn;
  } arms[] = {{"Left", -22, 0, 90}, {"Top", 0, 22, 0}, {"Right", 22, 0, 90}, {"Bottom", 0, -22, 0}};
  for (const Arm& a : arms) {
    Node arm = Named(a.name, ", \"transform\": {\"position\": " + V3(a.x, a.y, 0) + ", \"rotation\": " +
                                 V3(0, 0, a.turn) + "}");
    arm.With(Rect({0.5, 0.5}, {0.5, 0.5}, {a.x, a.y}, {6, 16}))
        .With(Picture("Textures/UI/Overlays/CrossHairArm", C4(1, 1, 1, 0.9)));
    body.Child(arm);
  }
  Node dot = Named("Dot");
  dot.With(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {4, 4})).With(Picture("", C4(1, 1, 1, 0.8)));
  body.Child(dot);
  root.Child(body);
  return root;
}

Node InfoLine(const std::string& name) {
  Node line = Named(name);
  line.With(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {900, 40}))
      .With(Words("", 28, kWhite))
      .With(Comp("InfoMessage", {F("messageText", Ref("")), F("endColor", kClear)}));
  return line;
}

std::string PickInfo() {
  // Two lines of the block's own; more are made from playInfoMessage.
  const std::string line = "Textures/UI/Prefabs/playInfoMessage";
  Node root = Named("PickInfo");
  root.With(Rect({0.5, 0.5}, {0.5, 0.5}, {0, -60}, {900, 40}))
      .With(Comp("PickInfoManager", {F("ifms", "[" + Ref("Line0") + ", " + Ref("Line1") + "]")}));
  std::string text = gen::Json(root, kLayout);
  text.pop_back();
  return text + ",\n \"children\": [\n  {\"template\": " + Q(line) + ", \"name\": \"Line0\"},\n  {\"template\": " + Q(line) +
         ", \"name\": \"Line1\"}]}\n";
}

Node Crit() {
  Node root = Named("Crit");
  root.With(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {0, 0})).With(Comp("CritManager"));
  return root;
}

// A word over the enemy, on a small world-space canvas (1 unit = 1 cm).
Node CritWord(const std::string& word) {
  Node root = Named("Crit");
  root.With(Comp("CritUI"));
  Node canvas = Named("Canvas", ", \"transform\": {\"scale\": 0.01}");
  canvas.With(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {240, 80})).With(Comp("Canvas", {F("renderMode", "2")}));
  Node text = Named("Word");
  text.With(Stretch()).With(Comp("Text", {F("text", Q(word)), F("fontSize", "56"), F("fontStyle", "1"), F("alignment", "4"),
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
  root.With(Rect({1, 1}, {1, 1}, {-359, -204}, {145, 70}))
      .With(Slide())
      .With(Comp("GoldManager", {F("goldText", Ref("GoldText")), F("gemText", Ref("GemText"))}));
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
    icon.With(Rect({0, 1}, {0.5, 0.5}, {15, r.y}, {28, 28})).With(Picture(r.sprite, kWhite));
    Node text = Named(r.text);
    text.With(Rect({0, 1}, {0, 0.5}, {34, r.y}, {108, 34})).With(Words("0", 20, r.colour, 3));
    root.Child(icon).Child(text);
  }
  return root;
}

Node KillStatistics() {
  Node root = Named("KillStatistics");
  root.With(Rect({0.5, 1}, {0.5, 1}, {0, -78}, {320, 64}))
      .With(Slide())
      .With(Comp("KillStatistics", {F("scoreText", Ref("Score")), F("startColor", C4(1, 0.8, 0.2, 1)),
                                   F("endColor", kWhite)}));
  Node score = Named("Score");
  score.With(Stretch()).With(Words("0", 50, kWhite));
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
    icon.With(Rect({0, 0.5}, {0, 0.5}, {i * 52.0, 0}, {48, 48}))
        .With(Picture(std::string("Textures/UI/Overlays/") + icons[i][1], kWhite));
    root.Child(icon);
  }
  // Held by its top-right corner to the screen's: in single play below the
  // hunger warning (290..602 of the 1334 units), and in network play, where
  // the level root moves it to (-522, -80), under the clock between the
  // pause button and the ammo texts, clear of the players' cards.
  root.components.insert(root.components.begin(), {Rect({1, 1}, {1, 1}, {-732, -200}, {6 * 52, 48}), Slide(), Comp("BuffManager", fields)});
  return root;
}

Node GrowBlind() {
  Node root = Named("GrowBlind");
  root.With(Stretch()).With(Comp("GrowBlind", {F("images", "[" + Ref("Blotch0") + ", " + Ref("Blotch1") + ", " +
                                                               Ref("Blotch2") + "]"),
                                             F("colorStart", C4(1, 1, 1, 0.96)), F("colorEnd", kClear)}));
  struct Spot {
    double x, y, size;
  } spots[] = {{-330, 110, 440}, {40, -90, 520}, {360, 150, 400}};
  for (int i = 0; i < 3; ++i) {
    const Spot& s = spots[i];
    Node blotch = Named("Blotch" + std::to_string(i),
                        kHidden + ", \"transform\": {\"position\": " + V3(s.x, s.y, 0) + ", \"scale\": 0}");
    blotch.With(Rect({0.5, 0.5}, {0.5, 0.5}, {s.x, s.y}, {s.size, s.size}))
        .With(Picture("Textures/UI/Overlays/Blotch" + std::to_string(i), kWhite));
    root.Child(blotch);
  }
  return root;
}

Node MinMapBlock() {
  Node root = Named("MinMap");
  root.With(Stretch()).With(Comp("MinMap", {F("bigMap", Ref("BigMap")), F("bigMapLevelName", Ref("BigMap/LevelName")),
                                          F("sanjiao", Ref("BigMap/Sanjiao")), F("uiMinMap", Ref("SmallMap/Map")),
                                          F("uiBigMap", Ref("BigMap/Map")), F("smallMap", Ref("SmallMap"))}));
  Node small = Named("SmallMap");
  small.With(Rect({1, 1}, {1, 1}, {-48, -20}, {150, 150}))
      .With(Picture("", C4(0.05, 0.07, 0.09, 0.85), true))
      .With(Slide())
      .With(Comp("Button", {}, Call("onClick", "MinMap", "OpenOrCloseBigMap")));
  Node smallMap = Named("Map");
  // Dark until the set-up gives it the map camera's picture.
  smallMap.With(Stretch(5)).With(Comp("RawImage", {F("color", C4(0.1, 0.11, 0.12, 1)), F("raycastTarget", "false")}));
  Node centre = Named("Centre");
  centre.With(Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {4, 4})).With(Picture("", C4(1, 1, 1, 0.6)));
  small.Child(smallMap).Child(centre);

  Node big = Named("BigMap", kHidden);
  big.With(Stretch()).With(Picture("", C4(0, 0, 0, 0.78), true));
  Node frame = Named("Frame");
  frame.With(Rect({0.5, 0.5}, {0.5, 0.5}, {0, -20}, {632, 632})).With(Picture("", C4(0.3, 0.32, 0.3, 1)));
  Node bigMap = Named("Map");
  bigMap.With(Rect({0.5, 0.5}, {0.5, 0.5}, {0, -20}, {616, 616}))
      .With(Comp("RawImage", {F("color", C4(0.1, 0.11, 0.12, 1)), F("raycastTarget", "false")}));
  Node name = Named("LevelName");
  name.With(Rect({0.5, 1}, {0.5, 1}, {0, -8}, {600, 44})).With(Words("", 32, kWhite));
  Node sanjiao = Named("Sanjiao");
  sanjiao.With(Rect({0.5, 1}, {0.5, 0.5}, {-330, -30}, {32, 32})).With(Picture("Environment/MinMap/PlayerMapIcon", kWhite));
  Node close = Named("CloseButton");
  close.With(Rect({1, 1}, {1, 1}, {-60, -20}, {80, 80}))
      .With(Picture("Textures/UI/Overlays/Close", kWhite, true))
      .With(Comp("Button", {}, Call("onClick", "MinMap", "CloseBigMap")));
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
  cam.With(CameraComp("MinMap/" + m.name + "/Small", 256, kSmallHalf, kSmallMask));
  return cam;
}

Node BigCamera(const MapArea& m) {
  Node root = Named(m.name + "BigMapCamera");
  Node cam = Named("Camera", ", \"transform\": {\"position\": " + V3(m.centreX, kHeight, m.centreZ) +
                                 ", \"rotation\": [90, 0, 0]}");
  cam.With(CameraComp("MinMap/" + m.name + "/Big", 512, m.half, kBigMask));
  // The plane primitive is 10 m square.
  Node ground = Named("Ground", Layer(kMapLayer) + ", \"transform\": {\"position\": " + V3(m.centreX, -4, m.centreZ) +
                                    ", \"scale\": " + V3(m.half / 5, 1, m.half / 5) + "}");
  ground.With(Comp("MeshRenderer", {F("primitive", "3"),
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
  icon.With(Comp("SpriteRenderer", {F("sprite", Q("Environment/MinMap/PlayerMapIcon")), F("pixelsPerUnit", "8")}));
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
