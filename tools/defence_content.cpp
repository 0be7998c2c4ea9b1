// Writes the defence mode's templates: the two defence scenes (single and
// network play), the tower, the repair ring, the HUD block of the wave
// controller and the towers' one-shot sounds. The wave keys of the HUD block
// come from the StartDay values of the defence level's monster rows.
//
// Usage: defence_content <content folder> <assets folder>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using gen::Join;
using gen::Q;

constexpr const char* kTool = "defence_content";
// WaveKeys fills its list to exactly this length, cutting the last round short if need be.
constexpr int kWaveKeys = 36;

using gen::Comp;
using gen::Num;
using gen::Ref;
using gen::Refs;
using gen::V3;
std::string Mesh(int primitive) { return Comp("MeshRenderer", "\"primitive\": " + std::to_string(primitive)); }
std::string Zone(double radius) { return Comp("SphereCollider", "\"isTrigger\": true, \"radius\": " + Num(radius)); }

// One object node: name, extra keys (transform, active, tag), components, children.
std::string Node(const std::string& name, const std::string& keys, const std::vector<std::string>& components,
                 const std::vector<std::string>& children = {}) {
  // The text in `keys` goes in raw straight after the name, so unless empty it must begin with a
  // comma, as the results of At and AtScaled and kHidden do. That also lets them be joined with +,
  // but At and AtScaled both write "transform", so a node takes one of them. Empty components or
  // children leave their key out altogether.
  std::string out = "{\"name\": " + Q(name) + keys;
  if (!components.empty()) out += ", \"components\": [" + Join(components, ", ") + "]";
  if (!children.empty()) out += ",\n \"children\": [\n  " + Join(children, ",\n  ") + "]";
  return out + "}";
}
std::string At(double x, double y, double z) { return ", \"transform\": {\"position\": " + V3(x, y, z) + "}"; }
std::string AtScaled(double x, double y, double z, double s) {
  return ", \"transform\": {\"position\": " + V3(x, y, z) + ", \"scale\": " + Num(s) + "}";
}
const std::string kHidden = ", \"active\": false";

// ---- the defence scenes ----

std::string Crate(const std::string& name, double x, double z, int dropPoints, bool network) {
  // Each drop point is recorded twice, as a node under Points and as a path to that node, so the
  // names built in the loop must agree with each other and with the "Points" node below.
  std::vector<std::string> points, refs;
  for (int i = 0; i < dropPoints; ++i) {
    // The haul lies on a ring around the crate, inside the yard.
    const double angle = 6.2831853 * i / dropPoints;
    // The position is relative to the crate, since Points has no transform of its own. With 7
    // points the step is about 51 degrees, with 10 it is 36; point 0 lies at x = 2.5, z = 0.
    points.push_back(Node("Drop" + std::to_string(i), At(2.5 * std::cos(angle), 0, 2.5 * std::sin(angle)), {}));
    refs.push_back(name + "/Points/Drop" + std::to_string(i));
  }
  // References start at the scene's root.
  std::string fields = "\"greenOK\": " + Ref(name + "/GreenOK") + ", \"greenRnage\": " + Ref(name + "/GreenRange") +
                       ", \"points\": " + Refs(refs) + ", \"broadcast\": " + Ref(name + "/Broadcast") +
                       ", \"m_Collider\": " + Ref(name);
  // Only the crates of the network scene carry this field; the single-play crate leaves it out.
  if (network) fields += ", \"netOkOpenTime\": 360";
  return Node(name, At(x, 0.5, z), {Zone(2), Comp("DefSupply", fields), Mesh(0)},
              {Node("GreenOK", AtScaled(0, 2, 0, 0.4) + kHidden, {Mesh(1)}),
               Node("GreenRange", AtScaled(0, -0.45, 0, 0.4) + kHidden, {Mesh(3)}),
               Node("Broadcast", AtScaled(0, 3, 0, 0.3) + kHidden, {Mesh(1)}), Node("Points", "", {}, points)});
}

