/*
 * Checks how colliders enter and leave the physics world, and that bad values neither get in nor
 * stop it from working. The contact tests overlap a trigger called zone with a crate and compare
 * each Step's callbacks with a journal; a pair broken by destruction or by an invalid transform
 * ends without an exit. Two parameterised suites feed in one refused setting or one broken part of
 * a transform at a time. They capture the log, then query the world again to show that it still
 * answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/contact_journal.h"
#include "tests/support/test_arena.h"

namespace {

using Journal = std::vector<std::string>;
using testsupport::ArenaLayout;
using testsupport::ContactJournal;

// NaN makes every ordered comparison false, so a check such as radius <= 0 lets it through. That
// is why it is tried separately from zero and negative values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class PhysicsLifecycle : public testsupport::ContactTest {
 protected:
  eng::PhysicsWorld& physics = engine.Module<eng::PhysicsWorld>();
};

TEST_F(PhysicsLifecycle, ADestroyedObjectsCollidersLeaveTheWorldWithoutCallbacks) {
  Box("zone", {0, 0, 0}, true);
  eng::Object& crate = Box("crate", {0.5f, 0, 0}, false);
  Step();
  ASSERT_EQ(physics.colliderCount(), 2);
  // Destroy only marks the object, so the step that follows still reports the pair as staying; the
  // removal shows one step later.
  eng::Destroy(crate);
  EXPECT_EQ(Step(), (Journal{"zone.TriggerStay:crate", "crate.TriggerStay:zone"}))
      << "destruction waits for the end of the frame";
  EXPECT_TRUE(Step().empty()) << "then it is gone: no exit";
  EXPECT_EQ(physics.colliderCount(), 1);
  // With unit boxes, x = 0.9 lies inside the crate's old span of 0 to 1 but outside the zone's
  // -0.5 to 0.5, so only a crate left behind could be hit.
  EXPECT_FALSE(physics.Raycast({0.9f, 5, 0}, {0, -1, 0}, 10, eng::kAllLayers, eng::QueryTriggers::Ignore));
  EXPECT_EQ(physics.OverlapSphere({0.5f, 0, 0}, 0.1f).size(), 1u) << "only the zone is left";
}

// Destroys the other object while the callbacks of the pair are still being handed out. It uses
// the immediate form because a deferred one would leave the object alive until the end of the
// frame and test nothing here.
class DestroyOtherNow final : public eng::Component {
 public:
  void OnTriggerEnter(eng::Collider& other) override { engine().DestroyImmediate(other.object()); }
};

TEST_F(PhysicsLifecycle, DestroyingTheOtherObjectInsideACallbackStopsItsCalls) {
  eng::Object& zone = Box("zone", {0, 0, 0}, true);
  zone.AddComponent<DestroyOtherNow>();
  Box("crate", {0.5f, 0, 0}, false);
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:crate"})) << "the crate's side is not called once it is gone";
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(physics.colliderCount(), 1);
}

TEST_F(PhysicsLifecycle, DestroyingOnlyTheColliderTakesItOut) {
  eng::Object& crate = Box("crate", {0, 0, 5}, false);
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10));
  // Only the component is destroyed and its object lives on. The removal is deferred, so a frame
  // has to run before the ray can miss.
  eng::Destroy(*crate.GetComponent<eng::BoxCollider>());
  engine.RunFrame(0.02f);
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(PhysicsLifecycle, TheEngineCanGoWithCollidersBodiesAndControllersAlive) {
  // Held by pointer so that the test can end this engine itself, while the fixture's own engine is
  // still alive.
  auto engine2 = std::make_unique<eng::Engine>();
  testsupport::BuildArena(*engine2);
  eng::Object& o = engine2->CreateObject("ball");
  o.transform().SetPosition({0, 3, 0});
  o.AddComponent<eng::SphereCollider>();
  o.AddComponent<eng::Rigidbody>();
  engine2->CreateObject("player").AddComponent<eng::CharacterController>().Move({1, 0, 0});
  engine2->RunFrames(5, 0.02f);
  // Tears the engine down with a collider, a body and a controller still attached to their
  // objects. There is nothing to compare afterwards; the test passes by getting through this line.
  engine2.reset();
  SUCCEED();
}

// One refused call. apply adds the component and makes the call, and unchanged reads the old value
// back. Both take the object, so a single test can serve every kind of component.
struct BadSetting {
  const char* name;
  std::function<void(eng::Object&)> apply;
  std::function<bool(eng::Object&)> unchanged;
  friend void PrintTo(const BadSetting& b, std::ostream* os) { *os << b.name; }
};

class PhysicsBadSettings : public PhysicsLifecycle, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(PhysicsBadSettings, AreRefusedWithALoggedErrorAndChangeNothing) {
  const BadSetting& b = GetParam();
  eng::Object& o = engine.CreateObject("thing");
  // Five metres along +z puts the object in the path of the ray that ends the test, so every case
  // has to leave a working collider on it.
  o.transform().SetPosition({0, 0, 5});
  eng::LogCapture log;
  b.apply(o);
  EXPECT_GE(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("thing")) << "the message names the object";
  EXPECT_TRUE(b.unchanged(o));
  // Running frames gives a bad value that was stored after all the chance to reach the simulation
  // before the ray is cast.
  engine.RunFrames(2, 0.02f);
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10)) << "the collider still works";
}

// Apart from the mesh cases, the expected values are the components' defaults, such as a radius of
// 0.5 or a height of 2. They are compared exactly because a refused call must not touch them.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsBadSettings,
    ::testing::Values(
        BadSetting{"BoxOfZeroSize",
                   [](eng::Object& o) { o.AddComponent<eng::BoxCollider>().SetSize({1, 0, 1}); },
                   [](eng::Object& o) { return o.GetComponent<eng::BoxCollider>()->size() == eng::Vector3{1, 1, 1}; }},
        BadSetting{"BoxOfNegativeSize",
                   [](eng::Object& o) { o.AddComponent<eng::BoxCollider>().SetSize({-2, 1, 1}); },
                   [](eng::Object& o) { return o.GetComponent<eng::BoxCollider>()->size() == eng::Vector3{1, 1, 1}; }},
        BadSetting{"BoxCentreNotANumber",
                   [](eng::Object& o) { o.AddComponent<eng::BoxCollider>().SetCenter({kNaN, 0, 0}); },
                   [](eng::Object& o) { return o.GetComponent<eng::BoxCollider>()->center() == eng::Vector3{0, 0, 0}; }},
        BadSetting{"SphereOfNegativeRadius",
                   [](eng::Object& o) { o.AddComponent<eng::SphereCollider>().SetRadius(-1); },
                   [](eng::Object& o) { return o.GetComponent<eng::SphereCollider>()->radius() == 0.5f; }},
        BadSetting{"SphereRadiusNotANumber",
                   [](eng::Object& o) { o.AddComponent<eng::SphereCollider>().SetRadius(kNaN); },
                   [](eng::Object& o) { return o.GetComponent<eng::SphereCollider>()->radius() == 0.5f; }},
        BadSetting{"CapsuleOfZeroHeight",
                   [](eng::Object& o) { o.AddComponent<eng::CapsuleCollider>().SetHeight(0); },
                   [](eng::Object& o) { return o.GetComponent<eng::CapsuleCollider>()->height() == 2.0f; }},
        BadSetting{"ControllerOfNegativeRadius",
                   [](eng::Object& o) { o.AddComponent<eng::CharacterController>().SetRadius(-0.5f); },
                   [](eng::Object& o) { return o.GetComponent<eng::CharacterController>()->radius() == 0.5f; }},
        BadSetting{"ControllerSlopeOver180",
                   [](eng::Object& o) { o.AddComponent<eng::CharacterController>().SetSlopeLimit(200); },
                   [](eng::Object& o) { return o.GetComponent<eng::CharacterController>()->slopeLimit() == 45.0f; }},
        BadSetting{"CapsuleRadiusNotANumber",
                   [](eng::Object& o) { o.AddComponent<eng::CapsuleCollider>().SetRadius(kNaN); },
                   [](eng::Object& o) { return o.GetComponent<eng::CapsuleCollider>()->radius() == 0.5f; }},
        BadSetting{"ControllerStepOffsetBelowZero",
                   [](eng::Object& o) { o.AddComponent<eng::CharacterController>().SetStepOffset(-0.1f); },
                   [](eng::Object& o) { return o.GetComponent<eng::CharacterController>()->stepOffset() == 0.3f; }},
        BadSetting{"ControllerSkinWidthOfZero",
                   [](eng::Object& o) { o.AddComponent<eng::CharacterController>().SetSkinWidth(0); },
                   [](eng::Object& o) { return o.GetComponent<eng::CharacterController>()->skinWidth() == 0.08f; }},
        BadSetting{"MeshVertexNotANumber",
                   [](eng::Object& o) {
                     // A valid square of two triangles goes in first. The refused mesh would have
                     // just one, so a count of 2 shows that the old mesh was kept whole.
                     auto& m = o.AddComponent<eng::MeshCollider>();
                     m.SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});
                     m.SetMesh({{0, 0, 0}, {1, kNaN, 0}, {0, 1, 0}}, {0, 1, 2});
                   },
                   [](eng::Object& o) { return o.GetComponent<eng::MeshCollider>()->triangleCount() == 2; }},
        BadSetting{"MeshIndexOutOfRange",
                   [](eng::Object& o) {
                     auto& m = o.AddComponent<eng::MeshCollider>();
                     m.SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});
                     // Three vertices allow the indices 0 to 2, so 7 points past the end.
                     m.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7});
                   },
                   [](eng::Object& o) { return o.GetComponent<eng::MeshCollider>()->triangleCount() == 2; }},
        BadSetting{"MeshOfBrokenTriangles",
                   [](eng::Object& o) {
                     auto& m = o.AddComponent<eng::MeshCollider>();
                     m.SetMesh({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});
                     // Two indices cannot form a triangle; the count has to be a multiple of
                     // three.
                     m.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1});
                   },
                   [](eng::Object& o) { return o.GetComponent<eng::MeshCollider>()->triangleCount() == 2; }},
        BadSetting{"MassOfZero",
                   [](eng::Object& o) {
                     // A body has no shape of its own for the closing ray to hit, so this case
                     // adds a box. Being kinematic keeps it from falling during the two frames.
                     o.AddComponent<eng::BoxCollider>();
                     auto& rb = o.AddComponent<eng::Rigidbody>();
                     rb.SetIsKinematic(true);
                     rb.SetMass(0);
                   },
                   [](eng::Object& o) { return o.GetComponent<eng::Rigidbody>()->mass() == 1.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts a NaN into one part of a transform; the test then mends all the parts without knowing which
// one it was.
struct BadPose {
  const char* name;
  std::function<void(eng::Transform&)> spoil;
  friend void PrintTo(const BadPose& p, std::ostream* os) { *os << p.name; }
};

class PhysicsBadPoses : public PhysicsLifecycle, public ::testing::WithParamInterface<BadPose> {};

TEST_P(PhysicsBadPoses, TakeTheColliderOutQuietlyUntilTheTransformIsValid) {
  Box("zone", {0, 0, 0}, true);
  eng::Object& crate = Box("crate", {0.5f, 0, 0}, false);
  Step();
  eng::LogCapture log;
  GetParam().spoil(crate.transform());
  EXPECT_TRUE(Step().empty()) << "no exit, no stay";
  // Writing the position back counts as another change, which would bring a second message if one
  // were logged per change. In the rotation and scale cases the position is sound, and the other
  // part stays broken.
  crate.transform().SetPosition(crate.transform().position());  // touched again, still not a number
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(log.Count("not a number"), 1u) << "logged once, not every step";
  EXPECT_EQ(physics.OverlapSphere({0.5f, 0, 0}, 0.1f).size(), 1u) << "only the zone";
  crate.transform().SetLocalPosition({0.5f, 0, 0});
  crate.transform().SetLocalRotation(eng::kIdentity);
  crate.transform().SetLocalScale(1);
  // The pair was dropped while the transform was invalid, so it starts over with enter callbacks
  // and not with stay.
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}));
  EXPECT_EQ(physics.OverlapSphere({0.5f, 0, 0}, 0.1f).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PhysicsBadPoses,
    ::testing::Values(BadPose{"Position", [](eng::Transform& t) { t.SetPosition({kNaN, 0, 0}); }},
                      BadPose{"Rotation", [](eng::Transform& t) { t.SetLocalRotation({kNaN, 0, 0, 1}); }},
                      BadPose{"Scale", [](eng::Transform& t) { t.SetLocalScale({1, kNaN, 1}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsLifecycle, AColliderMadeOnABrokenTransformJoinsOnceItIsMended) {
  eng::Object& o = engine.CreateObject("crate");
  o.transform().SetPosition({0, 0, 5});
  o.transform().SetLocalScale({kNaN, 1, 1});
  // The scale is spoiled before the collider exists, so the collider never had a valid place in
  // the world to fall back on.
  eng::LogCapture log;
  o.AddComponent<eng::BoxCollider>();
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10));
  EXPECT_TRUE(log.Contains("crate", eng::LogLevel::Error));
  o.transform().SetLocalScale(2);
  eng::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10, eng::kAllLayers, hit));
  // A unit box scaled by 2 reaches 1 m towards the ray, so its face is at 5 - 1 = 4 m.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f) << "with its mended scale";
}

TEST_F(PhysicsLifecycle, QueriesAndMovesWithArgumentsThatAreNotNumbersFindNothing) {
  testsupport::BuildArena(engine);
  auto& player = engine.CreateObject("player").AddComponent<eng::CharacterController>();
  player.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{0, 1.08f, 0});
  eng::LogCapture log;
  eng::RaycastHit hit;
  // A zero direction and a negative length or radius are ordinary numbers, yet they are refused
  // just like NaN.
  EXPECT_FALSE(physics.Raycast({kNaN, 1, 0}, {0, -1, 0}, 10, eng::kAllLayers, hit));
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 0}, 10, eng::kAllLayers, hit));
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, -1, 0}, -1, eng::kAllLayers, hit));
  EXPECT_TRUE(physics.RaycastAll({0, 1, 0}, {0, kNaN, 0}).empty());
  EXPECT_FALSE(physics.Linecast({0, 1, 0}, {0, kNaN, 0}));
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, -1).empty());
  EXPECT_TRUE(physics.OverlapSphere({0, kNaN, 0}, 1).empty());
  eng::Vector3 before = player.transform().position();
  player.Move({kNaN, 0, 0});
  player.SimpleMove({0, 0, kNaN});
  // An exact comparison is enough to catch a NaN that got into the position, since NaN is not
  // equal even to itself.
  EXPECT_EQ(player.transform().position(), before);
  // One error for each refused call: seven queries and two moves.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 9u);
  EXPECT_TRUE(physics.Raycast({0, 1, -20}, {0, -1, 0}, 10, eng::kAllLayers, hit)) << "sound queries still work";
}

TEST_F(PhysicsLifecycle, AColliderScaledToZeroIsHarmless) {
  eng::Object& pop = Box("pop", {0, 0, 5}, false);
  pop.transform().SetLocalScale(0);
  engine.RunFrames(2, 0.02f);
  // The ray ends at 4.9 m, between the unscaled face at 4.5 m and the centre at 5 m. It fails a
  // box that kept its old size, and leaves open whether the shrunken point itself can be hit.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 4.9f));
  pop.transform().SetLocalScale(1);
  // The collider has to come back at full size once its scale is restored.
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

}  // namespace
