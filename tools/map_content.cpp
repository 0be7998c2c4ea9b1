// Writes the world of every playable map into the assets folder at build
// time, from one layout per map (tools/map_layout.h) and the tables:
//
//   map_content <content folder> <assets folder>
//
// Per map L ("1001" to "1005", "Net1004", "2001", "Net2004"):
// - the scene "Scenes/Fight/<L>": ground, roads, walls, buildings (some with
//   a roof that hides while a player is inside), vehicles, trees, lamps,
//   fires, the sky dome, the birth point, the intro camera object, the
//   obstacle points, "Environment/Obstacle", the camera and the health bars'
//   canvas; on the network maps also "_PreNet/NetFight";
// - its spawners: "Environment/EnemyFactory/<L>EnemyFactory" (born points and
//   one inactive template enemy per monster of L's LevelMonsters rows),
//   ".../PropFactory/<L>PropFactory", ".../AutoMat/<L>AutoMatManager", and
//   where the map's modes build them ".../OilFactory/<L>OilFactory",
//   ".../SupplyFactory/<L>SupplyFactory" and ".../TrapFactory/<L>TrapFactory";
// - its fire ambience "Environment/<L>EvnSound".
// Per boss challenge B: "Environment/BossChallenge/<B>" and B's five spawners
// on its SceneName map. Per film F: "Environment/FilmBorn/<F>", F's enemy
// spawner and machines. And the three obstacles and the roof animator.
//
// A monster a table names that has no Monsters row (so no enemy template) is
// one error naming the table, the monster and the level; that enemy is left
// out, everything else is written, and the tool fails without its stamp.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/template_json.h"
#include "tools/map_layout.h"
#include "tools/map_styles.h"

namespace {

using namespace gen;
using maps::Vec;

// Passes the tool's name along with each write, so the calls below give just a path and a text. It
// takes two arguments where the gen version takes three, which keeps the two apart.
bool Write(const fs::path& file, const std::string& text) { return gen::Write(file, text, "map_content"); }

// Map positions keep four significant digits.
std::string N(float v) { return Num(v, 4); }
// Formats three numbers as a JSON array. Positions, rotations, sizes and colours go through here,
// so they share the rounding of N.
std::string Arr(float x, float y, float z) { return "[" + N(x) + ", " + N(y) + ", " + N(z) + "]"; }
std::string Arr(const Vec& v) { return Arr(v.x, v.y, v.z); }

// ---- objects ----

// One object node of a scene or template.
struct Obj {
  // Empty strings mean "not set": Json leaves out the key for an empty tag, layer or template.
  std::string name, tag, layer, from;  // `from`: a nested template
  bool active = true;
  // Record which parts of the pose were given, so that Json writes just those. An object placed at
  // the origin still gets a position key, while one that was never placed gets none.
  bool placed = false, turned = false, scaled = false;
  Vec at, turn, size{1, 1, 1};
  // Each entry is finished JSON text from Comp, joined by Json as it stands.
  std::vector<std::string> components;
  std::vector<Obj> children;