// `network` decides three things: the root's name, the number of crates, and whether the root
// refers to them through the list "supplyList" or the single reference "supply". The ammo box,
// towers and TV are the same in both scenes.
std::string Scene(bool network) {
  const std::string ammo = Node(
      "DefAmmo", At(-6, 0.5, 0),
      {Zone(2), Comp("DefAmmo", "\"greenOK\": " + Ref("DefAmmo/GreenOK") + ", \"greenRnage\": " +
                                    Ref("DefAmmo/GreenRange") + ", \"m_Collider\": " + Ref("DefAmmo")),
       Mesh(0)},
      {Node("GreenOK", AtScaled(0, 2, 0, 0.4) + kHidden, {Mesh(1)}),
       Node("GreenRange", AtScaled(0, -0.45, 0, 0.4) + kHidden, {Mesh(3)})});
  // These three nodes hold positions only. The root's "towerPoint" list below names them by path
  // in the order left, middle, right, so a renamed node needs its path changed too.
  const std::string towers = Node("TowerPoint", "", {},
                                  {Node("TowerLeft", At(-10, 0, 8), {}), Node("TowerMiddle", At(0, 0, 12), {}),
                                   Node("TowerRight", At(10, 0, 8), {})});
  std::vector<std::string> children = {towers, ammo};
  std::string crates;
  if (network) {
    children.push_back(Crate("Supply0", 8, -2, 10, true));
    children.push_back(Crate("Supply1", -10, -10, 10, true));
    crates = "\"supplyList\": [" + Ref("Supply0") + ", " + Ref("Supply1") + "]";
  } else {
    children.push_back(Crate("Supply", 8, -2, 7, false));
    crates = "\"supply\": " + Ref("Supply");
  }
  children.push_back(Node("TV", At(0, 0, 18), {Comp("DefTV", "\"snow\": " + Ref("TV/Snow")), Mesh(0)},
                          {Node("Snow", kHidden, {})}));
  // `crates` already holds its key and value, whichever form was chosen above, so it is joined in
  // as a complete field.
  const std::string fields = "\"ammo\": " + Ref("DefAmmo") + ", " + crates + ", \"towerPoint\": " +
                             Refs({"TowerPoint/TowerLeft", "TowerPoint/TowerMiddle", "TowerPoint/TowerRight"});
  return Node(network ? "Net2004DefModel" : "DefModel", ", \"tag\": \"T_DefMode\"", {Comp("DefModelType", fields)},
              children) +
         "\n";
}

// ---- the tower ----

std::string Model(int level) {
  // Only level 0 starts active. The body grows with the level: its scale is 1, 1.2 and 1.4 for
  // levels 0, 1 and 2.
  return Node("Model" + std::to_string(level), AtScaled(0, 0, 0, 1) + (level == 0 ? "" : kHidden), {},
              {Node("Body", AtScaled(0, 1.5, 0, 1 + 0.2 * level), {Mesh(2)}), Node("Point", At(0, 3.2, 0), {}),
               Node("PowerEffect", AtScaled(0, 3.2, 0, 0.5), {Mesh(1)})});
}

