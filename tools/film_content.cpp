// Writes the story missions' and the tutorial's content into the assets
// folder at build time: one environment "Environment/Film/F<EnvIndex>" per
// Films row (crates for crate missions, fixed pick-ups, the goal of a goal
// mission, all on the roads near the birth point), the tutorial environment
// "Environment/NoviceBoot" with its zombies, door and nine step triggers,
// its vending machine spot, the two HUD blocks of the level root, the
// tutorial zombie's animator and the missions' and tutorial's sound
// templates (over clips the sound synthesiser already makes).
//
// Usage: film_content <content folder> <assets folder>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/template_json.h"

namespace {

using namespace gen;

// The material is a path without extension, the same string that main turns into a .mat file, so a
// mesh finds its material only if its constant is also listed in main's materials table.
std::string Mesh(int primitive, const std::string& material) {
  return Comp("MeshRenderer", F("primitive", std::to_string(primitive)) + ", " + F("material", Q(material)));
}
constexpr int kCube = 0, kSphere = 1, kCapsule = 2;

// These paths are relative to the assets folder and carry no extension: nodes refer to them as
// they stand, and main adds ".mat" when it writes the files.
constexpr const char* kMatCrate = "Environment/Materials/FilmMarker";
constexpr const char* kMatGround = "Environment/Materials/TutorialGround";
constexpr const char* kMatWall = "Environment/Materials/TutorialWall";
constexpr const char* kMatDoor = "Environment/Materials/TutorialDoor";
constexpr const char* kMatZombie = "Environment/Materials/TutorialZombie";
constexpr const char* kMatPath = "Environment/Materials/TutorialPath";

// ---- story mission environments ----

struct Film {
  // Only two type values change the output: 2 places `crates` crates, 5 adds the goal. For any
  // other type the crate count from the table is ignored.
  int env = 0, type = 0, crates = 0;
};

// A point `d` metres from the birth point (-150, 0, -150) along one of its
// two roads: the road x = -150 northwards (even k) or z = -150 eastwards.
void RoadPoint(int k, float d, float& x, float& z) {
  // Callers pass a running index, so consecutive points alternate between the roads. For example k
  // = 4, d = 89 gives (-150, -61), and k = 3, d = 66 gives (-84, -150).
  if (k % 2 == 0) {
    x = -150;
    z = -150 + d;
  } else {
    x = -150 + d;
    z = -150;
  }
}

// FilmEnvironment takes entries by a literal % 6 here and % 7 for the crate contents below. A word
// added to or removed from either list needs the matching divisor changed too.
const char* kTypeWords[] = {"food", "battery", "drink", "grenade", "drug", "ammo"};
const char* kCrateContents[] = {"ammo", "food", "drug", "No", "grenade", "battery", "drink"};

std::string FilmEnvironment(const Film& film) {
  Node root{"F" + std::to_string(film.env), {}, {}, {}};
  // These are parallel lists: entry i of supply, supplyString and supplyNumber describes one
  // crate, and entry i of points and propName one pick-up. Each loop must push to all of its
  // lists, or later entries pair up wrongly.
  std::vector<std::string> supply, supplyString, supplyNumber, points, propName;
  // Crates only where opening them is the objective: elsewhere each opened
  // crate would add to the mission's counters.
  const int crates = film.type == 2 ? film.crates : 0;
  // With no crates the loop does nothing and the three supply fields are still written, as empty
  // lists.
  for (int i = 0; i < crates; ++i) {
    float x = 0, z = 0;
    // The distance stays within 45 to 144 m. The step of 23 scatters the crates instead of lining
    // them up, and since 23 and 100 share no factor, a position comes back only after 100 crates.
    // For environment 3, crate 0 lies 45 + 21 = 66 m out and crate 1 lies 45 + 44 = 89 m out, on
    // the other road.
    RoadPoint(i + film.env, 45 + static_cast<float>((i * 23 + film.env * 7) % 100), x, z);
    const std::string name = "Supply" + std::to_string(i);
    root.Child(Node{name, {}, {}, {}}.At(x, 0, z));
    supply.push_back(Ref(name));
    // Content and amount both follow from crate index plus environment number, so every build
    // gives the same result. Environment 3 starts with index 3, "No", amount 1, then index 4,
    // "grenade", amount 2. The remainder is used as an array index, so EnvIndex must be zero or
    // more.
    supplyString.push_back(Q(kCrateContents[(i + film.env) % 7]));
    supplyNumber.push_back(std::to_string(1 + (i + film.env) % 3));
  }
  // Every mission gets these three pick-ups, whatever its type. The extra 1 puts pick-up i on the
  // other road from crate i. Distances are 25, 55 and 85 m plus the last digit of the environment
  // number: 28, 58 and 88 m for environment 3.
  for (int i = 0; i < 3; ++i) {
    float x = 0, z = 0;
    RoadPoint(i + film.env + 1, 25 + static_cast<float>(i * 30 + film.env % 10), x, z);
    const std::string name = "Point" + std::to_string(i);
    root.Child(Node{name, {}, {}, {}}.At(x, 0.5f, z));
    points.push_back(Ref(name));
    // Three consecutive entries out of six are taken, so the pick-ups of one mission always
    // differ. Environment 3 gets "grenade", "drug" and "ammo".
    propName.push_back(Q(kTypeWords[(i + film.env) % 6]));
  }
  std::string fields = F("supply", "[" + Join(supply, ", ") + "]") + ", " +
                       F("supplyString", "[" + Join(supplyString, ", ") + "]") + ", " +
                       F("supplyNumber", "[" + Join(supplyNumber, ", ") + "]") + ", " +
                       F("points", "[" + Join(points, ", ") + "]") + ", " + F("propName", "[" + Join(propName, ", ") + "]");
  if (film.type == 5) {
    // The goal: a crossing of two roads, far from the birth point; the
    // trigger sits on the environment's own object, moved by its centre.
    const float goals[3][2] = {{0, 0}, {-150, 150}, {150, -150}};
    // The environment number picks the goal, so it is fixed per environment: 3 gives (0, 0), 4
    // gives (-150, 150) and 5 gives (150, -150). The last two are 300 m from the birth point along
    // one road.
    const float* g = goals[film.env % 3];
    root.With(Comp("SphereCollider", F("center", V3(g[0], 1, g[1])) + ", " + F("radius", "4") + ", " +
                                         F("isTrigger", "true")));
    // The marker is a sphere flattened to a thin disc on the ground. Its scale of 8 is twice the
    // trigger's radius of 4, so change both together or the visible spot no longer matches the
    // area that counts.
    root.Child(Node{"GoalMarker", {}, {}, {}}.AtScaled(g[0], 0.05f, g[1], 8, 0.1f, 8).With(Mesh(kSphere, kMatCrate)));
    fields += ", " + F("sphe", Ref(""));
  }
  // This has to come after the goal branch, which may still extend `fields`. Inserting at the
  // front puts FilmEnv ahead of the SphereCollider that a goal mission has already added.
  root.components.insert(root.components.begin(), Comp("FilmEnv", fields));
  return Json(root) + "\n";
}

// ---- the tutorial ----

// The path runs along +z from the birth point (0, 0, 2) to the exit at z = 118.
constexpr float kStepZ[9] = {10, 22, 34, 46, 58, 70, 82, 94, 112};
// The door stands between the eighth trigger (z = 94) and the ninth (z = 112), so the last step
// can be reached only beyond it. Moving the door or those steps must keep this order.
constexpr float kDoorZ = 104;

// `path` is this zombie's full path from the environment's root, ending in its own name. It is
// needed because HitPos is referenced from the root and not from the zombie, so it must match the
// nesting the caller builds.
Node Zombie(const std::string& path, float x, float z) {
  Node n{"Z30051", {}, {}, {}};
  n.At(x, 0, z).Tag("T_Enemy").Layer("L_Enemy");
  n.With(Comp("TeachEnemy", F("hitPos", Ref(path + "/HitPos")) + ", " + F("vixSoundName", Q("SFX_30051_Vox01_pfb")) + ", " +
                                F("hurtSoundName", Q("SFX_30051_Hurt01_pfb")) + ", " +
                                F("attackSoundName", Q("SFX_30051_Vox02_pfb"))));
  n.With(Comp("CharacterController", F("center", V3(0, 1, 0)) + ", " + F("radius", "0.4") + ", " + F("height", "2")));
  // The 0.4 radius agrees with the CharacterController above and with the body below, which is
  // scaled to 0.8 across. Change all three together, or the zombie steers, collides and looks like
  // different sizes.
  n.With(Comp("NavMeshAgent", F("speed", "1.6") + ", " + F("radius", "0.4") + ", " + F("stoppingDistance", "1.5")));
  // This names the file that main writes from TeachZombieController, without its .controller
  // extension.
  n.With(Comp("Animator", F("controller", Q("Environment/NoviceBoot/TeachZombie"))));
  n.Child(Node{"Body", {}, {}, {}}.AtScaled(0, 1, 0, 0.8f, 1, 0.8f).With(Mesh(kCapsule, kMatZombie)));
  n.Child(Node{"HitPos", {}, {}, {}}.At(0, 1.4f, 0));
  return n;
}

std::string NoviceBootEnvironment() {
  Node root{"NoviceBoot", {}, {}, {}};
  root.Child(Node{"Light", {}, {}, {}}.At(0, 6, 60).With(
      Comp("Light", F("type", "1") + ", " + F("color", V3(1, 0.95f, 0.85f)) + ", " + F("intensity", "1.2") + ", " +
                        F("range", "80"))));
  Node path{"Path1", {}, {}, {}};
  path.Hidden();
  // The arrows lie every 9 m from z = 6 to z = 105, the last one just past the door. They all hang
  // under the hidden Path1, so showing that one node reveals the whole trail.
  for (int i = 0; i < 12; ++i)
    path.Child(Node{"Arrow" + std::to_string(i), {}, {}, {}}
                   .AtScaled(0, 0.02f, 6 + 9.0f * static_cast<float>(i), 1, 0.04f, 2)
                   .With(Mesh(kCube, kMatPath)));
  root.Child(path);
  root.Child(Node{"ShiTi", {}, {}, {}}.Hidden().AtScaled(-2.5f, 0.3f, 16, 1.8f, 0.6f, 0.7f).With(Mesh(kCube, kMatZombie)));
  // The wall is 3 high and centred at 1.5, so it stands on the ground. At z = 30 it lies between
  // the second trigger (22) and the third (34).
  root.Child(Node{"ZuDang1", {}, {}, {}}
                 .AtScaled(0, 1.5f, 30, 10, 3, 0.5f)
                 .Tag("T_Collider")
                 .Layer("L_SceneCollider")
                 .With(Comp("BoxCollider"))
                 .With(Mesh(kCube, kMatWall)));
  // The zombies of a group share their name (it names their monster row),
  // so each stands in a slot of its own that references can tell apart.
  std::vector<std::string> first, second;
  const std::pair<const char*, float> groups[] = {{"Zombies1", 28}, {"Zombies2", 52}};
  for (const auto& [group, z] : groups) {
    Node g{group, {}, {}, {}};
    for (int i = 0; i < 3; ++i) {
      const std::string slot = "Slot" + std::to_string(i);
      // The slots have no offset of their own, so the zombie's position counts from the
      // environment's root. The three stand at x = -2, 0 and 2 with the middle one 2 m further on,
      // at z = 52, 54 and 52 for Zombies2. The path string repeats group, slot and node name, so
      // renaming one of them means changing it here and in the reference below.
      g.Child(Node{slot, {}, {}, {}}.Child(Zombie(std::string(group) + "/" + slot + "/Z30051", -2.0f + 2.0f * static_cast<float>(i), z + 2.0f * static_cast<float>(i % 2))));
      (std::string(group) == "Zombies1" ? first : second).push_back(Ref(std::string(group) + "/" + slot + "/Z30051"));
    }
    root.Child(g);
  }
  root.Child(Node{"Effect1", {}, {}, {}}
                 .Hidden()
                 .At(3, 0.1f, 36)
                 .With(Comp("Light", F("type", "1") + ", " + F("color", V3(0.3f, 1, 0.4f)) + ", " +
                                         F("intensity", "1.5") + ", " + F("range", "4"))));
  root.Child(Node{"TieMen", {}, {}, {}}
                 .AtScaled(0, 3, kDoorZ, 10, 6, 0.5f)
                 .Tag("T_ColliderMetal")
                 .Layer("L_SceneCollider")
                 .With(Comp("BoxCollider"))
                 .With(Mesh(kCube, kMatDoor)));
  Node steps{"Steps", {}, {}, {}};
  // The index written to indexFun is the position in kStepZ, so 0 is the trigger at z = 10 and 8
  // the one at z = 112. Reordering the table changes which step fires where. Each box is 10 wide,
  // as wide as the wall and the door, and 3 high from the ground.
  for (int i = 0; i < 9; ++i) {
    steps.Child(Node{"Step" + std::to_string(i), {}, {}, {}}
                    .At(0, 1.5f, kStepZ[i])
                    .With(Comp("BoxCollider", F("size", V3(10, 3, 1)) + ", " + F("isTrigger", "true")))
                    .With(Comp("NoviceBootRunCollider", F("indexFun", std::to_string(i)) + ", " + F("novi", Ref("")))));
  }
  root.Child(steps);
  root.With(Comp("NoviceBoot", F("lights", Ref("Light")) + ", " + F("path1", Ref("Path1")) + ", " +
                                   F("zudang1", Ref("ZuDang1")) + ", " + F("enemyPoints", "[" + Join(first, ", ") + "]") +
                                   ", " + F("enemyPoints2", "[" + Join(second, ", ") + "]") + ", " +
                                   F("effect1", Ref("Effect1")) + ", " + F("tieMen", Ref("TieMen")) + ", " +
                                   F("fogcolor1", V3(0.02f, 0.02f, 0.05f)) + ", " + F("shiTi", Ref("ShiTi"))));
  return Json(root) + "\n";
}

// Builds the animator's JSON by hand. Trigger names appear both in the parameter list and in the
// transition conditions, and state names both in the state list and as targets, so a rename has to
// be made in every place.
std::string TeachZombieController() {
  auto trig = [](const char* name) { return "{\"name\": " + Q(name) + ", \"type\": \"Trigger\"}"; };
  auto state = [](const char* name, float length, bool loop, const std::string& transitions) {
    return "{\"name\": " + Q(name) + ", \"length\": " + Num(length) + ", \"loop\": " + (loop ? "true" : "false") +
           ", \"transitions\": [" + transitions + "]}";
  };
  // Leads back to idle when the clip has played through once, with no trigger needed. Attack, Hurt
  // and Hurt1 share it.
  const std::string back = Transition("Zombie_Idle", "", ", \"exitTime\": 1");
  // Idle and walk loop and swap on the Move and Idle triggers. Dead and Dead1 get no transitions
  // of their own, so a dead zombie does not stand up again when the clip ends.
  const std::string states = Join(
      {state("Zombie_Idle", 1.2f, true, Transition("Zombie_Walk", If("Move"))),
       state("Zombie_Walk", 1.0f, true, Transition("Zombie_Idle", If("Idle"))),
       state("Attack", 1.0f, false, back), state("Hurt", 0.5f, false, back), state("Hurt1", 0.5f, false, back),
       state("Dead", 1.0f, false, ""), state("Dead1", 1.0f, false, "")},
      ",\n      ");
  // These can start from whichever state is playing. Attack, Dead and Dead1 may not re-enter
  // themselves, so a repeated trigger does not restart the clip; Hurt and Hurt1 leave that setting
  // at its default.
  const std::string any = Join({Transition("Attack", If("Attack"), ", \"canTransitionToSelf\": false"),
                                Transition("Hurt", If("Hurt")), Transition("Hurt1", If("Hurt1")),
                                Transition("Dead", If("Dead"), ", \"canTransitionToSelf\": false"),
                                Transition("Dead1", If("Dead1"), ", \"canTransitionToSelf\": false")},
                               ", ");
  return "{\n  \"parameters\": [" +
         Join({trig("Move"), trig("Idle"), trig("Attack"), trig("Hurt"), trig("Hurt1"), trig("Dead"), trig("Dead1")},
              ", ") +
         "],\n  \"layers\": [{\"name\": \"Base\", \"defaultState\": \"Zombie_Idle\", \"states\": [\n      " + states +
         "],\n    \"anyState\": [" + any + "]}]\n}\n";
}

std::string AutoMatSpot() {
  Node root{"1000AutoMatManager", {}, {}, {}};
  // The point lies beside the tutorial's Effect1 light at (3, 0.1, 36), just past the third
  // trigger at z = 34. It is a separate prefab, so moving one means moving the other by hand.
  root.Child(Node{"Point0", {}, {}, {}}.At(3.2f, 0, 36));
  root.With(Comp("AutoMatManager", F("points", "[" + Ref("Point0") + "]") + ", " + F("isFilm", "true")));
  return Json(root) + "\n";
}

// ---- HUD blocks (canvas 1334 x 750) ----

std::string Rect(float ax, float ay, float x, float y, float w, float h) {
  // Both anchors are the same point, so the widget keeps its size w by h and x, y is the offset
  // from that point. An anchor of (0, 1) with offset (220, -172) means 220 right of and 172 below
  // the parent's top left corner.
  return RectTransform({ax, ay}, {ax, ay}, std::nullopt, XY{x, y}, {w, h});
}
// With anchors in opposite corners and no extra size, the rectangle always follows its parent's
// size.
std::string Stretch() { return RectTransform({0, 0}, {1, 1}, std::nullopt, std::nullopt, {0, 0}); }
// raycastTarget is off here and in ImageC so that labels and backgrounds do not catch clicks meant
// for controls beneath them.
std::string TextC(const std::string& text, int size, int alignment = 4, const std::string& colour = "[1, 1, 1, 1]") {
  return Comp("Text", F("text", Q(text)) + ", " + F("fontSize", std::to_string(size)) + ", " +
                          F("alignment", std::to_string(alignment)) + ", " + F("color", colour) + ", " +
                          F("raycastTarget", "false"));
}
// `extra` is appended as it stands inside the component's field list, so a non-empty value must
// begin with a comma.
std::string ImageC(const std::string& colour, const std::string& extra = "") {
  return Comp("Image", F("color", colour) + ", " + F("raycastTarget", "false") + extra);
}

// The rectangle goes in as the node's first component; whatever With adds comes on top of it.
Node Widget(const std::string& name, const std::string& rect) { return Node{name, {}, {rect}, {}}; }

std::string FilmTypeUI() {
  Node root{"FilmTypeUI", {}, {Stretch()}, {}};
  // The goal and its counter stand in the left column under the level
  // root's bars: the top centre holds the clock and the kill score.
  root.Child(Widget("TargetText", Rect(0, 1, 220, -172, 320, 36)).With(TextC("", 24)));
  // The three backgrounds share one rectangle and start hidden. NumberText below uses the same
  // rectangle and is added after them, so it is drawn over whichever block is shown.
  for (const char* block : {"FilmType1", "FilmType2", "FilmType5"})
    root.Child(Widget(block, Rect(0, 1, 160, -235, 200, 70)).Hidden().With(ImageC("[0, 0, 0, 0.45]")));
  root.Child(Widget("NumberText", Rect(0, 1, 160, -235, 200, 70)).With(TextC("0", 40, 4, "[1, 1, 1, 1]")));
  root.Child(Widget("InfoText", Rect(0.5f, 0.5f, 0, 140, 900, 60)).With(TextC("", 30)));
  Node ring = Widget("SupplyUI", Stretch());
  ring.Hidden();
  Node def = Widget("SupplyDef", Rect(0, 0, 0, 0, 110, 110));
  def.Child(Widget("Bg", Stretch()).With(ImageC("[0, 0, 0, 0.5]")));
  // Cd covers Bg completely and is added later, so its fill grows over the dark background. It
  // starts at 0, that is, empty.
  def.Child(Widget("Cd", Stretch())
                .With(ImageC("[0.3, 1, 0.4, 1]", ", " + F("type", "3") + ", " + F("fillMethod", "2") + ", " +
                                                       F("fillAmount", "0"))));
  def.Child(Widget("OpenText", Rect(0.5f, 0, 0, -20, 200, 30)).With(TextC("", 20)));
  ring.Child(def);
  root.Child(ring);
  root.Child(Widget("Djs", Rect(0.5f, 0.5f, 0, 60, 700, 60)).Hidden().With(TextC("", 36, 4, "[1, 0.9, 0.3, 1]")));
  // References are paths from the root, so nested widgets need their parents' names as well, as in
  // "SupplyUI/SupplyDef/Cd". Renaming or moving a widget above means changing its path here.
  root.components.push_back(Comp(
      "UI_FilmType",
      F("filmType1", Ref("FilmType1")) + ", " + F("filmType2", Ref("FilmType2")) + ", " +
          F("filmType5", Ref("FilmType5")) + ", " + F("numberText", Ref("NumberText")) + ", " +
          F("infoText", Ref("InfoText")) + ", " + F("supplyUI", Ref("SupplyUI")) + ", " +
          F("supplyDef", Ref("SupplyUI/SupplyDef")) + ", " + F("supplyCdImage", Ref("SupplyUI/SupplyDef/Cd")) + ", " +
          F("openText", Ref("SupplyUI/SupplyDef/OpenText")) + ", " + F("djs", Ref("Djs")) + ", " +
          F("targetText", Ref("TargetText")) + ", " + F("startColor", "[1, 0.35, 0.25, 1]") + ", " +
          F("endColor", "[1, 1, 1, 1]")));
  return Json(root) + "\n";
}

std::string NoviceBootUI() {
  Node root{"NoviceBootUI", {}, {Stretch()}, {}};
  root.Child(Widget("LevelName", Rect(0.5f, 1, 0, -40, 600, 50)).With(TextC("", 30)));
  Node texts = Widget("Texts", Stretch());
  texts.Child(Widget("LevelNameText1000", Rect(0.5f, 1, 0, -40, 600, 50)).With(TextC("", 30)));
  texts.Child(Widget("ExitTeachText", Rect(1, 1, -90, -80, 160, 30)).With(TextC("", 20)));
  root.Child(texts);
  Node exit = Widget("ExitBtn", Rect(1, 1, -90, -40, 140, 50));
  // This image is built directly and not with ImageC, because ImageC turns raycastTarget off and
  // the button needs its image to receive clicks.
  exit.With(Comp("Image", F("color", "[0, 0, 0, 0.5]")));
  // The click is bound by name to ExitNoviceBoot of the UINoviceBoot component, which is added to
  // the root further down.
  exit.components.push_back(
      "{\"type\": \"Button\", \"bindings\": {\"onClick\": [{\"target\": \"\", \"component\": \"UINoviceBoot\", \"op\": "
      "\"ExitNoviceBoot\"}]}}");
  root.Child(exit);
  // The pairs are anchor positions as fractions of the parent, so the highlights move with the
  // screen's shape. On the 1334 x 750 canvas the first one is centred near (200, 188).
  const float greens[5][2] = {{0.15f, 0.25f}, {0.85f, 0.3f}, {0.7f, 0.15f}, {0.8f, 0.45f}, {0.5f, 0.1f}};
  for (int i = 0; i < 5; ++i)
    root.Child(Widget("Green" + std::to_string(i + 1), Rect(greens[i][0], greens[i][1], 0, 0, 150, 150))
                   .Hidden()
                   .With(ImageC("[0.2, 1, 0.3, 0.45]")));
  root.Child(Widget("TeachText1", Rect(0.5f, 0.5f, 0, 170, 1000, 50)).With(TextC("", 30)));
  root.Child(Widget("TeachText2", Rect(0.5f, 0.5f, 0, 110, 1000, 50)).With(TextC("", 30)));
  root.components.push_back(Comp(
      "UINoviceBoot", F("levelName", Ref("LevelName")) + ", " + F("exitBtn", Ref("ExitBtn")) + ", " +
                          F("texts", "[" + Ref("Texts/LevelNameText1000") + ", " + Ref("Texts/ExitTeachText") + "]") +
                          ", " + F("green1", Ref("Green1")) + ", " + F("green2", Ref("Green2")) + ", " +
                          F("green3", Ref("Green3")) + ", " + F("green4", Ref("Green4")) + ", " +
                          F("green5", Ref("Green5")) + ", " + F("teachText1", Ref("TeachText1")) + ", " +
                          F("teachText2", Ref("TeachText2"))));
  return Json(root) + "\n";
}

// ---- sounds over clips the synthesiser makes ----

struct Sound {
  // Path of the template to write, without extension; its last part also becomes the template's
  // id. The clip below is only referred to and must already come from the synthesiser.
  const char* path;
  const char* clip;
  float pitch;
  SoundStyle style;
};

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 means wrong arguments; 1 stands for a table that could not be read or an output
  // that could not be written.
  if (argc != 3) {
    std::fprintf(stderr, "usage: film_content <content folder> <assets folder>\n");
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path assets = argv[2];
  std::string error;
  Table films;
  if (!ReadTable(source, "Films", films, error)) {
    std::fprintf(stderr, "film_content: %s\n", error.c_str());
    return 1;
  }
  // Bad cells are reported through the shared `error`, which is looked at once after the loop.
  // That check has to stay ahead of the first Write, so that a faulty table leaves the assets
  // untouched.
  Cells cell(films, error);
  std::map<int, Film> byEnv;
  for (const auto& row : films.rows) {
    Film f;
    f.env = cell.Int(row, "EnvIndex");
    f.type = cell.Int(row, "Type");
    f.crates = cell.Int(row, "AccountNumber");
    // Several missions may share an environment. emplace keeps the first row for each EnvIndex and
    // ignores later ones, so the first row's type and crate count shape the prefab.
    byEnv.emplace(f.env, f);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "film_content: %s\n", error.c_str());
    return 1;
  }
  // `&=` does not short-circuit, so every output is still attempted after one has failed, and a
  // single failure is enough to make the exit code 1.
  bool ok = true;
  for (const auto& [env, film] : byEnv)
    ok &= Write(assets / "Environment/Film" / ("F" + std::to_string(env) + ".prefab"), FilmEnvironment(film),
                "film_content");
  ok &= Write(assets / "Environment/NoviceBoot.prefab", NoviceBootEnvironment(), "film_content");
  ok &= Write(assets / "Environment/NoviceBoot/TeachZombie.controller", TeachZombieController(), "film_content");
  ok &= Write(assets / "Environment/AutoMat/1000AutoMatManager.prefab", AutoMatSpot(), "film_content");
  ok &= Write(assets / "Textures/UI/Prefabs/Level/FilmTypeUI.prefab", FilmTypeUI(), "film_content");
  ok &= Write(assets / "Textures/UI/Prefabs/Level/NoviceBootUI.prefab", NoviceBootUI(), "film_content");
  const std::pair<const char*, const char*> materials[] = {
      {kMatCrate, "[1, 0.8, 0.2, 0.6]"},     {kMatGround, "[0.32, 0.33, 0.3, 1]"}, {kMatWall, "[0.45, 0.43, 0.4, 1]"},
      {kMatDoor, "[0.35, 0.38, 0.42, 1]"},   {kMatZombie, "[0.4, 0.5, 0.35, 1]"},  {kMatPath, "[0.3, 1, 0.4, 1]"}};
  for (const auto& [path, colour] : materials)
    ok &= Write(assets / (std::string(path) + ".mat"), "{\"shader\": \"Standard\", \"color\": " + std::string(colour) + "}\n",
                "film_content");
  const SoundStyle ui2d{false, false, false, 1, 40};
  const SoundStyle door{true, false, false, 1, 60};
  const SoundStyle join{false, false, false, 0.8f, 40};
  const SoundStyle music{false, true, false, 0.6f, 40};
  // Five templates are made from four clips. The two join sounds use the same loop and differ only
  // in pitch, 0.9 against 1.1.
  const Sound sounds[] = {
      {"Audio/SFX/Prefab/SFX_Battle_Hint_1000_pfb", "Audio/UI/Click", 1.4f, ui2d},
      {"Audio/EAX/EAX_Build_Door_pfb", "Audio/SFX/Tower/Strike", 0.6f, door},
      {"Audio/EAX/EAX_Join_1000_pfb", "Audio/SFX/Battle/CrisesLoop", 0.9f, join},
      {"Audio/EAX/EAX_Join_Film_pfb", "Audio/SFX/Battle/CrisesLoop", 1.1f, join},
      {"Audio/Music/Mus_1000_pfb", "Audio/Music/MusicLoop", 0.9f, music},
  };
  for (const Sound& s : sounds) {
    const std::string path = s.path;
    // Takes what follows the last slash: "Audio/EAX/EAX_Join_Film_pfb" gives "EAX_Join_Film_pfb".
    // A path without a slash would be used whole, because npos + 1 wraps to 0.
    const std::string id = path.substr(path.rfind('/') + 1);
    ok &= Write(assets / (path + ".prefab"), SoundTemplate(id, s.clip, s.pitch, s.style), "film_content");
  }
  ok &= Stamp(assets / "Environment/.film_content.stamp", "film_content");
  return ok ? 0 : 1;
}