  // The setters return the object itself so that calls can be chained. On a temporary, as in
  // Named(name).At(v), the result has to be copied into an Obj within the same statement; a
  // reference kept to it would dangle.
  Obj& At(const Vec& v) { return placed = true, at = v, *this; }
  // A yaw of 0 counts as not turned, so no rotation key is written for it. The angle is in degrees
  // around the y axis.
  Obj& Yaw(float degrees) { return turned = degrees != 0, turn = {0, degrees, 0}, *this; }
  Obj& Scale(const Vec& v) { return scaled = true, size = v, *this; }
  Obj& Add(std::string component) { return components.push_back(std::move(component)), *this; }
  // Takes the child by value, so the tree holds its own copy. Finish a child before handing it
  // over: later changes to the local variable do not reach the parent.
  Obj& Child(Obj child) { return children.push_back(std::move(child)), *this; }
};

Obj Named(const std::string& name) {
  Obj o;
  o.name = name;
  return o;
}

// Writes one node and, by recursion, its children. Keys that hold their default are skipped, so a
// bare Named object becomes just {"name": ...}. The node itself starts without an indent, because
// the caller has already written it; `indent` serves the lines of the children.
std::string Json(const Obj& o, const std::string& indent) {
  std::vector<std::string> keys;
  if (!o.from.empty()) keys.push_back("\"template\": " + Q(o.from));
  keys.push_back("\"name\": " + Q(o.name));
  if (!o.tag.empty()) keys.push_back("\"tag\": " + Q(o.tag));
  if (!o.layer.empty()) keys.push_back("\"layer\": " + Q(o.layer));
  if (!o.active) keys.push_back("\"active\": false");
  std::vector<std::string> pose;
  if (o.placed) pose.push_back("\"position\": " + Arr(o.at));
  if (o.turned) pose.push_back("\"rotation\": " + Arr(o.turn));
  if (o.scaled) pose.push_back("\"scale\": " + Arr(o.size));
  // Without a position, rotation or scale the whole transform key is left out.
  if (!pose.empty()) keys.push_back("\"transform\": {" + Join(pose, ", ") + "}");
  if (!o.components.empty()) keys.push_back("\"components\": [" + Join(o.components, ", ") + "]");
  if (!o.children.empty()) {
    std::vector<std::string> kids;
    // The child's line gets two more spaces than this node, and the same deeper indent is passed
    // down so that grandchildren step in again.
    for (const Obj& c : o.children) kids.push_back(indent + "  " + Json(c, indent + "  "));
    keys.push_back("\"children\": [\n" + Join(kids, ",\n") + "]");
  }
  return "{" + Join(keys, ", ") + "}";
}

// A template file is a single root object, while a scene file wraps a list of top objects in
// "objects".
std::string TemplateText(const Obj& root) { return Json(root, "") + "\n"; }
std::string SceneText(const std::vector<Obj>& objects) {
  std::vector<std::string> lines;
  for (const Obj& o : objects) lines.push_back("  " + Json(o, "  "));
  return "{\"objects\": [\n" + Join(lines, ",\n") + "\n]}\n";
}

// These numbers are written into the "primitive" field of the MeshRenderer, so they have to agree
// with what the reader of the scene files expects.
constexpr int kCube = 0, kSphere = 1, kCapsule = 2;

std::string Mesh(int primitive, const std::string& material) {
  return Comp("MeshRenderer", "\"primitive\": " + std::to_string(primitive) + ", \"material\": " + Q(material));
}
// One unit in each direction before scaling. On an object whose Scale is its real size, as in
// Block, the collider grows with it and matches the visible cube.
std::string SolidBox() { return Comp("BoxCollider", "\"size\": [1, 1, 1]"); }

// A solid box of level geometry: in the navigation mesh and hit by shots.
Obj Block(const std::string& name, const Vec& centre, const Vec& size, const std::string& material,
          const std::string& tag = "T_Collider") {
  // Centre and size go into the transform, so children of a block are measured in fractions of its
  // size, not in metres. Car relies on this for its cabin.
  Obj o = Named(name);
  o.tag = tag;
  o.layer = "L_SceneCollider";
  o.At(centre).Scale(size).Add(SolidBox()).Add(Mesh(kCube, material));
  return o;
}
// Something only seen: no collider, on the camera's scenery layer.
Obj Look(const std::string& name, int primitive, const Vec& centre, const Vec& size, const std::string& material) {
  Obj o = Named(name);
  o.layer = "L_CamerMask";
  o.At(centre).Scale(size).Add(Mesh(primitive, material));
  return o;
}
// An object with a name and a place but no look or collider; callers add a tag, a component or
// children where they need one.
Obj Point(const std::string& name, const Vec& at) { return Named(name).At(at); }

using maps::Styles;

std::string Colour(const float c[3]) { return Arr(c[0], c[1], c[2]); }
// The colour comes in as finished array text, not as three floats, so that a caller can add a
// fourth number, as Area.mat does for its half transparent disc.
std::string MaterialText(const std::string& colour, const char* shader = "Standard") {
  return "{\"shader\": " + Q(shader) + ", \"color\": " + colour + "}\n";
}
// The name by which objects refer to a material: the path that WriteMaterials writes to below the
// assets folder, without the ".mat". Change both together.
std::string Mat(const std::string& map, const std::string& what) { return "Environment/Materials/" + map + "/" + what; }

// Each write is tried even after one has failed, because &= does not short-circuit; the result is
// false if one of them failed.
bool WriteMaterials(const fs::path& assets, const std::string& map, const maps::Style& s) {
  const fs::path folder = assets / "Environment/Materials" / map;
  bool ok = Write(folder / "Ground.mat", MaterialText(Colour(s.ground)));
  ok &= Write(folder / "Road.mat", MaterialText(Colour(s.road)));
  ok &= Write(folder / "Roof.mat", MaterialText(Colour(s.roof)));
  ok &= Write(folder / "Sky.mat", MaterialText(Colour(s.sky)));
  // The three walls become Wall0 to Wall2. Houses and buildings append their `colour` to "Wall" to
  // name one, so that index has to stay between 0 and 2.
  for (int i = 0; i < 3; ++i) ok &= Write(folder / ("Wall" + std::to_string(i) + ".mat"), MaterialText(Colour(s.walls[i])));
  return ok;
}

// Shared by every map.
bool WriteCommonMaterials(const fs::path& assets) {
  // Objects name these files by path without the extension, for example
  // "Environment/Materials/Rust", so renaming one here means changing the callers too.
  const fs::path folder = assets / "Environment/Materials";
  bool ok = Write(folder / "Metal.mat", MaterialText("[0.45, 0.5, 0.56]"));
  ok &= Write(folder / "Rust.mat", MaterialText("[0.4, 0.24, 0.16]"));
  ok &= Write(folder / "Glass.mat", MaterialText("[0.2, 0.26, 0.32]"));
  ok &= Write(folder / "Bark.mat", MaterialText("[0.36, 0.26, 0.16]"));
  ok &= Write(folder / "Leaves.mat", MaterialText("[0.22, 0.42, 0.18]"));
  ok &= Write(folder / "Post.mat", MaterialText("[0.2, 0.2, 0.2]"));
  ok &= Write(folder / "Bulb.mat", MaterialText("[1, 0.9, 0.65]", "Unlit"));
  ok &= Write(folder / "Wood.mat", MaterialText("[0.5, 0.36, 0.2]"));
  ok &= Write(folder / "Sand.mat", MaterialText("[0.66, 0.6, 0.42]"));
  ok &= Write(folder / "Stripe.mat", MaterialText("[0.85, 0.8, 0.3]", "Unlit"));
  ok &= Write(folder / "Area.mat", MaterialText("[0.95, 0.35, 0.1, 0.5]", "Transparent"));
  ok &= Write(folder / "Fire.mat", MaterialText("[1, 0.5, 0.1]", "Unlit"));
  return ok;
}

// ---- the scene ----

constexpr const char* kSkyMesh = "Environment/Meshes/SkyDome";

// A dome of unit radius from 10 degrees below the horizon to the top, its
// triangles and normals facing the centre, so that it is seen from inside.
std::string SkyDomeText() {
  // Nine rows of 17 points make 153 vertices. The last point of a row lies on the same spot as the
  // first, so the triangles across the seam need no index that wraps around.
  constexpr int kRings = 8, kSegments = 16;
  const float pi = 3.14159265f;
  std::vector<Vec> v;
  for (int r = 0; r <= kRings; ++r) {
    // Height angle of the row, in radians: the 100 degrees from -10 to 90 are split into 8 steps
    // of 12.5, so row 0 is at -10, row 4 at 40 and row 8 at the pole.
    const float up = (-10 + 100.0f * static_cast<float>(r) / kRings) * pi / 180;
    for (int s = 0; s <= kSegments; ++s) {
      const float around = 2 * pi * static_cast<float>(s) / kSegments;
      v.push_back({std::cos(up) * std::cos(around), std::sin(up), std::cos(up) * std::sin(around)});
    }
  }
  std::vector<std::string> vertices, normals, triangles;
  // The points lie on a unit sphere around the origin, so the negated position is already a normal
  // of length one that points at the centre.
  for (const Vec& p : v) {
    vertices.push_back(N(p.x) + ", " + N(p.y) + ", " + N(p.z));
    normals.push_back(N(-p.x) + ", " + N(-p.y) + ", " + N(-p.z));
  }
  // A front face is the side away from the cross product of its first two
  // edges: wind each triangle so that side faces the centre.
  auto add = [&](int a, int b, int c) {
    const Vec &A = v[static_cast<std::size_t>(a)], &B = v[static_cast<std::size_t>(b)], &C = v[static_cast<std::size_t>(c)];
    const Vec e1{B.x - A.x, B.y - A.y, B.z - A.z}, e2{C.x - A.x, C.y - A.y, C.z - A.z};
    const Vec n{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    // The sum of the three corners points from the centre out through the triangle, so a positive
    // dot product means that the cross product points outwards. Then the order a, b, c is kept;
    // otherwise b and c change places, which turns the triangle over.
    const bool crossOut = n.x * (A.x + B.x + C.x) + n.y * (A.y + B.y + C.y) + n.z * (A.z + B.z + C.z) > 0;
    triangles.push_back(std::to_string(a) + ", " + std::to_string(crossOut ? b : c) + ", " + std::to_string(crossOut ? c : b));
  };
  for (int r = 0; r < kRings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      // The corners of one patch: a and b on the lower row, d above a and c above b. With 17
      // points to a row, r = 1 and s = 2 give a = 19, b = 20, c = 37 and d = 36.
      const int a = r * (kSegments + 1) + s, b = a + 1, c = a + kSegments + 2, d = a + kSegments + 1;
      add(a, b, c);
      if (r + 1 < kRings) add(a, c, d);  // the top ring's second half is a sliver at the pole
    }
  }
  return "{\"vertices\": [" + Join(vertices, ", ") + "],\n \"normals\": [" + Join(normals, ", ") +
         "],\n \"triangles\": [" + Join(triangles, ", ") + "]}\n";
}

// Used both as the name that the roof's Animator refers to and, with ".controller" added in main,
// as the path of the file, so the two cannot drift apart.
constexpr const char* kRoofController = "Environment/Animator/Roof";

// A roof rests in Shown. The Close trigger leads from any state to Close, which has no way out of
// its own, so the roof stays there until Open fires. Open plays for 0.3 seconds and at its end
// (exitTime 1) falls back to Shown. A trigger repeated during its own state does not restart it,
// because canTransitionToSelf is false.
std::string RoofControllerText() {
  return "{\n  \"parameters\": [{\"name\": \"Close\", \"type\": \"Trigger\"}, {\"name\": \"Open\", \"type\": \"Trigger\"}],\n"
         "  \"layers\": [{\"name\": \"Base\", \"weight\": 1, \"defaultState\": \"Shown\", \"states\": [\n"
         "    {\"name\": \"Shown\", \"length\": 1, \"loop\": true},\n"
         "    {\"name\": \"Close\", \"length\": 0.2},\n"
         "    {\"name\": \"Open\", \"length\": 0.3, \"transitions\": [{\"to\": \"Shown\", \"exitTime\": 1}]}],\n"
         "   \"anyState\": [{\"to\": \"Close\", \"conditions\": [{\"parameter\": \"Close\"}], \"canTransitionToSelf\": false},\n"
         "                {\"to\": \"Open\", \"conditions\": [{\"parameter\": \"Open\"}], \"canTransitionToSelf\": false}]}]\n}\n";
}

Obj RoofPart(const std::string& name, const Vec& at, const Vec& size, const std::string& material) {
  Obj o = Look(name, kCube, at, size, material);
  // Takes off the scenery layer that Look has set; with an empty layer Json writes no layer key
  // for the roof.
  o.layer.clear();
  o.Add(Comp("Animator", "\"controller\": " + Q(kRoofController)));
  return o;
}

// Four walls with a door on the south side, a roof, and the volume inside
// that hides the roof while a player stands in it.
Obj HouseObject(const std::string& map, const maps::House& h, int index) {
  // The house has to be a top object of the scene under this name, because the roof references
  // below are paths that begin with it.
  const std::string name = "House" + std::to_string(index);
  const std::string wall = Mat(map, "Wall" + std::to_string(h.colour));
  // y is half the wall height, so walls centred there stand on the ground. They are 0.4 thick, and
  // the doorway is 3 wide and as high as the walls.
  const float w = h.width, d = h.depth, y = h.height / 2, t = 0.4f, door = 3;
  Obj o = Named(name).At(h.at);
  o.Child(Block("WallN", {0, y, d / 2}, {w, h.height, t}, wall));
  o.Child(Block("WallE", {w / 2, y, 0}, {t, h.height, d}, wall));
  o.Child(Block("WallW", {-w / 2, y, 0}, {t, h.height, d}, wall));
  // What the door leaves of the south wall, halved. With a width of 13 each piece is 5 wide and
  // centred 4 from the middle, so it runs from 1.5 to 6.5 and the gap is exactly 3. The house has
  // to be wider than the door.
  const float side = (w - door) / 2;
  o.Child(Block("WallSW", {-(door + side) / 2, y, -d / 2}, {side, h.height, t}, wall));
  o.Child(Block("WallSE", {(door + side) / 2, y, -d / 2}, {side, h.height, t}, wall));
  const std::string roof = Mat(map, "Roof");
  std::string fields;
  if (h.splitRoof) {
    // Each half reaches 0.15 past the middle and 0.15 past the outer wall. With a width of 12 the
    // west half is centred at -3 and 6.3 wide, from -6.15 to 0.15, so the two overlap and leave no
    // slit.
    o.Child(RoofPart("RoofW", {-w / 4, h.height + 0.15f, 0}, {w / 2 + 0.3f, 0.3f, d + 0.6f}, roof));
    o.Child(RoofPart("RoofE", {w / 4, h.height + 0.15f, 0}, {w / 2 + 0.3f, 0.3f, d + 0.6f}, roof));
    // The split roof fills the list "wudings" with type 1, the whole roof the single reference
    // "wuding" with type 0. Field and type have to be changed together.
    fields = "\"wudings\": " + Refs({name + "/RoofW", name + "/RoofE"}) + ", \"wudingType\": 1";
  } else {
    // The slab is 0.3 thick, so a centre 0.15 above the walls rests its underside on their top.
    // The extra 0.6 gives an overhang of 0.3 on every side.
    o.Child(RoofPart("Roof", {0, h.height + 0.15f, 0}, {w + 0.6f, 0.3f, d + 0.6f}, roof));
    fields = "\"wuding\": " + Ref(name + "/Roof") + ", \"wudingType\": 0";
  }
  Obj inside = Named("Inside").At({0, y, 0});
  // Half a metre smaller than the house on each side. The walls reach 0.2 inwards from the
  // outline, so the volume ends 0.3 short of them and someone leaning on the outside does not
  // touch it.
  inside.Add(Comp("BoxCollider", "\"size\": " + Arr(w - 1, h.height, d - 1) + ", \"isTrigger\": true"));
  inside.Add(Comp("WuDingController", fields));
  o.Child(inside);
  return o;
}

Obj Car(const maps::Spot& s, int index) {
  // The height 0.7 is half of the body's 1.4, which puts its underside on the ground; the y of the
  // spot is ignored. Cars 0, 3, 6 and so on are rusty, the others plain metal.
  Obj o = Block("Car" + std::to_string(index), {s.at.x, 0.7f, s.at.z}, {1.9f, 1.4f, 4.2f},
                index % 3 == 0 ? "Environment/Materials/Rust" : "Environment/Materials/Metal", "T_ColliderMetal");
  o.Yaw(s.yaw);
  // In fractions of the body, since the body is scaled: half of 1.4 makes the cabin 0.7 high, and
  // its centre lies 1.05 above the body's, so its underside sits on the body's top.
  o.Child(Look("Cabin", kCube, {0, 0.75f, -0.1f}, {0.9f, 0.5f, 0.5f}, "Environment/Materials/Glass"));
  return o;
}

// Trunk and crown are both made by Look, so a tree has no collider. The crown is 3.5 high around a
// height of 4 and so hangs from 2.25 to 5.75.
Obj Tree(const Vec& at, int index) {
  Obj o = Named("Tree" + std::to_string(index)).At(at);
  o.layer = "L_CamerMask";
  o.Child(Look("Trunk", kCapsule, {0, 1.5f, 0}, {0.5f, 1.5f, 0.5f}, "Environment/Materials/Bark"));
  o.Child(Look("Crown", kSphere, {0, 4, 0}, {4, 3.5f, 4}, "Environment/Materials/Leaves"));
  return o;
}

// The post is 6 high. The bulb, 0.5 across and centred at 6.1, dips into its top, so no gap shows.
// The light sits on the bulb, and its flicker works on the same object.
Obj Lamp(const Vec& at, int index) {
  Obj o = Named("Lamp" + std::to_string(index)).At(at);
  o.layer = "L_CamerMask";
  o.Child(Look("Post", kCube, {0, 3, 0}, {0.2f, 6, 0.2f}, "Environment/Materials/Post"));
  Obj bulb = Look("Bulb", kSphere, {0, 6.1f, 0}, {0.5f, 0.5f, 0.5f}, "Environment/Materials/Bulb");
  bulb.Add(Comp("Light", "\"type\": 1, \"color\": [1, 0.85, 0.6], \"intensity\": 1.4, \"range\": 18"));
  bulb.Add(Comp("LightFlicker", "\"interval\": 4, \"speed\": 0.05, \"value\": 0.3"));
  o.Child(bulb);
  return o;
}

// A burning drum: flames, a flickering light; its sound hangs on the anchor
// of the same name in the map's fire ambience.
Obj Fire(const Vec& at, int index) {
  // EvnSound builds its anchor names from the same list and index, so fire 2 here and the anchor
  // "Fire2" there are the same place. Keep the naming alike in both.
  Obj o = Named("Fire" + std::to_string(index)).At(at);
  o.Child(Block("Drum", {0, 0.45f, 0}, {0.7f, 0.9f, 0.7f}, "Environment/Materials/Rust", "T_ColliderMetal"));
  Obj flame = Named("Flame").At({0, 1.1f, 0});
  // At 24 particles a second that live 0.8 seconds, about 19 are alive at a time, so the limit of
  // 30 does not cut the flame off.
  flame.Add(
      Comp("ParticleSystem",
                "\"duration\": 1, \"loop\": true, \"playOnAwake\": true, \"startLifetime\": 0.8, \"startSpeed\": 1.2, "
                "\"startSize\": 0.45, \"startColor\": [1, 0.55, 0.15, 0.8], \"emissionRate\": 24, \"maxParticles\": 30"));
  flame.Add(Comp("Light", "\"type\": 1, \"color\": [1, 0.55, 0.2], \"intensity\": 1.6, \"range\": 12"));
  flame.Add(Comp("LightFlicker", "\"interval\": 0.25, \"speed\": 0.12, \"value\": 0.8, \"isFire\": true"));
  o.Child(flame);
  return o;
}

// Builds the top objects of one map from its layout. Names and tags matter more than the order of
// the list: house roofs, fires and points are found through them by references or tags.
std::vector<Obj> SceneObjects(const maps::Layout& m) {
  const std::string& L = m.name;
  const float side = 2 * m.half;
  std::vector<Obj> scene;
  scene.push_back(Named("Level"));
  // One unit thick and centred at -0.5, so that the surface people walk on is at height 0, the
  // height the other objects are measured from.
  Obj ground = Block("Ground", {0, -0.5f, 0}, {side, 1, side}, Mat(L, "Ground"), "Floor");
  scene.push_back(ground);
  // The sky: a dome seen from inside, lit by the day and night light.
  Obj sky = Named("Sky").At({0, 0, 0}).Scale({450, 450, 450});
  sky.layer = "L_CamerMask";
  sky.Add(Comp("MeshRenderer", "\"mesh\": " + Q(kSkyMesh) + ", \"material\": " + Q(Mat(L, "Sky"))));
  scene.push_back(sky);
  Obj roads = Named("Roads");
  roads.layer = "L_CamerMask";
  const float width = 2 * m.roadHalf;
  // One pass lays a road in both directions, so roadsX needs at least as many entries as roadsZ.
  // The strips are 0.02 thick and start at the ground's surface, which keeps them visible above
  // it.
  for (std::size_t i = 0; i < m.roadsZ.size(); ++i) {
    roads.Child(Look("AlongX" + std::to_string(i), kCube, {0, 0.01f, m.roadsZ[i]}, {side, 0.02f, width}, Mat(L, "Road")));
    roads.Child(Look("AlongZ" + std::to_string(i), kCube, {m.roadsX[i], 0.01f, 0}, {width, 0.02f, side}, Mat(L, "Road")));
  }
  scene.push_back(roads);
  Obj walls = Named("Walls");
  // The walls are 1 thick, so a centre half a unit outside puts their inner face exactly on the
  // edge of the map. With a half size of 200 the centre is at 200.5.
  const float h = 4, e = m.half + 0.5f;
  // Two units longer than the side, so that the north and south walls also close the corners
  // beyond the ends of the east and west walls.
  walls.Child(Block("North", {0, h / 2, e}, {side + 2, h, 1}, Mat(L, "Wall0")));
  walls.Child(Block("South", {0, h / 2, -e}, {side + 2, h, 1}, Mat(L, "Wall0")));
  walls.Child(Block("East", {e, h / 2, 0}, {1, h, side}, Mat(L, "Wall0")));
  walls.Child(Block("West", {-e, h / 2, 0}, {1, h, side}, Mat(L, "Wall0")));
  scene.push_back(walls);
  Obj city = Named("Buildings");
  for (std::size_t i = 0; i < m.buildings.size(); ++i) {
    const maps::Building& b = m.buildings[i];
    city.Child(Block("Building" + std::to_string(i), {b.at.x, b.height / 2, b.at.z}, {b.width, b.height, b.depth},
                     Mat(L, "Wall" + std::to_string(b.colour))));
  }
  scene.push_back(city);
  for (std::size_t i = 0; i < m.houses.size(); ++i) scene.push_back(HouseObject(L, m.houses[i], static_cast<int>(i)));
  Obj cars = Named("Vehicles");
  for (std::size_t i = 0; i < m.cars.size(); ++i) cars.Child(Car(m.cars[i], static_cast<int>(i)));
  scene.push_back(cars);
  Obj trees = Named("Trees");
  for (std::size_t i = 0; i < m.trees.size(); ++i) trees.Child(Tree(m.trees[i], static_cast<int>(i)));
  scene.push_back(trees);
  Obj lamps = Named("Lamps");
  for (std::size_t i = 0; i < m.lamps.size(); ++i) lamps.Child(Lamp(m.lamps[i], static_cast<int>(i)));
  scene.push_back(lamps);
  Obj fires = Named("Fires");
  for (std::size_t i = 0; i < m.fires.size(); ++i) fires.Child(Fire(m.fires[i], static_cast<int>(i)));
  scene.push_back(fires);

  Obj birth = Point("BirthPoint", m.birth.at).Yaw(m.birth.yaw);
  birth.tag = "T_PlayerBirthPoint";
  scene.push_back(birth);
  // The intro view: sweeps down towards the birth point while the level starts.
  const Vec high{m.birth.at.x - 30, 40, m.birth.at.z - 30}, low{m.birth.at.x, 3, m.birth.at.z};
  Obj intro = Point("StartGameAni", high);
  intro.tag = "T_StartGameAni";
  intro.Add(Comp("TweenAnimation", "\"autoPlay\": true, \"tracks\": [{\"property\": \"position\", \"from\": " +
                                            Arr(high) + ", \"to\": " + Arr(low) + ", \"duration\": 6, \"ease\": \"OutQuad\"}]"));
  scene.push_back(intro);
  Obj points = Named("ObstaclePoints");
  for (std::size_t i = 0; i < m.obstacles.size(); ++i) {
    Obj p = Point("Point" + std::to_string(i), m.obstacles[i]);
    p.tag = "T_ObstaclePoint";
    points.Child(p);
  }
  scene.push_back(points);
  scene.push_back(Named("Environment").Child(Named("Obstacle")));

  // Starts at eye height, 1.7 above the birth point's ground, and looks the way the birth point is
  // turned.
  Obj camera = Named("Main Camera").At({m.birth.at.x, 1.7f, m.birth.at.z}).Yaw(m.birth.yaw);
  camera.tag = "MainCamera";
  camera.Add(Comp("Camera", "\"fieldOfView\": 60, \"nearClipPlane\": 0.05, \"farClipPlane\": 900"));
  Obj gun = Named("FpsGun").At({0, -0.05f, 0});
  gun.tag = "FpsGun";
  camera.Child(gun);
  scene.push_back(camera);
  Obj bars = Named("HPBarCanvas");
  bars.tag = "HPBarCanvas";
  bars.Add(Comp("RectTransform")).Add(Comp("Canvas", "\"renderMode\": 0, \"sortingOrder\": 5")).Add(Comp("EnemyHpManager"));
  scene.push_back(bars);
  // The network maps hold the fight-start watcher and the host's enemy manager.
  if (L.rfind("Net", 0) == 0) {
    // Just a reference by name: the content of this template is not written by this tool.
    Obj net = Named("NetFight");
    net.from = "_PreNet/NetFight";
    scene.push_back(net);
  }
  return scene;
}

// ---- the spawners ----

// The monsters a spawner keeps a template enemy of, in table order.
struct Roster {
  std::vector<std::string> names;
  // Ignores a name that is already there. The linear search keeps the order of first appearance,
  // which a sorted set would lose; the rosters are short enough for it.
  void Add(const std::string& name) {
    for (const std::string& n : names) {
      if (n == name) return;
    }
    names.push_back(name);
  }
};

// Nests each monster's own template, switched off. A name without such a template would leave a
// dead reference, which is why the rosters are filled through Monsters::Add.
Obj Enemies(const std::vector<std::string>& names) {
  Obj o = Named("Enemies");
  for (const std::string& name : names) {
    Obj e = Named(name);
    e.from = "Enemy/Prefabs/" + name;
    e.active = false;
    o.Child(e);
  }
  return o;
}

struct Odds {
  // Whole numbers written into the factory unchanged. They need not add up to 100: the usual set
  // 60, 20, 1, 10 makes 91. The sets are given by position, so the order of the fields matters.
  int ordinary, elite, boss, specia;
};

// The order of `born` becomes the order of the references, so the first entry is born point 0; the
// boss challenges depend on that. Unlike the paths in a house, these references start below the
// root and leave out its name.
Obj EnemyFactory(const std::string& name, const std::vector<maps::Born>& born, const std::vector<std::string>& enemies,
                 const Odds& odds) {
  Obj o = Named(name);
  std::vector<std::string> refs;
  for (std::size_t i = 0; i < born.size(); ++i) {
    const std::string b = "Born" + std::to_string(i);
    refs.push_back(b);
    Obj p = Point(b, born[i].at);
    p.tag = "MonsterBornPoint";
    std::vector<std::string> spots;
    for (int k = 0; k < 3; ++k) {
      // Gives -2.5, 0 and 2.5: three spots in a row through the born point, along x or along z as
      // the layout says.
      const float off = 2.5f * static_cast<float>(k - 1);
      p.Child(Point("P" + std::to_string(k), born[i].alongX ? Vec{off, 0, 0} : Vec{0, 0, off}));
      spots.push_back(b + "/P" + std::to_string(k));
    }
    p.Add(Comp("EnemyBormPoint", "\"ponits\": " + Refs(spots)));
    o.Child(p);
  }
  o.Add(Comp("EnemyFactoryManager", "\"enemyBormPoint\": " + Refs(refs) + ", \"ordinaryOdds\": " +
                                             std::to_string(odds.ordinary) + ", \"eliteOdds\": " + std::to_string(odds.elite) +
                                             ", \"bossOdds\": " + std::to_string(odds.boss) +
                                             ", \"speciaOdds\": " + std::to_string(odds.specia)));
  o.Child(Enemies(enemies));
  return o;
}

// A spawner whose anchors are children carrying `anchorType`, listed in `list`.
Obj Anchored(const std::string& name, const std::string& manager, const std::string& list, const std::string& anchorType,
             const std::string& prefix, const std::vector<Vec>& at, const std::string& extra = "") {
  // `extra` is pasted in behind the list as raw JSON, so it has to be empty or begin with a comma,
  // as in the calls for barrels and traps.
  Obj o = Named(name);
  std::vector<std::string> refs;
  for (std::size_t i = 0; i < at.size(); ++i) {
    // The child takes its name from the entry just added, so reference and anchor always agree.
    refs.push_back(prefix + std::to_string(i));
    o.Child(Point(refs.back(), at[i]).Add(Comp(anchorType)));
  }
  o.Add(Comp(manager, "\"" + list + "\": " + Refs(refs) + extra));
  return o;
}

Obj PropFactory(const std::string& name, const maps::Layout& m) {
  return Anchored(name, "PropFactoryManager", "bornPoints", "PropBornPoint", "Prop", m.props);
}
Obj OilFactory(const std::string& name, const maps::Layout& m) {
  return Anchored(name, "OilFactoryManager", "points", "OilBornPoint", "Oil", m.oils, ", \"maxNumber\": 6, \"rateNumber\": 3");
}
Obj TrapFactory(const std::string& name, const maps::Layout& m) {
  return Anchored(name, "TrapFactoryManager", "points", "TrapBornPoint", "Trap", m.traps, ", \"maxNumber\": 8, \"rateNumber\": 3");
}

Obj SupplyFactory(const std::string& name, const maps::Layout& m) {
  Obj o = Named(name);
  std::vector<std::string> refs;
  for (const maps::Area& a : m.areas) {
    // The area's name is also the first part of the paths to its points and marker, so the names
    // have to differ within one map.
    refs.push_back(a.name);
    Obj area = Point(a.name, a.at);
    // Three metres west, east and north of the middle, well inside the marker's radius of 6.
    const Vec drops[] = {{-3, 0, 0}, {3, 0, 0}, {0, 0, 3}};
    std::vector<std::string> points;
    for (int k = 0; k < 3; ++k) {
      area.Child(Point("P" + std::to_string(k), drops[k]));
      points.push_back(a.name + "/P" + std::to_string(k));
    }
    // The marker shown while a crate waits; its collider on "L_Supply" tells
    // the enemy spawner's airdrop wave where the crate is.
    Obj marker = Named("Marker").At({0, 0.03f, 0});
    marker.layer = "L_Supply";
    marker.Add(Comp("SphereCollider", "\"radius\": 6, \"isTrigger\": true"));
    // A sphere pressed flat to 0.04 and 12 wide, so the visible disc matches the collider's radius
    // of 6. At a height of 0.03 it covers 0.01 to 0.05 and shows above a road, whose top is at
    // 0.02.
    marker.Child(Look("Disc", kSphere, {0, 0, 0}, {12, 0.04f, 12}, "Environment/Materials/Area"));
    area.Child(marker);
    area.Add(Comp("SupplyBronPoit", "\"points\": " + Refs(points) + ", \"area\": " + Ref(a.name + "/Marker")));
    o.Child(area);
  }
  o.Add(Comp("SupplyFactory", "\"spbps\": " + Refs(refs)));
  return o;
}

// Every machine spot of the layout is listed, with its direction; `film` changes nothing but the
// flag handed to the manager.
Obj AutoMats(const std::string& name, const maps::Layout& m, bool film) {
  Obj o = Named(name);
  std::vector<std::string> refs;
  for (std::size_t i = 0; i < m.machines.size(); ++i) {
    refs.push_back("Spot" + std::to_string(i));
    o.Child(Point(refs.back(), m.machines[i].at).Yaw(m.machines[i].yaw));
  }
  o.Add(Comp("AutoMatManager", "\"points\": " + Refs(refs) + ", \"isFilm\": " + (film ? "true" : "false")));
  return o;
}

// The fire ambience: an anchor at every fire, small, middle and large in turn.
Obj EvnSound(const std::string& name, const maps::Layout& m) {
  Obj o = Named(name);
  std::vector<std::string> sizes[3];
  for (std::size_t i = 0; i < m.fires.size(); ++i) {
    const std::string anchor = "Fire" + std::to_string(i);
    o.Child(Point(anchor, {m.fires[i].x, 1, m.fires[i].z}));
    // With five fires, 0 and 3 are small, 1 and 4 middle and 2 large. A map with fewer than three
    // fires leaves the later lists empty.
    sizes[i % 3].push_back(anchor);
  }
  o.Add(Comp("EnvironmentSound", "\"smallFire\": " + Refs(sizes[0]) + ", \"middleFire\": " + Refs(sizes[1]) +
                                          ", \"largeFire\": " + Refs(sizes[2])));
  return o;
}

// ---- obstacles ----

Obj Obstacle(const std::string& name, const Vec& size, const std::string& material, const std::string& tag) {
  // Unlike Block, the root is not scaled: the collider carries the real size and is lifted by half
  // its height, so the origin lies on the ground and the obstacle can be put straight onto a
  // point.
  Obj o = Named(name);
  o.tag = tag;
  o.layer = "L_SceneCollider";
  o.Add(Comp("BoxCollider", "\"center\": " + Arr(0, size.y / 2, 0) + ", \"size\": " + Arr(size)));
  // The same box as the collider. With carving on, it cuts a hole into the navigation mesh, so
  // paths lead around the obstacle. Change the two boxes together.
  o.Add(Comp("NavMeshObstacle", "\"shape\": 0, \"center\": " + Arr(0, size.y / 2, 0) + ", \"size\": " + Arr(size) +
                                         ", \"carving\": true"));
  o.Child(Look("Body", kCube, {0, size.y / 2, 0}, size, material));
  return o;
}

// ---- the tables ----

struct Tables {
  Table levelMonsters, monsters, filmMonsters, films, bosses, bossMonsters;
};

bool ReadTables(const fs::path& source, Tables& t, std::string& error) {
  // Stops at the first table that cannot be read, so `error` tells of that one.
  return ReadTable(source, "LevelMonsters", t.levelMonsters, error) && ReadTable(source, "Monsters", t.monsters, error) &&
         ReadTable(source, "FilmMonsters", t.filmMonsters, error) && ReadTable(source, "Films", t.films, error) &&
         ReadTable(source, "BossChallenge", t.bosses, error) &&
         ReadTable(source, "BossChallengeMonsters", t.bossMonsters, error);
}

// Collects the monsters of a spawner, checking each against the enemy
// templates; one error per monster without one.
class Monsters {
 public:
  // Takes the known names from the Monsters table once; `t` and `error` are not kept after the
  // constructor.
  Monsters(const Tables& t, std::string& error) {
    Cells cell(t.monsters, error);
    for (const auto& row : t.monsters.rows) known_.insert(cell.Get(row, "Name"));
  }
  void Add(Roster& roster, const std::string& table, const std::string& owner, const std::string& monster) {
    // A row without a monster is no fault and adds nothing.
    if (monster.empty()) return;
    if (known_.count(monster)) {
      roster.Add(monster);
      return;
    }
    // The insert succeeds just the first time, so a monster missing from five levels is reported
    // once, with the table and owner that named it first. It is left out of all five rosters.
    if (reported_.insert(monster).second) {
      std::fprintf(stderr, "map_content: %s: the monster \"%s\" of \"%s\" has no enemy template (no Monsters row); left out\n",
                   table.c_str(), monster.c_str(), owner.c_str());
      faults_ = true;
    }
  }
  bool faults() const { return faults_; }