std::string Tower() {
  // Paths start at the Tower node, also for the component nested in Line, which therefore names
  // its own node as "Line" and its child as "Line/Flash".
  const std::string fields = "\"towers\": " + Refs({"Model0", "Model1", "Model2"}) + ", \"ui\": " + Ref("Sprite") +
                             ", \"repEffect\": " + Ref("RepEffect") + ", \"okEffect\": " + Ref("OkEffect") +
                             ", \"badEffect\": " + Ref("BadEffect") + ", \"rangeEffect\": " + Ref("RangeEffect") +
                             ", \"lineEffect\": " + Ref("Line") + ", \"hitEffet\": " + Ref("Hit");
  // The trigger sphere is written as a disabled component, unlike the zones of the crates and the
  // ammo box.
  return Node("Tower", "", {gen::DisabledComp("SphereCollider", "\"isTrigger\": true, \"radius\": 3"), Comp("DefTower", fields)},
              {Model(0), Model(1), Model(2), Node("Sprite", At(0, 4.5, 0), {Comp("SpriteRenderer")}),
               Node("RepEffect", AtScaled(0, 4, 0, 0.4) + kHidden, {Mesh(0)}),
               Node("OkEffect", AtScaled(0, 0.05, 0, 0.2), {Mesh(3)}),
               Node("BadEffect", AtScaled(0, 0.05, 0, 0.2) + kHidden, {Mesh(3)}),
               Node("RangeEffect", AtScaled(0, 0.02, 0, 0.6) + kHidden, {Mesh(3)}),
               Node("Line", "",
                    {Comp("LineRenderer", "\"startWidth\": 0.15, \"endWidth\": 0.05"),
                     Comp("TowerEffect", "\"line\": " + Ref("Line") + ", \"effect2\": " + Ref("Line/Flash"))},
                    {Node("Flash", AtScaled(0, 0, 0, 0.3) + kHidden, {Mesh(1)})}),
               Node("Hit", AtScaled(0, 0, 0, 0.5) + kHidden, {Mesh(1)})}) +
         "\n";
}

// ---- HUD ----

std::string Rect(double x, double y, double w, double h, double ax = 0.5, double ay = 0.5) {
  // Both anchors get the same point (ax, ay), the middle of the parent unless given; x, y is the
  // offset and w, h the size.
  return gen::RectTransform({ax, ay}, {ax, ay}, std::nullopt, gen::XY{x, y}, {w, h});
}
std::string Label(const std::string& text, int size) {
  // Q adds quotes but escapes nothing, so the text must hold no quote or backslash of its own.
  return Comp("Text", "\"text\": " + Q(text) + ", \"fontSize\": " + std::to_string(size) + ", \"alignment\": 4");
}

std::string RepTowerUI() {
  return Node("RepTowerUI", "", {Rect(0, 0, 90, 90, 0, 0)},
              {Node("Image", "", {Rect(0, 0, 90, 90), Comp("Image", "\"color\": [0, 0, 0, 0.4]")},
                    {Node("CD", "",
                          {Rect(0, 0, 80, 80),
                           Comp("Image", "\"type\": 3, \"fillMethod\": 2, \"fillAmount\": 0, \"color\": [0.3, 1, 0.4, 1]")})})}) +
         "\n";
}

