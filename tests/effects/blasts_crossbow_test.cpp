// The explosive crossbow bolt: what stops it, where it sticks, when its
// fuse blows it up (its enemy's death or disappearance included), and what
// a template without its parts does.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "effects/boom_crossbow.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "tests/effects/blasts_fixture.h"

namespace blaststest {
namespace {

// Fires pooled bolts at targets in a stepped scene and judges them by the camera shakes and hits
// the scene notes. The prefab text is joined here from fragments, so a test can leave out a field
// or the collider. A shot writes the template once, spawns from its pool and steps until isBoom;
// the tests then move, kill or remove the target and run out the fuse. Pool and scene last for a
// whole test, so a round that sticks a bolt gives it back and destroys its targets before the
// next.
std::string BoltTemplate(const std::string& fields, bool collider = true) {
  return std::string(R"({"name": "BowEffect", "active": false, "components": [)") +
         (collider ? R"({"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.2, 0.2, 0.2]}},)" : "") +
         R"({"type": "BoomCrossbow", "fields": {)" + fields + R"(}}],
    "children": [{"name": "Fly"}, {"name": "Blast", "active": false}, {"name": "Stuck", "active": false}]})";
}

constexpr const char* kParts = R"("effectA": {"ref": "Fly"}, "effectB": {"ref": "Blast"}, "effectA2": {"ref": "Stuck"})";
// With steps of 0.02 s the bolt moves 25 * 0.02 = 0.5 m a step and can cover 25 m in its 1 s, and
// the 0.5 s fuse is 25 steps. The step counts in the tests rest on these values.
constexpr const char* kSettings =
    R"("dic": 3, "speed": 25, "flyTime": 1, "reclyBoomTime": 0.5, "boomShakeTime": 0.2, "boomShakeValue": 1.5)";

class BlastsCrossbow : public BlastScene, public ::testing::Test {
 protected:
  BlastsCrossbow() { weapon->SetPosition({0, 0, 0}); }

  BoomCrossbow& Shoot() {
    // Written only while no pool exists, so later shots of a test draw on the same pool and can
    // get a returned bolt again.
    if (!Pool("BowEffect")) Template("BowEffect", BoltTemplate(std::string(kParts) + ", " + kSettings));
    eng::Ref<eng::Object> bolt = Pool("BowEffect")->Spawn(std::any(Args("Bow", 40)));
    return *bolt->GetComponent<BoomCrossbow>();
  }
  // Steps until the bolt sticks, at most a second.
  void UntilStuck(BoomCrossbow& bolt) {
    for (int i = 0; i < 50 && !bolt.isBoom; ++i) Steps(1);
    ASSERT_TRUE(bolt.isBoom);
  }
};

TEST_F(BlastsCrossbow, ABoltInAnEnemyRidesOnItsAimingPointAndBlowsUpThereWhenTheFuseRunsOut) {
  NotingEnemy& enemy = Enemy({0, 0, 10});
  eng::Object& aim = engine.CreateObject("aim");
  aim.transform().SetParent(&enemy.transform(), false);
  aim.transform().SetLocalPosition({0, 1, 0});
  enemy.hitPos = &aim.transform();
  BoomCrossbow& bolt = Shoot();
  UntilStuck(bolt);
  EXPECT_FALSE(bolt.effectA->activeSelf());
  EXPECT_TRUE(bolt.effectA2->activeSelf());
  EXPECT_FALSE(bolt.bCollider->enabled());
  EXPECT_TRUE(enemy.hits.empty()) << "sticking hurts nobody";
  const float stuckAt = eng::Time::time();

  enemy.transform().SetPosition({3, 0, 10});
  Steps(1);
  EXPECT_LT(eng::Distance(bolt.effectA2->transform().position(), {3, 1, 10}), 1e-3f);
  EXPECT_NEAR(bolt.effectA2->transform().eulerAngles().y, 180, 1e-2f);
  while (shakes.empty() && eng::Time::time() < stuckAt + 2) Steps(1);
  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_NEAR(shakes[0].when - stuckAt, 0.5f, 0.03f);
  EXPECT_EQ(shakes[0].duration, 0.2f);
  EXPECT_EQ(shakes[0].strength, 1.5f);
  // The blast starts from the enemy's own position, at y = 0, and not from the aiming point 1 m up
  // where the stuck part sat.
  EXPECT_LT(eng::Distance(bolt.effectB->transform().position(), {3, 0, 10}), 1e-3f);
  EXPECT_TRUE(bolt.effectB->activeSelf());
  EXPECT_FALSE(bolt.effectA2->activeSelf());
  // The stuck part must be back under the bolt with no offset, or the next use of this pooled copy
  // would start with it out of place.
  EXPECT_EQ(bolt.effectA2->transform().parent(), &bolt.transform());
  EXPECT_EQ(bolt.effectA2->transform().localPosition(), (eng::Vector3{0, 0, 0}));
  ExpectOneHit(enemy, 40);
  Steps(50);
  EXPECT_EQ(shakes.size(), 1u) << "once";
}

