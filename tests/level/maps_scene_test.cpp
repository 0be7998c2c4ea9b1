// Every playable map loads with what the level root and the players rely
// on: a navigation mesh over the whole ground, the tagged points, roads and
// the defence yard kept free, roofs that can hide, lights, fires and sky,
// and a look of its own.
#include <algorithm>
#include <string>
#include <vector>

#include "effects/light_flicker.h"
#include "enemies/enemy_hp_manager.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "tests/level/maps_fixture.h"

namespace {

using mapstest::MapRule;
using mapstest::MapsTest;

// Runs its tests once for each map rule. Each test loads its map itself and then looks only at the
// loaded scene, so none depends on another having run before it.
class MapsScene : public MapsTest, public ::testing::WithParamInterface<MapRule> {
 protected:
  const MapRule& map() const { return GetParam(); }

  std::vector<eng::Object*> Tagged(const std::string& tag) const { return engine.FindObjectsWithTag(tag); }

  // The world box of a solid box collider (buildings stand upright or turn
  // about the vertical only).
  static void Bounds(const eng::BoxCollider& box, eng::Vector3& lo, eng::Vector3& hi) {
    const eng::Transform& t = box.object().transform();
    // Starts inside out, the low corner far above and the high one far below, so that the first
    // world corner replaces both.
    lo = {1e9f, 1e9f, 1e9f};
    hi = {-1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
      const eng::Vector3 c = box.center(), s = box.size();
      // The three low bits of i choose the side on x, y and z, which gives all eight corners as i
      // runs from 0 to 7. With i = 5, binary 101, the corner lies at +x, -y, +z.
      const eng::Vector3 corner{c.x + s.x * ((i & 1) ? 0.5f : -0.5f), c.y + s.y * ((i & 2) ? 0.5f : -0.5f),
                                c.z + s.z * ((i & 4) ? 0.5f : -0.5f)};
      // The corners pass through the object's transform before they are measured, so position,
      // turn and scale all count. The result follows the world axes: a box 10 by 10 turned by 45
      // degrees comes out about 14.1 wide, and so the road checks see it larger than it is, never
      // smaller.
      const eng::Vector3 w = t.TransformPoint(corner);
      lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
      hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
  }
  // Solid level geometry but the ground.
  std::vector<eng::BoxCollider*> Solids() const {
    std::vector<eng::BoxCollider*> out;
    for (eng::Object* root : engine.RootObjects()) {
      for (eng::BoxCollider* box : root->GetComponentsInChildren<eng::BoxCollider>()) {
        // Triggers don't block anyone, and the floor lies under every road, so counting either
        // would fail the road check on each map.
        if (!box->isTrigger() && !box->object().CompareTag("Floor")) out.push_back(box);
      }
    }
    return out;
  }
};

TEST_P(MapsScene, LoadsWithAMeshOverTheWholeGroundAndItsTaggedPoints) {
  ASSERT_TRUE(LoadMap(map().name));
  // The corners are taken 2 inside the edge. For a half width of 200 they lie at 198.
  const float edge = map().half - 2;
  for (const eng::Vector3 corner : {eng::Vector3{edge, 0, edge}, eng::Vector3{-edge, 0, edge},
                                    eng::Vector3{edge, 0, -edge}, eng::Vector3{-edge, 0, -edge}}) {
    EXPECT_TRUE(OnMesh(corner, 1.5f)) << corner.x << ", " << corner.z;
  }
  // The counterpart of the corner checks: 6 past the edge there must be no mesh, so a ground made
  // too large fails as well as one too small.
  EXPECT_FALSE(OnMesh({map().half + 6, 0, 0}, 1.5f)) << "the ground reaches past the map";

  const std::vector<eng::Object*> birth = Tagged("T_PlayerBirthPoint");
  // This stops the test unless there is exactly one, since the next line reads the first element.
  ASSERT_EQ(birth.size(), 1u);
  EXPECT_LT(mapstest::Flat(birth[0]->transform().position(), map().birth), 0.01f);
  EXPECT_TRUE(OnMesh(map().birth));
  EXPECT_EQ(Tagged("T_StartGameAni").size(), 1u);
  ASSERT_NE(engine.MainCamera(), nullptr);
  ASSERT_EQ(Tagged("HPBarCanvas").size(), 1u);
  EXPECT_NE(Tagged("HPBarCanvas")[0]->GetComponent<EnemyHpManager>(), nullptr);
  const eng::Object* obstacles = engine.Find("Environment/Obstacle");
  ASSERT_NE(obstacles, nullptr);
  // The holder must be in the scene but empty, because obstacles come from templates placed on the
  // "T_ObstaclePoint" objects checked below.
  EXPECT_EQ(obstacles->transform().childCount(), 0);

  const std::vector<eng::Object*> points = Tagged("T_ObstaclePoint");
  EXPECT_GE(points.size(), 12u);
  for (const eng::Object* p : points) {
    SCOPED_TRACE(p->name());
    const eng::Vector3 at = p->transform().position();
    // At least 20 from the birth point, so that an obstacle can't end up on top of the player.
    EXPECT_GE(mapstest::Flat(at, map().birth), 20);
    EXPECT_TRUE(OnMesh(at));
    if (!map().small) {
      bool onRoad = false;
      // A point is on a road when either coordinate is less than 8 from one of the three centre
      // lines. A point at (143, 40) passes, since 143 is 7 from 150. The small maps skip this
      // check.
      for (const float road : {-150.0f, 0.0f, 150.0f}) onRoad |= std::fabs(at.x - road) < 8 || std::fabs(at.z - road) < 8;
      EXPECT_TRUE(onRoad) << at.x << ", " << at.z;
    }
  }
  EXPECT_GE(Tagged("T_Collider").size(), 10u);
  EXPECT_GE(Tagged("T_ColliderMetal").size(), 1u);
}

TEST_P(MapsScene, KeepsItsRoadsOrItsYardFree) {
  ASSERT_TRUE(LoadMap(map().name));
  const std::vector<eng::BoxCollider*> solids = Solids();
  ASSERT_FALSE(solids.empty());
  // Boxes that begin at the map's edge or beyond it, such as a border wall, must not count as
  // standing on a road that runs up to that edge. The 0.1 leaves room for rounding.
  const float inner = map().half - 0.1f;
  for (const eng::BoxCollider* box : solids) {
    eng::Vector3 lo, hi;
    Bounds(*box, lo, hi);
    const std::string name = box->object().name();
    if (map().small) {
      // The yard is the square from -20 to 20 on both axes. The comparisons are strict, so a box
      // that only touches its edge is allowed. Height isn't looked at, so a box hanging over the
      // yard fails too.
      const bool inYard = lo.x < 20 && hi.x > -20 && lo.z < 20 && hi.z > -20;
      EXPECT_FALSE(inYard) << name << " stands in the defence yard";
      continue;
    }
    for (const float road : {-150.0f, 0.0f, 150.0f}) {
      // One test for the road along x and one for the road along z, each a strip 16 wide. For the
      // road at 0, a box from z = 7 to 12 is on it because 7 is below 8, while one starting at z =
      // 8 is beside it.
      const bool acrossX = lo.z < road + 8 && hi.z > road - 8 && hi.x > -inner && lo.x < inner;
      const bool acrossZ = lo.x < road + 8 && hi.x > road - 8 && hi.z > -inner && lo.z < inner;
      EXPECT_FALSE(acrossX || acrossZ) << name << " stands on the road at " << road;
    }
  }
  if (map().small) {
    // Nothing at all in the yard: no trigger, no renderer's collider either.
    for (eng::Object* root : engine.RootObjects()) {
      for (const eng::BoxCollider* box : root->GetComponentsInChildren<eng::BoxCollider>()) {
        // The solid boxes were measured above. Triggers were left out of that list, so they are
        // checked here, by the position of their object and not by the extent of their box.
        if (!box->isTrigger()) continue;
        const eng::Vector3 at = box->object().transform().position();
        EXPECT_FALSE(std::fabs(at.x) < 20 && std::fabs(at.z) < 20) << box->object().name();
      }
    }
  }
}

TEST_P(MapsScene, HasRoofsThatHideLampsFiresAndASky) {
  ASSERT_TRUE(LoadMap(map().name));
  int roofs = 0, lamps = 0, fires = 0;
  for (eng::Object* root : engine.RootObjects()) {
    for (const eng::Animator* a : root->GetComponentsInChildren<eng::Animator>()) {
      // A roof that can hide is known by its animator having both the "Close" and the "Open"
      // parameter; names of objects play no part.
      if (a->HasParameter("Close") && a->HasParameter("Open")) ++roofs;
    }
    for (const eng::Light* light : root->GetComponentsInChildren<eng::Light>()) {
      if (light->type != eng::LightType::Point) continue;
      const LightFlicker* flicker = light->object().GetComponent<LightFlicker>();
      // Each point light is counted once. Only a flicker marked as fire makes it a fire, so a
      // light with a flicker that isn't fire is still a lamp.
      if (flicker && flicker->isFire) {
        ++fires;
      } else {
        ++lamps;
      }
    }
  }
  EXPECT_GE(roofs, 3) << "buildings one can walk into";
  EXPECT_GE(lamps, 4);
  EXPECT_GE(fires, 2);
  // Each roof volume is a trigger inside walls with a way in.
  for (eng::Object* root : engine.RootObjects()) {
    // Tests for a name that begins with "House". Only root objects are tried, so a house placed
    // under another object wouldn't be looked at.
    if (root->name().rfind("House", 0) != 0) continue;
    const eng::Object* inside = Child(root, "Inside");
    ASSERT_NE(inside, nullptr) << root->name();
    const eng::BoxCollider* volume = inside->GetComponent<eng::BoxCollider>();
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isTrigger());
    // The volume's own height is taken off so that the walk ends on the ground: a volume at (40,
    // 3, -20) is asked for at (40, 0, -20).
    EXPECT_TRUE(Reaches(map().birth, inside->transform().position() - eng::Vector3{0, inside->transform().position().y, 0}))
        << root->name() << " cannot be walked into";
  }
  const eng::Object* sky = engine.Find("Sky");
  ASSERT_NE(sky, nullptr);
  eng::MeshRenderer* dome = sky->GetComponent<eng::MeshRenderer>();
  ASSERT_NE(dome, nullptr);
  const std::shared_ptr<const eng::Mesh> mesh = dome->mesh();
  ASSERT_TRUE(mesh && !mesh->triangles.empty());
  // Seen from inside: every triangle's front faces the centre (a front is
  // the side away from the cross product of its first two edges).
  for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
    const eng::Vector3 a = mesh->vertices[mesh->triangles[i]], b = mesh->vertices[mesh->triangles[i + 1]],
                       c = mesh->vertices[mesh->triangles[i + 2]];
    const eng::Vector3 e1 = b - a, e2 = c - a;
    const eng::Vector3 cross{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    // The sum of the corners is three times the triangle's middle, and as only the sign matters
    // below, there is no need to divide. The vertices are relative to the dome's own origin, so
    // this points outwards from its centre.
    const eng::Vector3 mid = a + b + c;
    // For corners (1,0,0), (0,1,0) and (0,0,1) the cross product is (1,1,1) and so is mid, giving
    // 3: the product points out and the front faces in. Swapping two indices would turn the sign.
    // A triangle without area gives 0 and fails as well.
    ASSERT_GT(cross.x * mid.x + cross.y * mid.y + cross.z * mid.z, 0) << "triangle " << i / 3 << " faces out";
  }
  // The corners of a square ground lie about 1.41 half widths from its middle, so a factor of 1.5
  // goes past them when the dome's mesh has a radius of one.
  EXPECT_GT(sky->transform().lossyScale().x, map().half * 1.5f) << "the dome holds the map";
  EXPECT_EQ(sky->layer(), engine.tagsAndLayers().NameToLayer("L_CamerMask"));
  int scenery = 0;
  for (eng::Object* root : engine.RootObjects()) {
    for (eng::MeshRenderer* r : root->GetComponentsInChildren<eng::MeshRenderer>()) {
      // The sky's own renderer is on this layer too and is counted with the rest, so more than 10
      // means at least ten other pieces.
      if (r->object().layer() == engine.tagsAndLayers().NameToLayer("L_CamerMask")) ++scenery;
    }
  }
  EXPECT_GT(scenery, 10);
}

// The map's name becomes part of each test's name. GoogleTest needs these to be unique and made of
// letters and digits, which a new map's name must keep to.
INSTANTIATE_TEST_SUITE_P(EveryMap, MapsScene, ::testing::ValuesIn(mapstest::MapRules()),
                         [](const ::testing::TestParamInfo<MapRule>& info) { return std::string(info.param.name); });

// Screenshots tell the maps apart: their ground and buildings differ.
TEST_F(MapsTest, EveryMapLooksItsOwn) {
  std::vector<std::string> looks;
  for (const MapRule& map : mapstest::MapRules()) {
    SCOPED_TRACE(map.name);
    const std::string folder = std::string("Environment/Materials/") + map.name + "/";
    // The written text of the two materials, joined, stands for the map's look. Two maps may share
    // one of them but not both.
    const std::string look = mapstest::Built(folder + "Ground.mat") + mapstest::Built(folder + "Wall0.mat");
    ASSERT_FALSE(look.empty());
    // Compares with the maps already seen only, so of two equal maps the later one is reported.
    EXPECT_EQ(std::count(looks.begin(), looks.end(), look), 0) << "looks like an earlier map";
    looks.push_back(look);
  }
}

}  // namespace
