/*
 * Drives a capsule controller through a ready-built arena and checks where it comes to rest, what
 * it reports touching and how it affects its surroundings. Make places a controller by its feet,
 * and Walk pairs one SimpleMove with one 0.02 s engine frame until the time is used up; a direct
 * Move instead covers its whole distance at once, with no frame run. Results are read from the
 * object's transform, so heights are compared with the standing height, not with the floor. One
 * parameterised suite sends the same walk at steps and ramps under different settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/contact_journal.h"
#include "tests/support/test_arena.h"

namespace {

using testsupport::ArenaLayout;

// Default controller: radius 0.5, height 2, centre at the object, skin 0.08,
// step offset 0.3, slope limit 45 degrees. Standing, its object is 1.08 m up.
constexpr float kStandingHeight = 1.0f + 0.08f;

// Members are initialised in the order they are declared, so the engine has to stay above the
// arena that is built inside it. GoogleTest makes a new fixture for each test, so no controller or
// setting carries over.
class PhysicsController : public ::testing::Test {
 protected:
  eng::Engine engine;
  testsupport::Arena arena = testsupport::BuildArena(engine);

  // Takes the position of the feet and lifts the object by the standing height, so a controller
  // made at floor level already rests one skin above it. That lift assumes the default height and
  // centre; a test that changes either must let the capsule settle or place the object itself.
  eng::CharacterController& Make(const eng::Vector3& feet, const std::string& name = "player") {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetPosition(feet + eng::Vector3{0, kStandingHeight, 0});
    return o.AddComponent<eng::CharacterController>();
  }
  // Walks at `speed` m/s for `seconds`, one SimpleMove per physics step.
  void Walk(eng::CharacterController& c, const eng::Vector3& speed, float seconds) {
    // Adding 0.5 before the cast rounds to the nearest step count. A quotient of 4.9999 for 0.1 s
    // still gives 5 steps instead of 4, and 1 s gives 50.
    int steps = static_cast<int>(seconds / 0.02f + 0.5f);
    for (int i = 0; i < steps; ++i) {
      c.SimpleMove(speed);
      engine.RunFrame(0.02f);
    }
  }
  static eng::Vector3 At(const eng::CharacterController& c) { return c.transform().position(); }
};

TEST_F(PhysicsController, DropsOntoTheFloorAndStandsGroundedOneSkinAboveIt) {
  auto& c = Make(ArenaLayout::kOpenGround + eng::Vector3{0, 1.5f, 0});
  EXPECT_FALSE(c.isGrounded());
  // Falling 1.5 m takes about sqrt(2 * 1.5 / 9.81) = 0.55 s, so one second leaves time to land and
  // settle.
  Walk(c, {0, 0, 0}, 1.0f);
  EXPECT_TRUE(c.isGrounded());
  EXPECT_NEAR(At(c).y, kStandingHeight, 0.01f);
  Walk(c, {0, 0, 0}, 0.5f);
  EXPECT_TRUE(c.isGrounded()) << "standing still keeps it grounded";
  EXPECT_NEAR(At(c).y, kStandingHeight, 0.01f);
}

TEST_F(PhysicsController, SimpleMoveFallsWithGravityFromAHeight) {
  auto& c = Make(ArenaLayout::kOpenGround + eng::Vector3{0, 5, 0});
  // This is 25 steps. Raising the speed before moving gives 9.81 * 0.0004 * 325 = 1.28 m, moving
  // first gives 1.18 m, and the tolerance of 0.1 m around 1.25 m accepts both.
  Walk(c, {0, 0, 0}, 0.5f);
  // Half a second of free fall: about 1.2 m, at about 4.9 m/s.
  EXPECT_NEAR(At(c).y, 5 + kStandingHeight - 1.25f, 0.1f);
  EXPECT_FALSE(c.isGrounded());
  EXPECT_NEAR(c.velocity().y, -4.9f, 0.3f);
  // The 5 m drop takes about 1.01 s and 1.5 s have now passed, so the controller has landed. The
  // speed gathered in the fall must then be gone from the reported velocity.
  Walk(c, {0, 0, 0}, 1.0f);
  EXPECT_TRUE(c.isGrounded());
  EXPECT_NEAR(At(c).y, kStandingHeight, 0.01f);
  EXPECT_NEAR(c.velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsController, WalksOnTheFloorAtItsSpeed) {
  auto& c = Make(ArenaLayout::kOpenGround);
  // Five steps without any speed let the controller find the floor before the start is recorded,
  // so the distance below measures walking only. Other tests settle their controllers in the same
  // way.
  Walk(c, {0, 0, 0}, 0.1f);
  eng::Vector3 start = At(c);
  Walk(c, {3, 0, 0}, 1.0f);
  EXPECT_NEAR(At(c).x - start.x, 3.0f, 0.05f);
  EXPECT_NEAR(At(c).y, kStandingHeight, 0.01f);
  EXPECT_NEAR(c.velocity().x, 3.0f, 0.05f);
  EXPECT_TRUE(c.isGrounded());
}

// One obstacle and what the walk should end in. The test reads rise only when climbs is true and
// stopZ only when it is false, so the cases put 0 in the one that does not apply.
struct ObstacleCase {
  const char* name;
  eng::Vector3 foot;  // the front of the obstacle, at floor level
  bool climbs;
  float rise;         // climbing: how high the feet get at least
  float stopZ;        // stopped: how far the capsule's centre may get
  // These two defaults repeat the controller's own, so a case that leaves them out tests an
  // unchanged controller even though the test sets both.
  float stepOffset = 0.3f;
  float slopeLimit = 45;
  // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
  // of the struct.
  friend void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsControllerObstacles : public PhysicsController, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(PhysicsControllerObstacles, ClimbsWhatItMayAndIsStoppedLikeAWallOtherwise) {
  const ObstacleCase& k = GetParam();
  auto& c = Make(k.foot + eng::Vector3{0, 0, -3});
  c.SetStepOffset(k.stepOffset);
  c.SetSlopeLimit(k.slopeLimit);
  Walk(c, {0, 0, 0}, 0.1f);
  Walk(c, {0, 0, 3}, 2.0f);  // 6 m of walking towards +z: 3 m beyond the foot
  if (k.climbs) {
    EXPECT_GT(At(c).z, k.foot.z + 2.5f) << "it got onto the obstacle";
    // For the 30 cm step the object must end above 1.08 + 0.3 - 0.02 = 1.36 m.
    EXPECT_GT(At(c).y, kStandingHeight + k.rise - 0.02f);
    EXPECT_TRUE(c.isGrounded());
  } else {
    EXPECT_LE(At(c).z, k.stopZ) << "the capsule stops at the obstacle";
    // The walk began 3 m before the foot, so this lower bound fails a controller that never moved
    // or got stuck on the way.
    EXPECT_GT(At(c).z, k.foot.z - 1.0f) << "after walking up to it";
    EXPECT_NEAR(At(c).y, kStandingHeight, 0.02f) << "it did not climb";
    // The walk still pushes forward in its final step, so the flags left by that last SimpleMove
    // must include the side contact.
    EXPECT_TRUE(c.collisionFlags() & eng::CharacterController::Sides);
    EXPECT_TRUE(c.isGrounded());
  }
}

// The lambda at the end turns the case names into test names, so they must be unique and hold only
// letters, digits and underscores. The 0.4 m for the low step follows from the rounded bottom: its
// centre is 0.58 m up, 0.28 m above the 0.3 m edge, so it touches at sqrt(0.25 - 0.0784) = 0.41 m
// from the face.
INSTANTIATE_TEST_SUITE_P(
    Arena, PhysicsControllerObstacles,
    ::testing::Values(ObstacleCase{"StepOf30cm", ArenaLayout::kStep03Front, true, 0.3f, 0},
                      // Never into the face: the radius stays in front of it.
                      ObstacleCase{"StepOf1m", ArenaLayout::kStep1Front, false, 0, ArenaLayout::kStep1Front.z - 0.5f},
                      // 3 m beyond the foot rise 3 tan 20 = 1.09 m.
                      ObstacleCase{"RampOf20Degrees", ArenaLayout::kRamp20Foot, true, 1.0f, 0},
                      // The slope meets the rounded bottom of the capsule above the foot line.
                      ObstacleCase{"RampOf60Degrees", ArenaLayout::kRamp60Foot, false, 0, ArenaLayout::kRamp60Foot.z},
                      // The settings are the controller's own, not fixed numbers. The rounded
                      // bottom of the capsule meets a low step's edge before the radius is up
                      // to its face, and rides a little over the foot line of a shallow slope.
                      ObstacleCase{"StepOf30cmWithoutAStepOffset", ArenaLayout::kStep03Front, false, 0,
                                   ArenaLayout::kStep03Front.z - 0.4f, 0},
                      ObstacleCase{"StepOf1mWithAStepOffsetOf1m10", ArenaLayout::kStep1Front, true, 1.0f, 0, 1.1f},
                      ObstacleCase{"RampOf20DegreesOverASlopeLimitOf15", ArenaLayout::kRamp20Foot, false, 0,
                                   ArenaLayout::kRamp20Foot.z + 0.2f, 0.3f, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsController, SlidesAlongAWallAndNeverThroughIt) {
  auto& c = Make({0, 0, ArenaLayout::kNorthWallZ - 3});
  Walk(c, {0, 0, 0}, 0.1f);
  float maxZ = 0;
  // Walking one step per pass samples the position after every step, so a brief dip into the wall
  // counts even if the capsule is pushed out again. At 0.16 m a step the wall is reached after
  // about 16 of the 100 steps.
  for (int i = 0; i < 100; ++i) {
    Walk(c, {3, 0, 8}, 0.02f);  // mostly into the wall
    maxZ = std::max(maxZ, At(c).z);
  }
  EXPECT_LE(maxZ, ArenaLayout::kNorthWallZ - 0.5f) << "the capsule never enters the wall";
  EXPECT_GT(maxZ, ArenaLayout::kNorthWallZ - 0.5f - 0.2f) << "it reached the wall";
  EXPECT_GT(At(c).x, 3.0f) << "and slid along it";
  EXPECT_NEAR(At(c).y, kStandingHeight, 0.05f);
}

TEST_F(PhysicsController, AFastMoveIntoAWallStopsAtIt) {
  auto& c = Make({0, 0, ArenaLayout::kNorthWallZ - 3});
  Walk(c, {0, 0, 0}, 0.1f);
  // Move takes a distance, not a speed. The target lies 47 m behind the wall's face, so looking
  // only at the end position would miss the wall; the path to it has to be tested.
  c.Move({0, 0, 50});
  EXPECT_LE(At(c).z, ArenaLayout::kNorthWallZ - 0.5f);
  EXPECT_GT(At(c).z, ArenaLayout::kNorthWallZ - 0.5f - 0.2f);
}

TEST_F(PhysicsController, ItsHeightMeetsCeilingsAndItsRadiusMeetsWalls) {
  eng::Object& roof = engine.CreateObject("roof");
  roof.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{0, 3, 0});
  roof.AddComponent<eng::BoxCollider>().SetSize({6, 1, 6});  // its underside 2.5 m up
  struct Case {
    float height;
    float stopY;  // the object, when the capsule's top is one skin under the roof
  };
  // The stops come to 1.42 m for the height of 2 and 1.82 m for 1.2. The shorter capsule is made
  // 0.4 m too high, because Make assumes the default height, and falls that far during the walk.
  for (const Case k : {Case{2, 2.5f - 1 - 0.08f}, Case{1.2f, 2.5f - 0.6f - 0.08f}}) {
    auto& c = Make(ArenaLayout::kOpenGround);
    c.SetHeight(k.height);
    Walk(c, {0, 0, 0}, 0.5f);
    EXPECT_TRUE(c.Move({0, 2, 0}) & eng::CharacterController::Above) << k.height;
    EXPECT_NEAR(At(c).y, k.stopY, 0.01f) << k.height;
    // The next controller is made on the same spot and controllers block each other, so this one
    // must be gone at once.
    engine.DestroyImmediate(c.object());
  }

  auto& wide = Make({0, 0, ArenaLayout::kNorthWallZ - 3});
  wide.SetRadius(1);
  Walk(wide, {0, 0, 0}, 0.1f);
  EXPECT_TRUE(wide.Move({0, 0, 50}) & eng::CharacterController::Sides);
  EXPECT_LE(At(wide).z, ArenaLayout::kNorthWallZ - 1);
  EXPECT_GT(At(wide).z, ArenaLayout::kNorthWallZ - 1 - 0.2f);
}

TEST_F(PhysicsController, AskedToBeATriggerItStaysSolidWithAWarning) {
  auto& c = Make(ArenaLayout::kOpenGround);
  eng::LogCapture log;
  c.SetIsTrigger(true);
  EXPECT_TRUE(log.Contains("player", eng::LogLevel::Warning));
  EXPECT_FALSE(c.isTrigger());
  // The ray ignores triggers, so hitting the capsule shows that it is solid in the physics world
  // and not just by its own getter.
  eng::RaycastHit hit;
  ASSERT_TRUE(engine.Module<eng::PhysicsWorld>().Raycast(At(c) + eng::Vector3{0, 5, 0}, {0, -1, 0}, 10,
                                                         eng::kAllLayers, hit, eng::QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider.get(), &c);
}

TEST_F(PhysicsController, SettingThePositionTeleports) {
  auto& c = Make(ArenaLayout::kOpenGround);
  Walk(c, {0, 0, 0}, 0.1f);
  c.transform().SetPosition({5, kStandingHeight, 5});
  // No frame runs after the position is set, so Move itself has to start from the new place: 5 + 1
  // = 6.
  c.Move({1, 0, 0});
  EXPECT_NEAR(At(c).x, 6.0f, 0.01f);
  EXPECT_NEAR(At(c).z, 5.0f, 0.01f);
  eng::RaycastHit hit;
  ASSERT_TRUE(engine.Module<eng::PhysicsWorld>().Raycast({6, 5, 5}, {0, -1, 0}, 10, eng::kAllLayers, hit));
  EXPECT_EQ(hit.collider.get(), &c) << "queries see the capsule where it went";
}

TEST_F(PhysicsController, ADisabledControllerOrOneOnAnInactiveObjectDoesNotMove) {
  auto& disabled = Make(ArenaLayout::kOpenGround, "disabled");
  auto& asleep = Make(ArenaLayout::kOpenGround + eng::Vector3{5, 0, 0}, "asleep");
  Walk(disabled, {0, 0, 0}, 0.1f);
  Walk(asleep, {0, 0, 0}, 0.1f);
  disabled.SetEnabled(false);
  asleep.object().SetActive(false);
  for (eng::CharacterController* c : {&disabled, &asleep}) {
    eng::Vector3 start = At(*c);
    EXPECT_EQ(c->Move({1, 0, 0}), eng::CharacterController::None) << c->object().name();
    c->SimpleMove({1, 0, 0});
    engine.RunFrame(0.02f);
    EXPECT_EQ(At(*c), start) << c->object().name();
  }
}

TEST_F(PhysicsController, ControllersBlockEachOtherUnlessTheirLayersAreIgnored) {
  engine.tagsAndLayers().SetLayerName(9, "L_Player");
  engine.tagsAndLayers().SetLayerName(10, "L_Enemy");
  auto& player = Make(ArenaLayout::kOpenGround, "player");
  auto& enemy = Make(ArenaLayout::kOpenGround + eng::Vector3{3, 0, 0}, "enemy");
  player.object().SetLayer(9);
  enemy.object().SetLayer(10);
  Walk(player, {0, 0, 0}, 0.1f);
  // Two radii of 0.5 keep the centres 1 m apart, so with the enemy 3 m ahead the player stops
  // after about 2 m of the 5.
  player.Move({5, 0, 0});
  EXPECT_LT(At(player).x, ArenaLayout::kOpenGround.x + 3 - 1.0f + 0.01f) << "stopped by the other capsule";

  engine.Module<eng::PhysicsWorld>().IgnoreLayerCollision(9, 10);
  player.Move({5, 0, 0});
  EXPECT_GT(At(player).x, ArenaLayout::kOpenGround.x + 4) << "walks through an ignored layer";
}

TEST_F(PhysicsController, WalksThroughTriggersAndDynamicBodiesAndEntersTriggers) {
  std::vector<std::string> journal;
  eng::Object& zone = engine.CreateObject("zone");
  zone.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{2, 1, 0});
  zone.AddComponent<eng::BoxCollider>().SetIsTrigger(true);
  zone.AddComponent<testsupport::ContactJournal>(&journal, "zone");
  eng::Object& ball = engine.CreateObject("ball");
  ball.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{4, 0.3f, 0});
  ball.AddComponent<eng::SphereCollider>().SetRadius(0.3f);
  ball.AddComponent<eng::Rigidbody>();

  auto& c = Make(ArenaLayout::kOpenGround);
  Walk(c, {3, 0, 0}, 2.0f);
  EXPECT_NEAR(At(c).x, ArenaLayout::kOpenGround.x + 6, 0.1f) << "neither the trigger nor the ball stopped it";
  // Calling front on an empty vector is undefined, so the test has to stop here if nothing was
  // recorded.
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "zone.TriggerEnter:player");
  EXPECT_GT(glm::length(ball.transform().position() - (ArenaLayout::kOpenGround + eng::Vector3{4, 0.3f, 0})), 0.2f)
      << "the ball was pushed out of the way";
}

TEST_F(PhysicsController, ACentreOffsetPutsTheObjectAtTheFeet) {
  // Make is not used because it lifts the object by 1.08 m. With the centre 1 m up and a height of
  // 2, the capsule's bottom is at the object, which therefore rests just one skin, 0.08 m, above
  // the floor.
  eng::Object& o = engine.CreateObject("player");
  o.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{0, 0.5f, 0});
  auto& c = o.AddComponent<eng::CharacterController>();
  c.SetCenter({0, 1, 0});
  Walk(c, {0, 0, 0}, 1.0f);
  EXPECT_NEAR(o.transform().position().y, 0.08f, 0.01f);
  EXPECT_TRUE(c.isGrounded());
}

TEST_F(PhysicsController, PushedOutOfAColliderThatMovedIntoIt) {
  auto& c = Make(ArenaLayout::kOpenGround);
  Walk(c, {0, 0, 0}, 0.1f);
  eng::Object& door = engine.CreateObject("door");
  door.transform().SetPosition(At(c) + eng::Vector3{0.8f, 0, 0});  // 0.2 m into the capsule
  door.AddComponent<eng::BoxCollider>().SetSize({1, 3, 3});
  // A single Move must both free the capsule, which shifts it about 0.2 m towards -x, and still
  // carry out the 0.1 m asked for along z.
  c.Move({0, 0, 0.1f});
  EXPECT_LT(At(c).x, ArenaLayout::kOpenGround.x - 0.15f);
  EXPECT_NEAR(At(c).z, ArenaLayout::kOpenGround.z + 0.1f, 0.02f);
}

}  // namespace
