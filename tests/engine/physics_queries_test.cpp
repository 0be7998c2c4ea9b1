/*
 * Checks raycasts, linecasts and sphere overlaps: what they hit, at which distance, in which
 * order, and through which layer mask and trigger setting. The fixture builds the arena and Put
 * adds named colliders to it, usually over open ground, where the expected distances follow from
 * simple geometry. Many tests change a collider and query again without running a frame, because a
 * query must see the present state of the scene. Parameterised suites cover masks, changes of pose
 * and collider shapes, and the shape cases serve two tests: a ray from outside and one from
 * within.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_arena.h"

namespace {

using testsupport::ArenaLayout;

constexpr int kEnemyLayer = 9;
constexpr int kPlayerLayer = 10;

class PhysicsQueries : public ::testing::Test {
 protected:
  // A constructor's body runs after all members are initialised, so the engine can be used here
  // although it is declared further down.
  PhysicsQueries() {
    engine.tagsAndLayers().SetLayerName(kEnemyLayer, "L_Enemy");
    engine.tagsAndLayers().SetLayerName(kPlayerLayer, "L_Player");
  }
  eng::Engine engine;
  testsupport::Arena arena = testsupport::BuildArena(engine);
  eng::PhysicsWorld& physics = engine.Module<eng::PhysicsWorld>();

  // Sets the layer and position before adding the collider, so the collider starts out in its
  // final place. The order of the calls to Put is also the creation order that several tests
  // expect in their results.
  template <class C = eng::BoxCollider>
  C& Put(const std::string& name, const eng::Vector3& at, int layer = 0) {
    eng::Object& o = engine.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    return o.AddComponent<C>();
  }
  // Keeps the order of the query's result, so comparing the names checks the order as well as the
  // contents.
  static std::vector<std::string> Names(const std::vector<eng::Collider*>& colliders) {
    std::vector<std::string> names;
    for (auto* c : colliders) names.push_back(c->object().name());
    return names;
  }
};

TEST_F(PhysicsQueries, ARayDownHitsTheFloorWithPointNormalAndDistance) {
  eng::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(ArenaLayout::kOpenGround + eng::Vector3{1, 10, 2}, {0, -1, 0}, 100, arena.mask, hit));
  EXPECT_NEAR(hit.point.x, ArenaLayout::kOpenGround.x + 1, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
  // The floor is the first object of the arena, which the overlap test further down also relies
  // on.
  EXPECT_EQ(hit.collider.get(), arena.objects[0]->GetComponent<eng::Collider>());
  EXPECT_FALSE(physics.Raycast(ArenaLayout::kOpenGround + eng::Vector3{0, 10, 0}, {0, -1, 0}, 9.9f, arena.mask, hit))
      << "the floor is beyond the distance";
}

TEST_F(PhysicsQueries, TheClosestHitComesFirstAndRaycastAllGivesEachColliderInCreationOrder) {
  eng::Vector3 origin = ArenaLayout::kOpenGround + eng::Vector3{0, 1, 0};
  // The farther box is made first on purpose, so that creation order and distance disagree. The
  // faces are half a metre before the centres, at 7.5 m and 3.5 m.
  auto& far = Put("far", origin + eng::Vector3{0, 0, 8}, kEnemyLayer);
  auto& near = Put("near", origin + eng::Vector3{0, 0, 4}, kEnemyLayer);
  eng::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(origin, {0, 0, 1}, 100, 1 << kEnemyLayer, hit));
  EXPECT_EQ(hit.collider.get(), &near);
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f) << "the normal faces the ray's origin";

  auto all = physics.RaycastAll(origin, {0, 0, 1}, 100, 1 << kEnemyLayer);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider.get(), &far) << "creation order, not distance";
  EXPECT_NEAR(all[0].distance, 7.5f, 1e-3f);
  EXPECT_EQ(all[1].collider.get(), &near);
}

TEST_F(PhysicsQueries, RaycastAllGivesAMeshOnceAtItsNearestCrossing) {
  // A closed unit cube as a mesh: the ray crosses two of its faces.
  std::vector<eng::Vector3> v;
  // The three bits of i choose the sign of x, y and z, so corner 5, binary 101, is (0.5, -0.5,
  // 0.5). The index list below names corners by this number, two triangles to a face.
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
  std::vector<int> faces{0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  auto& cube = Put<eng::MeshCollider>("cube", {0, 10, 0});
  ASSERT_TRUE(cube.SetMesh(v, faces));
  // Starting at z = 0.1 keeps the ray off the diagonal that the two triangles of a face share. It
  // enters at 4.5 m and leaves at 5.5 m, and only the entry may be reported.
  auto all = physics.RaycastAll({-5, 10, 0.1f}, {1, 0, 0}, 20, eng::kAllLayers);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_NEAR(all[0].distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsQueries, OverlapSphereListsCollidersInCreationOrderWhateverTheirObjects) {
  eng::Vector3 c = ArenaLayout::kOpenGround + eng::Vector3{0, 1, 0};
  // The objects are made in one order and their colliders in the other, so the result shows which
  // of the two orders counts.
  eng::Object& older = engine.CreateObject("older");
  eng::Object& newer = engine.CreateObject("newer");
  newer.transform().SetPosition(c + eng::Vector3{1, 0, 0});
  older.transform().SetPosition(c + eng::Vector3{-1, 0, 0});
  newer.AddComponent<eng::SphereCollider>();  // this collider is made first
  older.AddComponent<eng::SphereCollider>();
  Put("third", c + eng::Vector3{0, 0, 1});
  EXPECT_EQ(Names(physics.OverlapSphere(c, 2, ~arena.mask)), (std::vector<std::string>{"newer", "older", "third"}));
  newer.SetActive(false);
  newer.SetActive(true);
  EXPECT_EQ(Names(physics.OverlapSphere(c, 2, ~arena.mask)), (std::vector<std::string>{"newer", "older", "third"}))
      << "coming back does not change a collider's place";
  // Without a mask the arena is included, and a radius of 2 from 1 m up reaches the floor.
  EXPECT_EQ(Names(physics.OverlapSphere(c, 2)).front(), "Floor") << "the level was made first";
}

struct MaskCase {
  const char* name;
  int mask;
  bool hitsEnemy;
  friend void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsQueryMasks : public PhysicsQueries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PhysicsQueryMasks, AMaskedOutLayerIsNeitherHitNorFound) {
  const MaskCase& m = GetParam();
  eng::Vector3 at = ArenaLayout::kOpenGround + eng::Vector3{0, 1, 5};
  Put("enemy", at, kEnemyLayer);
  eng::RaycastHit hit;
  bool rayHit = physics.Raycast(at - eng::Vector3{0, 0, 5}, {0, 0, 1}, 10, m.mask, hit);
  // The collider is read only after a hit, because && stops at a false rayHit. Comparing the name
  // keeps a hit on something else from counting as the enemy.
  EXPECT_EQ(rayHit && hit.collider->object().name() == "enemy", m.hitsEnemy);
  auto found = Names(physics.OverlapSphere(at, 0.1f, m.mask));
  // The small sphere is 1 m above the floor, so even with all layers allowed the list must hold
  // the enemy and nothing else.
  EXPECT_EQ(found == std::vector<std::string>{"enemy"}, m.hitsEnemy);
}

INSTANTIATE_TEST_SUITE_P(Masks, PhysicsQueryMasks,
                         ::testing::Values(MaskCase{"EnemyLayer", 1 << kEnemyLayer, true},
                                           MaskCase{"EnemyAndScene", (1 << kEnemyLayer) | (1 << 8), true},
                                           MaskCase{"PlayerLayerOnly", 1 << kPlayerLayer, false},
                                           MaskCase{"NoLayer", 0, false},
                                           MaskCase{"Everything", eng::kAllLayers, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, RaysWithoutAMaskSkipTheIgnoreRaycastLayer) {
  eng::Vector3 at = ArenaLayout::kOpenGround + eng::Vector3{0, 1, 5};
  Put("hidden", at, 2);
  eng::RaycastHit hit;
  // The same ray is cast twice with only the mask changed: the default mask leaves out layer 2,
  // while kAllLayers includes it.
  EXPECT_FALSE(physics.Raycast(at - eng::Vector3{0, 0, 5}, {0, 0, 1}, 10, eng::kDefaultRaycastLayers, hit));
  EXPECT_TRUE(physics.Raycast(at - eng::Vector3{0, 0, 5}, {0, 0, 1}, 10, eng::kAllLayers, hit));
}

TEST_F(PhysicsQueries, TriggersAreIncludedUnlessAQuerySkipsThem) {
  eng::Vector3 at = ArenaLayout::kOpenGround + eng::Vector3{0, 1, 5};
  // The queries here that do not mention triggers must find the zone, so including them is the
  // default and Ignore has to be asked for.
  Put("zone", at).SetIsTrigger(true);
  eng::Vector3 from = at - eng::Vector3{0, 0, 5};
  eng::RaycastHit hit;
  EXPECT_TRUE(physics.Raycast(from, {0, 0, 1}, 10, eng::kAllLayers, hit));
  EXPECT_FALSE(physics.Raycast(from, {0, 0, 1}, 10, eng::kAllLayers, hit, eng::QueryTriggers::Ignore));
  EXPECT_EQ(Names(physics.OverlapSphere(at, 0.1f)), (std::vector<std::string>{"zone"}));
  EXPECT_TRUE(physics.OverlapSphere(at, 0.1f, eng::kAllLayers, eng::QueryTriggers::Ignore).empty());
}

TEST_F(PhysicsQueries, QueriesSeeAColliderWhereItWasJustPut) {
  // The box starts out far above the ray, so the hit below can only come from the position set
  // afterwards, with no frame in between.
  auto& box = Put("box", {0, 50, 0});
  box.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{0, 1, 5});
  eng::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(ArenaLayout::kOpenGround + eng::Vector3{0, 1, 0}, {0, 0, 1}, 10, eng::kAllLayers, hit));
  EXPECT_EQ(hit.collider.get(), &box);
  box.transform().SetLocalScale(3);
  ASSERT_TRUE(physics.Raycast(ArenaLayout::kOpenGround + eng::Vector3{0, 1, 0}, {0, 0, 1}, 10, eng::kAllLayers, hit));
  // Scaled by 3, the unit box reaches 1.5 m from its centre, which puts the face at 5 - 1.5 = 3.5
  // m.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f) << "a scaled box is hit at its scaled face";
}

// A crate two levels down a hierarchy, 5 m ahead of a ray along +z. Every
// change below is made after a query has placed everything, and the very
// next query must see it.
struct PoseChange {
  const char* what;
  // Is given both ancestors, the crate and the engine, so that one signature serves moves,
  // reparenting, deactivation and destruction alike.
  std::function<void(eng::Transform& grand, eng::Transform& parent, eng::BoxCollider& crate, eng::Engine&)> change;
  float distance;  // where the ray meets the crate afterwards; below 0: it misses
  friend void PrintTo(const PoseChange& c, std::ostream* os) { *os << c.what; }
};

class PhysicsQueryPoseChanges : public PhysicsQueries, public ::testing::WithParamInterface<PoseChange> {};

TEST_P(PhysicsQueryPoseChanges, TheNextQuerySeesTheChange) {
  const PoseChange& c = GetParam();
  eng::Object& grand = engine.CreateObject("grand");
  grand.transform().SetPosition(ArenaLayout::kOpenGround);
  eng::Object& parent = engine.CreateObject("parent");
  // With false, the child does not keep its world pose, so local positions count from the parent.
  // The crate ends up 1 m above and 5 m ahead of the open ground.
  parent.transform().SetParent(&grand.transform(), false);
  eng::Object& child = engine.CreateObject("crate");
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition({0, 1, 5});
  auto& crate = child.AddComponent<eng::BoxCollider>();
  const eng::Vector3 from = ArenaLayout::kOpenGround + eng::Vector3{0, 1, 0};
  eng::RaycastHit hit;
  // The mask leaves the whole arena out, so a miss later on means that the crate is gone and not
  // hidden behind a wall.
  ASSERT_TRUE(physics.Raycast(from, {0, 0, 1}, 20, ~arena.mask, hit));
  ASSERT_NEAR(hit.distance, 4.5f, 1e-3f);

  c.change(grand.transform(), parent.transform(), crate, engine);
  const bool hits = physics.Raycast(from, {0, 0, 1}, 20, ~arena.mask, hit);
  // Must return before the checks below: after a miss, hit holds nothing to rely on, and in the
  // Destroyed case child no longer refers to a living object.
  if (c.distance < 0) {
    EXPECT_FALSE(hits);
    return;
  }
  ASSERT_TRUE(hits);
  EXPECT_EQ(&hit.collider->object(), &child);
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  // Half a metre behind the struck face is the centre of a unit crate, and still inside the one
  // that is 2 m deep.
  auto around = physics.OverlapSphere(from + eng::Vector3{0, 0, c.distance + 0.5f}, 0.1f, ~arena.mask);
  ASSERT_EQ(around.size(), 1u) << "an overlap sees it there too";
  EXPECT_EQ(&around[0]->object(), &child);
}

// A distance is the crate's new z less half its depth. Moved to 8 m it is hit at 7.5 m; with its
// parent moved by 2 m it is at 7 m and hit at 6.5 m.
INSTANTIATE_TEST_SUITE_P(
    Poses, PhysicsQueryPoseChanges,
    ::testing::Values(
        PoseChange{"MovedItself",
                   [](auto&, auto&, auto& crate, auto&) { crate.transform().SetLocalPosition({0, 1, 8}); }, 7.5f},
        PoseChange{"ParentMoved", [](auto&, auto& parent, auto&, auto&) { parent.SetLocalPosition({0, 0, 2}); }, 6.5f},
        PoseChange{"GrandparentMoved",
                   [](auto& grand, auto&, auto&, auto&) { grand.Translate({0, 0, 3}, eng::Space::World); }, 7.5f},
        PoseChange{"ScaledThroughItsParent",
                   [](auto&, auto& parent, auto&, auto&) { parent.SetLocalScale({1, 1, 2}); },
                   9.0f},  // 10 m ahead and 2 m deep
        PoseChange{"ReparentedWithoutKeepingItsPose",
                   [](auto& grand, auto&, auto& crate, auto& engine) {
                     // The new parent is 3 m further on, and the crate keeps its local position of
                     // (0, 1, 5), so it lands 8 m ahead.
                     eng::Object& other = engine.CreateObject("other");
                     other.transform().SetPosition(grand.position() + eng::Vector3{0, 0, 3});
                     crate.transform().SetParent(&other.transform(), false);
                   },
                   7.5f},
        PoseChange{"Disabled", [](auto&, auto&, auto& crate, auto&) { crate.SetEnabled(false); }, -1.0f},
        PoseChange{"ItsParentDeactivated", [](auto&, auto& parent, auto&, auto&) { parent.object().SetActive(false); },
                   -1.0f},
        PoseChange{"Destroyed",
                   [](auto&, auto&, auto& crate, auto& engine) { engine.DestroyImmediate(crate.object()); }, -1.0f},
        PoseChange{"MovedWhileDisabledThenEnabled",
                   [](auto&, auto&, auto& crate, auto&) {
                     // The move happens while the collider is out of the world, so enabling it has
                     // to take its position afresh and not bring back the old one.
                     crate.SetEnabled(false);
                     crate.transform().SetLocalPosition({0, 1, 8});
                     crate.SetEnabled(true);
                   },
                   7.5f},
        PoseChange{"ParentMovedWhileItWasInactive",
                   [](auto&, auto& parent, auto& crate, auto&) {
                     // Here the crate's own transform is not touched while it is inactive; the
                     // change reaches it only through its parent.
                     crate.object().SetActive(false);
                     parent.SetLocalPosition({0, 0, 3});
                     crate.object().SetActive(true);
                   },
                   7.5f},
        PoseChange{"MovedAndPutBack",
                   [](auto&, auto&, auto& crate, auto&) {
                     // Two changes that cancel out must leave the crate where it was, not at the
                     // place in between.
                     crate.transform().SetLocalPosition({0, 1, 8});
                     crate.transform().SetLocalPosition({0, 1, 5});
                   },
                   4.5f},
        PoseChange{"MovedAfterASecondColliderOnItCameAndWent",
                   [](auto&, auto&, auto& crate, auto& engine) {
                     // The parameter's type is deduced, so the template keyword is needed for the
                     // compiler to read the angle bracket as template arguments. After the second
                     // collider has gone and a frame has passed, the box must still follow its
                     // object.
                     auto& ball = crate.object().template AddComponent<eng::SphereCollider>();
                     ball.SetEnabled(false);
                     engine.RunFrame(0.02f);
                     crate.transform().SetLocalPosition({0, 1, 8});
                   },
                   7.5f}),
    [](const auto& info) { return std::string(info.param.what); });

// Both shape tests use these cases. The ray from outside reads distance and the ray from within
// reads inside, so a new shape needs both to be right.
struct ShapeCase {
  const char* name;
  std::function<void(eng::Object&)> make;
  float distance;  // from a ray along +x that starts 5 m short of the object's centre
  float inside = 0;  // along x from the object's centre: a point inside the shape (for a mesh, on it)
  friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsQueryShapes : public PhysicsQueries, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PhysicsQueryShapes, EachShapeIsHitAtItsSurface) {
  const ShapeCase& s = GetParam();
  eng::Object& o = engine.CreateObject(s.name);
  // Ten metres up, the shapes stand clear of the arena's floor, and the ray runs at the same
  // height through the object's centre.
  o.transform().SetPosition({0, 10, 0});
  s.make(o);
  eng::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({-5, 10, 0}, {1, 0, 0}, 20, eng::kAllLayers, hit));
  EXPECT_EQ(&hit.collider->object(), &o);
  EXPECT_NEAR(hit.distance, s.distance, 2e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

// A distance is 5 m less the shape's reach towards -x. The 2 m wide box gives 5 - 1 = 4, and the
// box with its centre moved by 1 starts half a metre beyond the object, giving 5.5.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsQueryShapes,
    ::testing::Values(
        ShapeCase{"Box", [](eng::Object& o) { o.AddComponent<eng::BoxCollider>().SetSize({2, 1, 1}); }, 4.0f},
        ShapeCase{"BoxWithCentre",
                  [](eng::Object& o) { o.AddComponent<eng::BoxCollider>().SetCenter({1, 0, 0}); }, 5.5f, 1.0f},
        ShapeCase{"Sphere", [](eng::Object& o) { o.AddComponent<eng::SphereCollider>().SetRadius(1.5f); }, 3.5f},
        ShapeCase{"SphereScaled",
                  [](eng::Object& o) {
                    o.transform().SetLocalScale({1, 3, 1});
                    o.AddComponent<eng::SphereCollider>();  // the largest scale: radius 1.5
                  },
                  3.5f},
        ShapeCase{"CapsuleAlongX",
                  [](eng::Object& o) {
                    // The height is measured over both rounded ends, so laid along x it reaches 4
                    // / 2 = 2 m and is hit at 3 m. The upright capsule next in the list shows only
                    // its radius of 0.5 to the ray.
                    auto& c = o.AddComponent<eng::CapsuleCollider>();
                    c.SetDirection(eng::Axis::X);
                    c.SetHeight(4);
                  },
                  3.0f},
        ShapeCase{"CapsuleUpright", [](eng::Object& o) { o.AddComponent<eng::CapsuleCollider>().SetHeight(4); },
                  4.5f},
        ShapeCase{"RotatedBox",
                  [](eng::Object& o) {
                    o.transform().SetEulerAngles({0, 90, 0});
                    o.AddComponent<eng::BoxCollider>().SetSize({1, 1, 4});  // its length now lies along x
                  },
                  3.0f},
        ShapeCase{"MeshWall",
                  [](eng::Object& o) {
                    // By their winding these triangles face +x, the way the ray travels, yet the
                    // test expects a normal along -x. A mesh must therefore be hit from either
                    // side, with the normal turned towards the ray.
                    o.AddComponent<eng::MeshCollider>().SetMesh({{-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}},
                                                                 {0, 1, 2, 0, 2, 3});
                  },
                  4.0f, -1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueries, LinecastHitsOnlyWithinTheSegment) {
  eng::Vector3 a = ArenaLayout::kOpenGround + eng::Vector3{0, 1, 0};
  auto& box = Put("box", a + eng::Vector3{0, 0, 5});
  eng::RaycastHit hit;
  // The box's face is at 4.5 m, so the two segments end 0.1 m before it and 0.1 m behind it.
  EXPECT_FALSE(physics.Linecast(a, a + eng::Vector3{0, 0, 4.4f}, eng::kAllLayers, hit));
  ASSERT_TRUE(physics.Linecast(a, a + eng::Vector3{0, 0, 4.6f}, eng::kAllLayers, hit));
  EXPECT_EQ(hit.collider.get(), &box);
  EXPECT_FALSE(physics.Linecast(a, a, eng::kAllLayers)) << "an empty segment meets nothing";
}

// A shot fired from inside a crate (or an enemy's own capsule) must reach what is beyond it.
TEST_P(PhysicsQueryShapes, ARayStartingInsideTheShapeDoesNotHitIt) {
  const ShapeCase& s = GetParam();
  eng::Object& o = engine.CreateObject(s.name);
  o.transform().SetPosition({0, 10, 0});
  s.make(o);
  auto& beyond = Put("beyond", {8, 10, 0});
  eng::RaycastHit hit;
  // The object's centre will not do for every shape: the box with a shifted centre spans 0.5 to
  // 1.5 along x, so its case starts at 1. The mesh has no inside, so its ray starts on the surface
  // at -1.
  const eng::Vector3 from{s.inside, 10, 0};
  ASSERT_TRUE(physics.Raycast(from, {1, 0, 0}, 20, eng::kAllLayers, hit));
  EXPECT_EQ(hit.collider.get(), &beyond);
  // The face of the box beyond is at 7.5 m. Starting at 1 gives 6.5 m, and starting at -1 gives
  // 8.5 m.
  EXPECT_NEAR(hit.distance, 7.5f - s.inside, 2e-3f);
  auto all = physics.RaycastAll(from, {1, 0, 0}, 20, eng::kAllLayers);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].collider.get(), &beyond);
}

// A shot that passes through a wall is cast again from where it struck; the
// struck point lies a rounding error off the face, on either side.
TEST_F(PhysicsQueries, AShotCarriedOnFromWhereItStruckAMeshGoesOnBeyondIt) {
  eng::Object& wall = engine.CreateObject("wall");
  wall.transform().SetPosition({0, 10, 0});
  // The turn of 17 degrees and the uneven directions below give struck points whose coordinates
  // are rounded, unlike a wall lying square to the axes.
  wall.transform().SetEulerAngles({0, 17, 0});
  wall.AddComponent<eng::MeshCollider>().SetMesh({{0, -4, -4}, {0, 4, -4}, {0, 4, 4}, {0, -4, 4}}, {0, 1, 2, 0, 2, 3});
  auto& beyond = Put("beyond", {9, 10, 0});
  // Made large so that the slanting rays cannot miss it. The steepest drifts 0.4 / 0.7 * 13.5 =
  // 7.7 m sideways before reaching its face, within its half width of 10.
  beyond.SetSize({1, 20, 20});
  for (const eng::Vector3& direction : {eng::Vector3{1, 0.13f, 0.07f}, eng::Vector3{1, -0.21f, 0.3f},
                                        eng::Vector3{0.7f, 0.05f, -0.4f}}) {
    // The three directions differ in z, so this value tells in a failure message which of them it
    // was.
    SCOPED_TRACE(direction.z);
    eng::RaycastHit struck;
    ASSERT_TRUE(physics.Raycast({-5, 10, 0.1f}, direction, 20, eng::kAllLayers, struck));
    ASSERT_EQ(&struck.collider->object(), &wall);
    eng::RaycastHit next;
    ASSERT_TRUE(physics.Raycast(struck.point, direction, 20, eng::kAllLayers, next));
    EXPECT_EQ(next.collider.get(), &beyond);
    auto all = physics.RaycastAll(struck.point, direction, 20, eng::kAllLayers);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider.get(), &beyond);
  }
}

TEST_F(PhysicsQueries, AnEndlessRayReachesAsFarAsTheLongestRayAndNoFurther) {
  // The two boxes lie on either side of the 100 km limit, with their faces at 98999.5 m and
  // 100999.5 m.
  auto& near = Put("near", {0, 10, 99000});
  auto& far = Put("far", {0, 10, 101000});
  eng::LogCapture log;
  eng::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity(), eng::kAllLayers, hit));
  EXPECT_EQ(hit.collider.get(), &near);
  // Floats near 99000 are about 0.008 apart, so the tolerance is wider than in the tests at short
  // range.
  EXPECT_NEAR(hit.distance, 98999.5f, 0.1f);
  near.SetEnabled(false);
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity(), eng::kAllLayers))
      << "the box beyond 100 km is out of reach";
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, 0, 1}, 1e9f, eng::kAllLayers));
  // With its face now at 99499.5 m the same box is hit, which shows that it was missed before
  // because of the limit alone.
  far.transform().SetPosition({0, 10, 99500});
  EXPECT_TRUE(physics.Raycast({0, 10, 0}, {0, 0, 1}, 1e9f, eng::kAllLayers));
  // Infinite and overlong distances are shortened without complaint, unlike the negative ones,
  // which count as errors.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST_F(PhysicsQueries, AnOverlapOfRadiusZeroFindsTheCollidersAtThePoint) {
  eng::Vector3 at = ArenaLayout::kOpenGround + eng::Vector3{0, 1, 0};
  Put("crate", at);
  Put<eng::SphereCollider>("ball", at + eng::Vector3{0.4f, 0, 0});
  // Along x the crate spans -0.5 to 0.5 and the ball -0.1 to 0.9. The point at 0.2 is in both,
  // -0.2 is in the crate only, and 0.7 along z is outside both.
  EXPECT_EQ(Names(physics.OverlapSphere(at + eng::Vector3{0.2f, 0, 0}, 0, ~arena.mask)),
            (std::vector<std::string>{"crate", "ball"}));
  EXPECT_EQ(Names(physics.OverlapSphere(at + eng::Vector3{-0.2f, 0, 0}, 0, ~arena.mask)),
            (std::vector<std::string>{"crate"}));
  EXPECT_TRUE(physics.OverlapSphere(at + eng::Vector3{0, 0, 0.7f}, 0, ~arena.mask).empty());
}

TEST_F(PhysicsQueries, StaticHelpersAskTheCurrentEnginesWorld) {
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0, 10, -20}, {0, -1, 0}, 100, arena.mask, hit));
  EXPECT_EQ(hit.collider.get(), arena.objects[0]->GetComponent<eng::Collider>());
  // At this spot a sphere of radius 0.5 centred at floor level touches the floor and nothing else.
  EXPECT_EQ(eng::Physics::OverlapSphere({0, 0, -20}, 0.5f).size(), 1u);
  // Comparing addresses shows that the helpers reach the fixture's own world and not a second one
  // that happens to give equal answers.
  EXPECT_EQ(&eng::Physics::World(), &physics);
}

}  // namespace