std::string DefTypeUI(const std::vector<int>& keys) {
  std::vector<std::string> slots, slotRefs, keyText;
  for (int i = 0; i < 3; ++i) {
    // The slots start hidden and empty, one below the other at y = 120, 80 and 40.
    slots.push_back(Node("TowerText" + std::to_string(i), kHidden, {Rect(0, 120 - 40.0 * i, 600, 36), Label("", 26)}));
    slotRefs.push_back("TowerTexts/TowerText" + std::to_string(i));
  }
  for (int k : keys) keyText.push_back(std::to_string(k));
  // Paths start at the DefTypeUI node and must follow the nesting built below. "reloadUI" and
  // "ammoOpen" both name the same Reload node. Each start and end colour pair differs only in
  // alpha, from 1 to 0.
  const std::string fields =
      "\"hideUI\": [], \"texts\": " + Refs({"Top/DefWaveText", "Top/DefGoldText"}) + ", \"timeText\": " + Ref("Top/Time") +
      ", \"waveText\": " + Ref("Top/Wave") + ", \"ReturnTimeBtn\": " + Ref("ReturnTimeBtn") +
      ", \"reloadUI\": " + Ref("Reload") + ", \"ammoOpen\": " + Ref("Reload") + ", \"reloadCdImage\": " +
      Ref("Reload/Image/CD") + ", \"startColor\": [1, 0.25, 0.2, 1], \"endColor\": [1, 0.25, 0.2, 0]" +
      ", \"startColor2\": [1, 0.85, 0.3, 1], \"endColor2\": [1, 0.85, 0.3, 0], \"enemyCommingText\": " +
      Ref("EnemyComming") + ", \"ambb\": null, \"towerTexts\": " + Refs(slotRefs) + ", \"waveEnemy\": [" +
      Join(keyText, ", ") + "], \"levelOptions\": null, \"goldNumberText\": " + Ref("Top/Gold") +
      ", \"NetWaveText\": " + Ref("Top/NetWaveText") + ", \"NetWave\": " + Ref("Top/NetWave");
  // The button carries "bindings" rather than fields: its click names the ReturnTime op of
  // UIDefModelType, the component placed on this template's root.
  const std::string button =
      "{\"type\": \"Button\", \"bindings\": {\"onClick\": [{\"component\": \"UIDefModelType\", \"op\": \"ReturnTime\"}]}}";
  return Node("DefTypeUI", "",
              {Comp("RectTransform", "\"anchorMin\": [0, 0], \"anchorMax\": [1, 1], \"sizeDelta\": [0, 0]"),
               Comp("UIDefModelType", fields)},
              {Node("Top", "", {Rect(0, 330, 600, 80)},
                    {Node("DefWaveText", "", {Rect(-220, 20, 140, 30), Label("", 22)}),
                     Node("Wave", "", {Rect(-220, -10, 140, 30), Label("0", 26)}),
                     Node("NetWaveText", kHidden, {Rect(-220, 20, 140, 30), Label("", 22)}),
                     Node("NetWave", kHidden, {Rect(-220, -10, 140, 30), Label("0", 26)}),
                     Node("Time", "", {Rect(0, 0, 140, 50), Label("10", 40)}),
                     Node("DefGoldText", "", {Rect(220, 20, 140, 30), Label("", 22)}),
                     Node("Gold", "", {Rect(220, -10, 140, 30), Label("x100", 26)})}),
               Node("EnemyComming", kHidden, {Rect(0, 200, 800, 60), Label("", 40)}),
               Node("TowerTexts", "", {Rect(0, 0, 600, 200)}, slots),
               Node("ReturnTimeBtn", "", {Rect(560, 250, 140, 60), Comp("Image", "\"color\": [0.2, 0.2, 0.2, 0.7]"), button},
                    {Node("Label", "", {Rect(0, 0, 140, 60), Label(">>", 30)})}),
               Node("Reload", kHidden, {Rect(0, 0, 90, 90, 0, 0)},
                    {Node("Image", "", {Rect(0, 0, 90, 90), Comp("Image", "\"color\": [0, 0, 0, 0.4]")},
                          {Node("CD", "",
                                {Rect(0, 0, 80, 80), Comp("Image", "\"type\": 3, \"fillMethod\": 2, \"fillAmount\": 0, "
                                                                   "\"color\": [1, 0.9, 0.3, 1]")})})})}) +
         "\n";
}

// The 36 wave keys: each round of waves brings one more of the level's
// start days, then every day cycles.
std::vector<int> WaveKeys(const std::set<int>& days) {
  // The set has already dropped repeated days and put the rest in ascending order.
  std::vector<int> all(days.begin(), days.end());
  std::vector<int> keys;
  // With the days 1 to 5 the rounds are 1 2 3, then 1 2 3 4, then 1 2 3 4 5 over and over; the
  // 36th key falls on day 4 of the last round. With fewer than three days the first round already
  // holds them all.
  std::size_t known = std::min<std::size_t>(3, all.size());
  // Without the test for an empty list `known` would be 0, no key would be added and the loop
  // would never end. The zeros below fill the list in that case only.
  while (keys.size() < kWaveKeys && !all.empty()) {
    for (std::size_t i = 0; i < known && keys.size() < kWaveKeys; ++i) keys.push_back(all[i]);
    known = std::min(known + 1, all.size());
  }
  while (keys.size() < kWaveKeys) keys.push_back(0);
  return keys;
}

std::string Sound(const std::string& id, const std::string& clip, float pitch) {
  // The default style is kept: 3D, full volume, no loop, and silent until played.
  gen::SoundStyle style;
  return gen::SoundTemplate(id, clip, pitch, style);
}

}  // namespace

