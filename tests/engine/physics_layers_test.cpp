/*
 * Checks the table of layer pairs that ignore each other, and that contacts, falling bodies and
 * fast bodies obey it while raycasts go by their own mask alone. The contact tests overlap a
 * trigger box and a solid one, and compare the callbacks of each Step with an expected journal.
 * The table or an object's layer is changed between steps, and the very next step must show the
 * effect.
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

constexpr int kA = 11;
constexpr int kB = 12;

class PhysicsLayers : public testsupport::ContactTest {
 protected:
  eng::PhysicsWorld& physics = engine.Module<eng::PhysicsWorld>();
};

TEST_F(PhysicsLayers, IsSymmetricAndRefusesLayersOutsideTheRange) {
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(kA, kB));
  physics.IgnoreLayerCollision(kB, kA);
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(kA, kB));
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(kB, kA));
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(kA, kA));
  physics.IgnoreLayerCollision(kA, kB, false);
  EXPECT_FALSE(physics.GetIgnoreLayerCollision(kA, kB));

  eng::LogCapture log;
  // Valid layers run from 0 to 31, so -1 and 32 are the nearest values outside. They are tried in
  // different argument positions, and each call must log one error.
  physics.IgnoreLayerCollision(-1, 3);
  physics.IgnoreLayerCollision(3, 32);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
}

TEST_F(PhysicsLayers, IgnoredLayersGiveNoTriggerCallbacksAndMeetAgainWhenAllowed) {
  physics.IgnoreLayerCollision(kA, kB);
  Box("zone", {0, 0, 0}, true, kA);
  Box("crate", {0.5f, 0, 0}, false, kB);
  EXPECT_TRUE(Step().empty());
  physics.IgnoreLayerCollision(kA, kB, false);
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}));
  physics.IgnoreLayerCollision(kA, kB);
  EXPECT_TRUE(Step().empty()) << "the pair stops meeting without an exit";
}

TEST_F(PhysicsLayers, MovingAnObjectToAnIgnoredLayerEndsItsContactsWithoutExit) {
  physics.IgnoreLayerCollision(kA, kB);
  Box("zone", {0, 0, 0}, true, kA);
  // Layer 0 is not ignored by kA, so the first Step makes a real contact for the later layer
  // change to break.
  eng::Object& crate = Box("crate", {0.5f, 0, 0}, false, 0);
  Step();
  crate.SetLayer(kB);
  EXPECT_TRUE(Step().empty());
  crate.SetLayer(0);
  // The broken contact was forgotten, so the pair is reported as entering again and not as
  // staying.
  EXPECT_EQ(Step(), (Journal{"zone.TriggerEnter:crate", "crate.TriggerEnter:zone"}));
}

TEST_F(PhysicsLayers, ADynamicBodyFallsThroughGroundOfAnIgnoredLayer) {
  auto arena = testsupport::BuildArena(engine);
  physics.IgnoreLayerCollision(kA, arena.layer);
  eng::Object& ball = engine.CreateObject("ball");
  ball.SetLayer(kA);
  ball.transform().SetPosition(ArenaLayout::kOpenGround + eng::Vector3{0, 1, 0});
  ball.AddComponent<eng::SphereCollider>();
  ball.AddComponent<eng::Rigidbody>();
  // One second of free fall is about 4.9 m, which takes the ball from 1 m up to nearly -3.9 m,
  // well below the limit of -2.
  engine.RunFrames(50, 0.02f);
  EXPECT_LT(ball.transform().position().y, -2.0f);
}

TEST_F(PhysicsLayers, AFastBodyIsNotSweptAgainstAnIgnoredLayer) {
  auto arena = testsupport::BuildArena(engine);
  physics.IgnoreLayerCollision(kA, arena.layer);
  eng::Object& grenade = engine.CreateObject("grenade");
  grenade.SetLayer(kA);
  grenade.transform().SetPosition({0, 1.5f, ArenaLayout::kNorthWallZ - 3});
  grenade.AddComponent<eng::SphereCollider>().SetRadius(0.1f);
  auto& body = grenade.AddComponent<eng::Rigidbody>();
  body.SetUseGravity(false);
  body.SetVelocity({0, 0, 80});
  // At 80 m/s a step covers 1.6 m, so ten steps make 16 m: from 3 m before the wall to about 13 m
  // beyond it.
  engine.RunFrames(10, 0.02f);
  EXPECT_GT(grenade.transform().position().z, ArenaLayout::kNorthWallZ + 5);
}

TEST_F(PhysicsLayers, QueriesFilterByTheirMaskOnly) {
  physics.IgnoreLayerCollision(kA, kB);
  Box("crate", {0, 0, 5}, false, kB);
  EXPECT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 10, 1 << kB));
}

}  // namespace