TEST_F(BlastsCrossbow, AnEnemyThatDiesOrIsGoneBlowsTheBoltUpInTheNextStepOnce) {
  enum class End { Dies, DiesAsTheFuseEnds, Destroyed };
  for (End end : {End::Dies, End::DiesAsTheFuseEnds, End::Destroyed}) {
    SCOPED_TRACE(static_cast<int>(end));
    shakes.clear();
    NotingEnemy& enemy = Enemy({0, 0, 10});
    NotingEnemy& bystander = Enemy({2, 0, 11}, 0.5f);
    BoomCrossbow& bolt = Shoot();
    UntilStuck(bolt);
    // Moved before it ends, so a blast at x = 1 shows that the bolt kept track of the enemy. The
    // bystander is then about 1.4 m away, close enough to be hit.
    enemy.transform().SetPosition({1, 0, 10});
    Steps(1);
    // Stops where one more step would pass the fuse, so the death and the fuse's end fall in the
    // same step and must still make one blast.
    if (end == End::DiesAsTheFuseEnds) {
      while (bolt.time2 + kStep <= bolt.reclyBoomTime) Steps(1);
    }
    if (end == End::Destroyed) {
      // Gone at the end of the frame that destroyed it.
      engine.Destroy(enemy.object());
      engine.FlushDestroyed();
    } else {
      enemy.currectHp = 0;
    }
    Steps(1);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_FALSE(bolt.isBoom);
    EXPECT_LT(eng::Distance(bolt.effectB->transform().position(), {1, 0, 10}), 1e-3f);
    ASSERT_TRUE(bolt.effectA2) << "the stuck bolt is not lost with its enemy";
    EXPECT_EQ(bolt.effectA2->transform().parent(), &bolt.transform());
    EXPECT_EQ(bystander.hits.size(), 1u);
    Steps(30);
    EXPECT_EQ(shakes.size(), 1u);
    EXPECT_EQ(bystander.hits.size(), 1u);
    PoolBase::Instance().SubUnSpawn("BowEffect", eng::Ref<eng::Object>(&bolt.object()));
    engine.DestroyImmediate(bystander.object());
    // The destroyed enemy's reference is dangling by now, so only the other two rounds may use it.
    if (end != End::Destroyed) engine.DestroyImmediate(enemy.object());
  }
}

TEST_F(BlastsCrossbow, ABoltInAWallOrABarrelShowsItsStuckPartAtTheTipAndBlowsUpAfterTheFuse) {
  for (const char* tag : {"T_Collider", "T_ColliderMetal", "T_Oil"}) {
    SCOPED_TRACE(tag);
    shakes.clear();
    eng::Object& wall = Box("target", {0, 0, 10}, kSceneLayer, tag);
    BoomCrossbow& bolt = Shoot();
    UntilStuck(bolt);
    EXPECT_EQ(bolt.effectA2->transform().localPosition(), (eng::Vector3{0, 2, 0.7f}));
    const eng::Vector3 at = bolt.transform().position();
    // 24 steps are 0.48 s, just short of the 0.5 s fuse; three more make 0.54 s and pass it.
    Steps(24);
    EXPECT_TRUE(shakes.empty());
    Steps(3);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_LT(eng::Distance(bolt.effectB->transform().position(), at), 1e-3f);
    PoolBase::Instance().SubUnSpawn("BowEffect", eng::Ref<eng::Object>(&bolt.object()));
    engine.DestroyImmediate(wall);
  }
}