int main(int argc, char** argv) {
  // Exit status 2 means wrong arguments, 1 a table that cannot be used or a file that cannot be
  // written, and 0 that everything was written or already up to date.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <assets folder>\n", kTool);
    return 2;
  }
  const gen::fs::path content = argv[1];
  const gen::fs::path assets = argv[2];
  gen::Table monsters;
  std::string error;
  if (!gen::ReadTable(content, "LevelMonsters", monsters, error)) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.c_str());
    return 1;
  }
  // `cells` keeps its first failure in the same `error`, which is still empty after a successful
  // read, so one check after the loop covers every row.
  gen::Cells cells(monsters, error);
  std::set<int> days;
  for (const auto& row : monsters.rows) {
    // The level name is compared as text. A blank StartDay counts as day 0, and rows sharing a day
    // add it once.
    if (cells.Get(row, "LevelName") == "2001") days.insert(cells.Int(row, "StartDay"));
  }
  // The error is looked at first because a missing LevelName column also leaves `days` empty, and
  // the message should then name the column. Nothing has been written up to here, so a bad table
  // leaves the assets as they were.
  if (!error.empty() || days.empty()) {
    std::fprintf(stderr, "%s: %s\n", kTool, error.empty() ? "LevelMonsters has no row of the level 2001" : error.c_str());
    return 1;
  }
  bool ok = gen::Write(assets / "Environment/DefModel.prefab", Scene(false), kTool);
  // The call stands before `&& ok` so that it runs even after an earlier failure: each file is
  // tried and each failure reported. The other way round, the first failure would skip the rest.
  ok = gen::Write(assets / "Environment/Net2004DefModel.prefab", Scene(true), kTool) && ok;
  ok = gen::Write(assets / "Environment/Tower.prefab", Tower(), kTool) && ok;
  ok = gen::Write(assets / "Textures/UI/Prefabs/RepTowerUI.prefab", RepTowerUI(), kTool) && ok;
  ok = gen::Write(assets / "Textures/UI/Prefabs/Level/DefTypeUI.prefab", DefTypeUI(WaveKeys(days)), kTool) && ok;
  // The first shot sound comes with the weapons' sounds; its variants and
  // the break and hit sounds are the towers' own.
  const gen::fs::path sfx = assets / "Audio/SFX/Prefab";
  // The id ends in a space, and the file name keeps it before ".prefab"; the two must stay alike.
  ok = gen::Write(sfx / "SFX_Tower_Break_pfb .prefab", Sound("SFX_Tower_Break_pfb ", "Audio/SFX/Weapon/Blast", 0.8f), kTool) && ok;
  ok = gen::Write(sfx / "SFX_Tower_Attack_02_pfb.prefab", Sound("SFX_Tower_Attack_02_pfb", "Audio/SFX/Tower/Strike", 0.92f), kTool) && ok;
  ok = gen::Write(sfx / "SFX_Tower_Attack_03_pfb.prefab", Sound("SFX_Tower_Attack_03_pfb", "Audio/SFX/Tower/Strike", 1.08f), kTool) && ok;
  // One clip serves three hit sounds, told apart by pitch: index 0 gives SFX_Tower_Hit_01_pfb at
  // 1.0, then 02 at 0.9 and 03 at 1.1.
  const float hitPitch[] = {1.0f, 0.9f, 1.1f};
  for (int i = 0; i < 3; ++i) {
    const std::string id = "SFX_Tower_Hit_0" + std::to_string(i + 1) + "_pfb";
    ok = gen::Write(sfx / (id + ".prefab"), Sound(id, "Audio/SFX/Weapon/ImpactMetal", hitPitch[i]), kTool) && ok;
  }
  // A stamp that cannot be written fails the run just as a template does.
  ok = gen::Stamp(assets / "Environment/.defence_content.stamp", kTool) && ok;
  return ok ? 0 : 1;
}
