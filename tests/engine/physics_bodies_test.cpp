/*
 * Exercises rigid bodies by running the whole engine in 0.02 s frames inside a ready-made arena.
 * The fixture supplies the arena, a helper that builds balls and one that turns seconds into
 * frames. Tests place bodies, let time pass, and read back transforms, velocities and the contact
 * entries that ContactJournal components write. Expected values follow from simple mechanics, with
 * tolerances for the solver where it has to settle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/contact_journal.h"
#include "tests/support/test_arena.h"

namespace {

using Journal = std::vector<std::string>;
using testsupport::ArenaLayout;
using testsupport::ContactJournal;

class PhysicsBodies : public ::testing::Test {
 protected:
  eng::Engine engine;
  // Has to stay below engine, since members are initialised in order and building the arena uses
  // the engine.
  testsupport::Arena arena = testsupport::BuildArena(engine);
  Journal journal;

  // A 0.5 m ball with a dynamic body.
  eng::Rigidbody& Ball(const eng::Vector3& at, const std::string& name = "ball") {
    // The name serves twice: it labels this object's own journal entries, and it appears after the
    // colon in the entries of whatever the ball touches.
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<eng::SphereCollider>().SetRadius(0.5f);
    o.AddComponent<ContactJournal>(&journal, name);
    return o.AddComponent<eng::Rigidbody>();
  }
  // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just below a whole
  // number does not lose one: 0.1 s gives 5 frames and 3 s gives 150.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
  static eng::Vector3 At(const eng::Component& c) { return c.transform().position(); }
};

TEST_F(PhysicsBodies, ADynamicBodyFallsOntoTheFloorAndWritesItsPoseBack) {
  auto& ball = Ball(ArenaLayout::kOpenGround + eng::Vector3{0, 5, 0});
  engine.RunFrame(0.02f);
  EXPECT_LT(At(ball).y, 5.0f) << "the transform follows the body after each step";
  EXPECT_LT(ball.velocity().y, 0.0f);
  // The fall of 4.5 m takes a little under a second, which leaves about two for the ball to come
  // to rest.
  Seconds(3);
  // The centre rests one radius, 0.5 m, above the floor.
  EXPECT_NEAR(At(ball).y, 0.5f, 0.03f) << "resting on the floor";
  EXPECT_NEAR(At(ball).x, ArenaLayout::kOpenGround.x, 0.01f);
  EXPECT_LT(glm::length(ball.velocity()), 0.05f);
}

TEST_F(PhysicsBodies, LandingGivesOneCollisionEnterOnEachSideWithTheContact) {
  auto& ball = Ball(ArenaLayout::kOpenGround + eng::Vector3{0, 2.5f, 0});
  Journal floorJournal;
  // The floor writes to a journal of its own, so each side's entries can be compared without
  // depending on which side is told first.
  auto& floor = arena.objects[0]->AddComponent<ContactJournal>(&floorJournal, "Floor");
  Seconds(2);
  // The ball goes on resting on the floor after landing, yet the lasting contact adds no further
  // entries.
  EXPECT_EQ(journal, (Journal{"ball.CollisionEnter:Floor"}));
  EXPECT_EQ(floorJournal, (Journal{"Floor.CollisionEnter:ball"}));
  const eng::Collision& seen = ball.GetComponent<ContactJournal>()->last;
  EXPECT_EQ(seen.collider.get(), arena.objects[0]->GetComponent<eng::Collider>());
  EXPECT_NEAR(seen.normal.y, 1.0f, 1e-3f) << "from the floor towards the ball";
  EXPECT_NEAR(seen.point.y, 0.0f, 0.05f);
  // A 2 m drop lands at about 6.3 m/s: the floor comes up at the ball.
  EXPECT_NEAR(seen.relativeVelocity.y, 6.3f, 0.4f);
  // The floor sees the same contact mirrored: both the normal and the relative velocity change
  // sign.
  EXPECT_NEAR(floor.last.normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(floor.last.relativeVelocity.y, -6.3f, 0.4f);
  EXPECT_EQ(floor.last.rigidbody.get(), &ball);
}

TEST_F(PhysicsBodies, LiftingTheBodyOffGivesCollisionExit) {
  // Placed exactly one radius above the floor, so it is in contact from the start; the entry for
  // that is cleared below.
  auto& ball = Ball(ArenaLayout::kOpenGround + eng::Vector3{0, 0.5f, 0});
  Seconds(0.5f);
  journal.clear();
  // With gravity on, the lifted ball would start falling again and the height check at the end
  // could not hold.
  ball.SetUseGravity(false);
  ball.SetVelocity({0, 0, 0});
  ball.transform().SetPosition(At(ball) + eng::Vector3{0, 3, 0});
  Seconds(0.2f);
  EXPECT_EQ(journal, (Journal{"ball.CollisionExit:Floor"}));
  EXPECT_NEAR(At(ball).y, 3.5f, 0.01f) << "without gravity it stays where it was put";
}

TEST_F(PhysicsBodies, SettingTheTransformMovesTheBodyAndKeepsItsVelocity) {
  auto& ball = Ball(ArenaLayout::kOpenGround + eng::Vector3{0, 10, 0});
  ball.SetUseGravity(false);
  ball.SetVelocity({1, 0, 0});
  Seconds(0.1f);
  // Replaces the position reached so far. The remaining 0.5 s at 1 m/s then carries x from 5 to
  // 5.5, which shows that the velocity survived the move.
  ball.transform().SetPosition({5, 10, 5});
  Seconds(0.5f);
  EXPECT_NEAR(At(ball).x, 5.5f, 0.02f);
  EXPECT_NEAR(At(ball).z, 5.0f, 0.01f);
  EXPECT_NEAR(ball.velocity().x, 1.0f, 0.01f);
}

struct ForceCase {
  eng::ForceMode mode;
  eng::Vector3 push;
  float expectedSpeed;  // along x, after one step, for a 2 kg body
  // GoogleTest finds this by name and uses it to print the parameter when a case fails.
  friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << "mode " << static_cast<int>(c.mode); }
};

// Adds a ForceCase parameter to the fixture, so the arena and Ball are available in each
// parameterised case.
class PhysicsBodyForces : public PhysicsBodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsBodyForces, ForceModesChangeVelocityAsTheirUnitsSay) {
  const ForceCase& c = GetParam();
  auto& ball = Ball({0, 20, 0});
  ball.SetUseGravity(false);
  ball.SetMass(2);
  engine.RunFrame(0.02f);
  // Given between two frames, so exactly one step acts on it before the velocity is read.
  ball.AddForce(c.push, c.mode);
  engine.RunFrame(0.02f);
  EXPECT_NEAR(ball.velocity().x, c.expectedSpeed, 1e-3f);
}

// Acceleration ignores mass: 50 x 0.02 s = 1 m/s. An impulse is divided by the mass but not scaled
// by the step: 4 / 2 kg = 2 m/s. VelocityChange is added as it is.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsBodyForces,
                         ::testing::Values(ForceCase{eng::ForceMode::Force, {100, 0, 0}, 1.0f},  // 100 N / 2 kg x 0.02 s
                                           ForceCase{eng::ForceMode::Acceleration, {50, 0, 0}, 1.0f},
                                           ForceCase{eng::ForceMode::Impulse, {4, 0, 0}, 2.0f},
                                           ForceCase{eng::ForceMode::VelocityChange, {3, 0, 0}, 3.0f}));

TEST_F(PhysicsBodies, AKinematicBodyFollowsItsTransformAndReportsCollisions) {
  eng::Object& crate = engine.CreateObject("crate");
  crate.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{0, 3, 0});
  crate.AddComponent<eng::BoxCollider>();
  crate.AddComponent<ContactJournal>(&journal, "crate");
  auto& body = crate.AddComponent<eng::Rigidbody>();
  body.SetIsKinematic(true);
  Seconds(0.5f);
  EXPECT_NEAR(At(body).y, 3.0f, 1e-5f) << "gravity does not move a kinematic body";
  EXPECT_TRUE(journal.empty());
  // Thirty steps of 0.1 m bring the centre from 3 m down to floor level, so the crate is driven
  // into the floor, which does not stop it.
  for (int i = 0; i < 30; ++i) {
    crate.transform().SetPosition(At(body) - eng::Vector3{0, 0.1f, 0});
    engine.RunFrame(0.02f);
  }
  // The velocity was never set; it comes from the movement, 0.1 m in 0.02 s.
  EXPECT_NEAR(body.velocity().y, -5.0f, 0.01f) << "0.1 m a step, measured";
  EXPECT_EQ(journal, (Journal{"crate.CollisionEnter:Floor"}));
}

TEST_F(PhysicsBodies, ADynamicBodyPushesAgainstAKinematicOneAndRestsOnIt) {
  eng::Object& shelf = engine.CreateObject("shelf");
  shelf.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{0, 2, 0});
  shelf.AddComponent<eng::BoxCollider>().SetSize({3, 0.2f, 3});
  shelf.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
  auto& ball = Ball(ArenaLayout::kOpenGround + eng::Vector3{0, 4, 0});
  Seconds(2);
  // The shelf's centre is at 2 m and it is 0.2 m thick, so its top lies at 2.1 m; the ball's
  // radius adds 0.5 m.
  EXPECT_NEAR(At(ball).y, 2.6f, 0.03f);
}

TEST_F(PhysicsBodies, DisablingTheBodyLeavesAStaticCollider) {
  auto& ball = Ball(ArenaLayout::kOpenGround + eng::Vector3{0, 5, 0});
  Seconds(0.2f);
  float y = At(ball).y;
  ball.SetEnabled(false);
  Seconds(0.5f);
  // Compared almost exactly, since without an enabled body no step may move the ball at all.
  EXPECT_FLOAT_EQ(At(ball).y, y);
  ball.SetEnabled(true);
  Seconds(0.1f);
  EXPECT_LT(At(ball).y, y) << "it falls on, with the velocity it had";
}

TEST_F(PhysicsBodies, ARestingContactEndsWithoutExitWhileTheBodyIsDisabledAndEntersWhenItReturns) {
  // Starts 0.1 m above its resting height, so a short drop produces the first contact.
  auto& ball = Ball(ArenaLayout::kOpenGround + eng::Vector3{0, 0.6f, 0});
  Seconds(0.5f);
  EXPECT_EQ(journal, (Journal{"ball.CollisionEnter:Floor"}));
  journal.clear();
  ball.SetEnabled(false);  // two solids without a body have nothing to tell each other
  Seconds(0.2f);
  EXPECT_TRUE(journal.empty());
  ball.SetEnabled(true);
  Seconds(0.2f);
  // The contact counts as new once the body is back, although the ball never left the floor.
  EXPECT_EQ(journal, (Journal{"ball.CollisionEnter:Floor"}));
}

TEST_F(PhysicsBodies, TheFirstSolidColliderDrivesTheBodyAndATriggerBesideItFollows) {
  eng::Object& o = engine.CreateObject("ball");
  o.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{0, 3, 0});
  auto& sense = o.AddComponent<eng::SphereCollider>();  // made first, but a trigger
  sense.SetIsTrigger(true);
  sense.SetRadius(1.0f);
  o.AddComponent<eng::SphereCollider>().SetRadius(0.5f);
  o.AddComponent<ContactJournal>(&journal, "ball");
  o.AddComponent<eng::Rigidbody>();
  Seconds(2);
  EXPECT_NEAR(o.transform().position().y, 0.5f, 0.03f) << "the solid sphere rests on the floor";
  // The number of stay entries depends on how many steps the overlap lasts, so they are removed
  // before comparing.
  std::erase(journal, "ball.TriggerStay:Floor");
  // The trigger reaches the floor first: its radius is 1 m against 0.5 m for the solid sphere.
  EXPECT_EQ(journal, (Journal{"ball.TriggerEnter:Floor", "ball.CollisionEnter:Floor"}));
  // The probe sits 0.9 m to the side of the centre, outside the solid sphere but inside the
  // trigger, so only the trigger can answer for the ball.
  auto found = engine.Module<eng::PhysicsWorld>().OverlapSphere(o.transform().position() + eng::Vector3{0.9f, 0, 0}, 0.01f,
                                                                ~arena.mask);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &sense) << "the trigger went down with the body";
}

TEST_F(PhysicsBodies, AFastThrowDoesNotPassThroughAWall) {
  auto& ball = Ball({0, 1.5f, ArenaLayout::kNorthWallZ - 3}, "grenade");
  ball.GetComponent<eng::SphereCollider>()->SetRadius(0.1f);
  // Keeps the throw level, so the wall is met at the height where the ball started.
  ball.SetUseGravity(false);
  ball.SetVelocity({0, 0, 80});  // 1.6 m a step against a 1 m wall
  Seconds(0.5f);
  EXPECT_LT(At(ball).z, ArenaLayout::kNorthWallZ);
}

TEST_F(PhysicsBodies, AnImpossibleForceIsRefusedAndTheBodyStaysSound) {
  eng::LogCapture log;
  auto& ball = Ball({0, 20, 0});
  ball.AddForce({std::numeric_limits<float>::quiet_NaN(), 0, 0}, eng::ForceMode::Impulse);
  ball.SetVelocity({0, std::numeric_limits<float>::infinity(), 0});
  // One error for each refused call.
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
  Seconds(0.1f);
  // A single NaN or infinity let into the body would have spread to its position during these five
  // steps.
  EXPECT_TRUE(std::isfinite(At(ball).y));
}

}  // namespace