TEST_F(BlastsCrossbow, NPCsAndUntaggedThingsDoNotStopABoltAndAFlightThatEndsInTheOpenNeverBlowsUp) {
  Box("npc", {0, 0, 5}, kSceneLayer, "T_NPC");
  Box("crate", {0, 0, 8}, kSceneLayer, "T_Other");
  BoomCrossbow& bolt = Shoot();
  // 1.2 s, enough to pass both boxes in its path and use up the 1 s of flight.
  Steps(60);
  EXPECT_FALSE(bolt.isFly);
  EXPECT_FALSE(bolt.isBoom);
  EXPECT_FALSE(bolt.effectA->activeSelf());
  EXPECT_FALSE(bolt.bCollider->enabled());
  // 1 s of flight and the step that ended it, at 25 m/s.
  EXPECT_NEAR(bolt.transform().position().z, 25.5f, 0.6f);
  EXPECT_TRUE(shakes.empty());
}

TEST_F(BlastsCrossbow, AReturnedBoltComesBackWholeAndFliesAgain) {
  Enemy({0, 0, 10});
  BoomCrossbow& bolt = Shoot();
  UntilStuck(bolt);
  Steps(30);
  ASSERT_EQ(shakes.size(), 1u);
  eng::Object& holder = engine.CreateObject("holder");
  bolt.transform().SetParent(&holder.transform());
  Steps(80);  // the recycle time
  ASSERT_FALSE(bolt.object().activeSelf());
  EXPECT_EQ(bolt.transform().parent(), nullptr);
  EXPECT_EQ(bolt.effectB->transform().localPosition(), (eng::Vector3{0, 0, 0}));
  EXPECT_EQ(bolt.effectA2->transform().parent(), &bolt.transform());

  // No step runs after this spawn, so the checks see the bolt as the spawn left it, before it can
  // reach the enemy still standing ahead.
  BoomCrossbow& again = Shoot();
  EXPECT_EQ(&again, &bolt);
  EXPECT_TRUE(again.isFly);
  EXPECT_TRUE(again.effectA->activeSelf());
  EXPECT_FALSE(again.effectB->activeSelf());
  EXPECT_FALSE(again.effectA2->activeSelf());
  EXPECT_FALSE(again.eb);
}

TEST_F(BlastsCrossbow, TheStickingSoundPlaysWhileSoundIsOn) {
  // On comes before off, so the second round, with the same pooled bolt, also needs the first
  // round's two-second clip to have stopped.
  for (int option : {1, 0}) {
    SCOPED_TRACE(option);
    DataCenter::Instance().m_UserArgs.OptionSound = option;
    eng::Object& wall = Wall({0, 0, 10});
    BoomCrossbow& bolt = Shoot();
    ASSERT_TRUE(bolt.w_Audio);
    UntilStuck(bolt);
    EXPECT_EQ(bolt.w_Audio->isPlaying(), option != 0);
    PoolBase::Instance().SubUnSpawn("BowEffect", eng::Ref<eng::Object>(&bolt.object()));
    engine.DestroyImmediate(wall);
  }
}

TEST_F(BlastsCrossbow, ATemplateWithoutItsPartsIsReportedOnceAndItsBoltsGoBackUnshot) {
  struct Case {
    const char* field;
    std::string json;
  };
  // A std::string, because a literal and a const char* cannot be joined with +.
  const std::string settings = kSettings;
  for (const Case& c :
       {Case{"effectA", BoltTemplate(R"("effectB": {"ref": "Blast"}, "effectA2": {"ref": "Stuck"}, )" + settings)},
        Case{"effectB", BoltTemplate(R"("effectA": {"ref": "Fly"}, "effectA2": {"ref": "Stuck"}, )" + settings)},
        Case{"effectA2", BoltTemplate(R"("effectA": {"ref": "Fly"}, "effectB": {"ref": "Blast"}, )" + settings)},
        Case{"bCollider", BoltTemplate(std::string(kParts) + ", " + settings, false)},
        Case{"speed", BoltTemplate(std::string(kParts) + R"(, "speed": 0, "flyTime": 1)")},
        Case{"flyTime", BoltTemplate(std::string(kParts) + R"(, "speed": 5, "flyTime": -0.5)")}}) {
    SCOPED_TRACE(c.field);
    // A name of its own gives each case its own pool, so the one allowed error is counted per
    // template.
    Template(std::string("Bad") + c.field + "Effect", c.json);
    ExpectRefusedOnce(std::string("Bad") + c.field, c.field);
  }
}

}  // namespace
}  // namespace blaststest