 private:
  std::set<std::string> known_, reported_;
  bool faults_ = false;
};

// Whether the level key of a LevelMonsters row belongs to map `map`: its own
// name, or (the network defence map) the name followed by "0" and the
// number of players.
bool RowOfMap(const std::string& level, const std::string& map) {
  if (level == map) return true;
  // For the map "Net2004" the level "Net200403" passes: nine characters, beginning with
  // "Net20040". The length check keeps out longer names, and the last character itself is not
  // looked at.
  return level.size() == map.size() + 2 && level.rfind(map + "0", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: map_content <content folder> <assets folder>\n");
    // Wrong usage gives 2, a failed run 1, so a build script can tell them apart.
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path assets = argv[2];
  std::string error;
  Tables t;
  // Nothing has been written yet at this point, so an unreadable table leaves the assets folder as
  // it was.
  if (!ReadTables(source, t, error)) {
    std::fprintf(stderr, "map_content: %s\n", error.c_str());
    return 1;
  }
  Monsters monsters(t, error);
  // From here on, failures are collected in `ok` and the work goes on, so one run shows as many
  // problems as possible.
  bool ok = WriteCommonMaterials(assets);
  ok &= Write(assets / (std::string(kRoofController) + ".controller"), RoofControllerText());
  ok &= Write(assets / (std::string(kSkyMesh) + ".mesh"), SkyDomeText());
  const fs::path env = assets / "Environment";
  ok &= Write(env / "Obstacle/Barricade.prefab",
              TemplateText(Obstacle("Barricade", {3, 1.2f, 0.5f}, "Environment/Materials/Wood", "T_Collider")));
  ok &= Write(env / "Obstacle/BurntCar.prefab",
              TemplateText(Obstacle("BurntCar", {2, 1.5f, 4.2f}, "Environment/Materials/Rust", "T_ColliderMetal")));
  ok &= Write(env / "Obstacle/SandBag.prefab",
              TemplateText(Obstacle("SandBag", {2.5f, 0.8f, 1}, "Environment/Materials/Sand", "T_Collider")));

  std::map<std::string, maps::Layout> layouts;
  // All layouts are made before the first is used, because the boss and film loops below look them
  // up by scene name.
  for (const auto& [name, style] : Styles()) layouts.emplace(name, maps::MakeLayout(name, style));

  Cells lm(t.levelMonsters, error);
  for (const auto& [L, m] : layouts) {
    // The layouts were made from the keys of Styles, so this lookup always finds its entry.
    const maps::Style& style = Styles().at(L);
    const bool net = L.rfind("Net", 0) == 0, defence = m.small;
    Roster roster;
    for (const auto& row : t.levelMonsters.rows) {
      // One map may gather several levels, one for each number of players; the roster merges their
      // monsters without repeats.
      if (RowOfMap(lm.Get(row, "LevelName"), L)) {
        monsters.Add(roster, t.levelMonsters.name, lm.Get(row, "LevelName"), lm.Get(row, "MonsterName"));
      }
    }
    // A network map that is not small gets the larger set; the small network map shares the
    // numbers of the single-player maps.
    const Odds odds = net && !defence ? Odds{200, 60, 4, 20} : Odds{60, 20, 1, 10};
    ok &= WriteMaterials(assets, L, style);
    ok &= Write(assets / "Scenes/Fight" / (L + ".scene"), SceneText(SceneObjects(m)));
    ok &= Write(env / "EnemyFactory" / (L + "EnemyFactory.prefab"),
                TemplateText(EnemyFactory(L + "EnemyFactory", m.born, roster.names, odds)));
    ok &= Write(env / "PropFactory" / (L + "PropFactory.prefab"), TemplateText(PropFactory(L + "PropFactory", m)));
    ok &= Write(env / "AutoMat" / (L + "AutoMatManager.prefab"), TemplateText(AutoMats(L + "AutoMatManager", m, false)));
    ok &= Write(env / (L + "EvnSound.prefab"), TemplateText(EvnSound(L + "EvnSound", m)));
    // The single-player defence map builds neither barrels nor airdrops nor
    // traps; the network defence map barrels and traps; survival all but traps.
    if (L != "2001") ok &= Write(env / "OilFactory" / (L + "OilFactory.prefab"), TemplateText(OilFactory(L + "OilFactory", m)));
    if (!defence) {
      ok &= Write(env / "SupplyFactory" / (L + "SupplyFactory.prefab"), TemplateText(SupplyFactory(L + "SupplyFactory", m)));
    }
    // The name's beginning alone decides: each map that starts with "Net" gets a trap spawner,
    // whether it is small or not.
    if (net) ok &= Write(env / "TrapFactory" / (L + "TrapFactory.prefab"), TemplateText(TrapFactory(L + "TrapFactory", m)));
  }

  // Boss challenges: the player's and the boss's points on the map's middle
  // road, the escort batches from born point 0 between them.
  Cells bc(t.bosses, error), bcm(t.bossMonsters, error);
  for (const auto& row : t.bosses.rows) {
    const std::string B = bc.Get(row, "Id"), scene = bc.Get(row, "SceneName");
    const auto it = layouts.find(scene);
    // The fixed points below, such as the player's at z = -150, need a large map, so a small one
    // is turned down like an unknown name. The challenge is skipped, the others are still written,
    // and the run ends as failed.
    if (it == layouts.end() || it->second.small) {
      std::fprintf(stderr, "map_content: %s: the boss challenge \"%s\" names \"%s\", not a 400 m map; left out\n",
                   t.bosses.name.c_str(), B.c_str(), scene.c_str());
      ok = false;
      continue;
    }
    maps::Layout m = it->second;
    Roster roster;
    for (const auto& batch : t.bossMonsters.rows) {
      if (bcm.Get(batch, "LevelName") == B) monsters.Add(roster, t.bossMonsters.name, B, bcm.Get(batch, "MonsterName"));
    }
    // The boss joins after its escorts; if it is also one of them, the roster keeps a single
    // entry.
    monsters.Add(roster, t.bosses.name, B, bc.Get(row, "BossId"));
    Obj points = Named(B);
    Obj player = Point("PlayerBornPoint", {0, 0, -150});
    player.tag = "BossLevelPlayerBornPoint";
    // Turned by 180 degrees to look down the road along negative z, towards the player 150 away.
    Obj boss = Point("BossBornPoint", {0, 0, 0}).Yaw(180);
    boss.tag = "BossBornPoint";
    points.Child(player).Child(boss);
    ok &= Write(env / "BossChallenge" / (B + ".prefab"), TemplateText(points));
    // Born point 0 first: the batches come from (0, 0, -75), between the two.
    std::vector<maps::Born> born = m.born;
    for (std::size_t i = 0; i < born.size(); ++i) {
      // Exact comparison works because 0 and -75 have exact float values, provided the layout sets
      // them directly. If the point is at index 4, it trades places with index 0 and the others
      // stay. Without such a point the order remains as it was.
      if (born[i].at.x == 0 && born[i].at.z == -75) std::swap(born[0], born[i]);
    }
    // Maps, challenges and films write to the same folders under their own names, so a challenge
    // id equal to a map's or film's name would overwrite that one's spawners.
    ok &= Write(env / "EnemyFactory" / (B + "EnemyFactory.prefab"),
                TemplateText(EnemyFactory(B + "EnemyFactory", born, roster.names, {60, 20, 1, 10})));
    ok &= Write(env / "PropFactory" / (B + "PropFactory.prefab"), TemplateText(PropFactory(B + "PropFactory", m)));
    ok &= Write(env / "OilFactory" / (B + "OilFactory.prefab"), TemplateText(OilFactory(B + "OilFactory", m)));
    ok &= Write(env / "SupplyFactory" / (B + "SupplyFactory.prefab"), TemplateText(SupplyFactory(B + "SupplyFactory", m)));
    ok &= Write(env / "AutoMat" / (B + "AutoMatManager.prefab"), TemplateText(AutoMats(B + "AutoMatManager", m, false)));
  }

  // Story missions: the player where the map's birth point is, the map's
  // born points for the film's enemies, every machine spot in use.
  Cells fc(t.films, error), fm(t.filmMonsters, error);
  for (const auto& row : t.films.rows) {
    const std::string F = fc.Get(row, "Name"), scene = fc.Get(row, "SceneName");
    const auto it = layouts.find(scene);
    // Films accept small maps as well, since they use the layout's own birth point instead of
    // fixed positions.
    if (it == layouts.end()) {
      std::fprintf(stderr, "map_content: %s: the film \"%s\" names \"%s\", not a map; left out\n", t.films.name.c_str(),
                   F.c_str(), scene.c_str());
      ok = false;
      continue;
    }
    const maps::Layout& m = it->second;
    Roster roster;
    for (const auto& r : t.filmMonsters.rows) {
      if (fm.Get(r, "FilmName") == F) monsters.Add(roster, t.filmMonsters.name, F, fm.Get(r, "MonsterName"));
    }
    Obj born = Named(F);
    Obj player = Point("FilmPlayerPoint", m.birth.at).Yaw(m.birth.yaw);
    player.tag = "T_FilmPlayerPoint";
    born.Child(player);
    ok &= Write(env / "FilmBorn" / (F + ".prefab"), TemplateText(born));
    // The map's born points stay in their own order here; film spawners have no need of a
    // particular point 0.
    ok &= Write(env / "EnemyFactory" / (F + "EnemyFactory.prefab"),
                TemplateText(EnemyFactory(F + "EnemyFactory", m.born, roster.names, {60, 20, 1, 10})));
    ok &= Write(env / "AutoMat" / (F + "AutoMatManager.prefab"), TemplateText(AutoMats(F + "AutoMatManager", m, true)));
  }

  // The readers of the table cells share this one text, so a fault in a cell is noticed here,
  // after the files have been written.
  if (!error.empty()) {
    std::fprintf(stderr, "map_content: %s\n", error.c_str());
    return 1;
  }
  if (!ok || monsters.faults()) return 1;
  // The stamp comes last, after every check, so its writing marks a complete run; if it cannot be
  // written, the run counts as failed too.
  return Stamp(env / ".map_content.stamp", "map_content") ? 0 : 1;
}
