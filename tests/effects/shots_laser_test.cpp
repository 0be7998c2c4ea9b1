// Laser bolts: what stops one and what it does there, its return at the end
// of its flight, its pause while play has not started, and what a broken
// template does.
#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <string>

#include "app/data/data_center.h"
#include "effects/laser_effect.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "tests/effects/shots_fixture.h"

namespace {

using shotstest::NotingEnemy;

// Fires a laser bolt from a pool holding one copy, steps the engine in fixed frames and compares
// the bolt's state, the noted hits and the pool's contents with what the template's numbers
// predict. The bolt starts at the origin and flies along +z, so its z is the distance flown. At
// speed 20 a frame covers 0.4, and a flyTime of 1 ends a free flight at about 20. Cases in a loop
// share the one copy, so each must end with it back in the pool.
constexpr float kStep = 0.02f;

constexpr const char* kLaser = R"({"active": false,
  "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.2, 0.2, 0.2]}},
                 {"type": "LaserEffect", "fields": {"boxCollide": {"ref": ""}, "hitEffect": {"ref": "Hit"},
                                                    "speed": 20, "flyTime": 1}}],
  "children": [{"name": "Hit", "active": false}]})";

class ShotsLaser : public shotstest::ShotsScene, public ::testing::Test {
 protected:
  ShotsLaser() {
    weapon->SetPosition({0, 0, 0});
    player->SetEulerAngles({0, 30, 0});
    // Bolts hold still while this is false, so it has to be set before the first frame of a
    // flight.
    DataCenter::Instance().m_GameArgs.isStart = true;
    Template("LaserEffect", kLaser);
  }
  LaserEffect* Fire(float recycleTime = 2, int critRate = 0) {
    EffectArgs args = Args("Laser", 10, critRate);
    args.recycleTime = recycleTime;
    eng::Ref<eng::Object> bolt = Pool("LaserEffect")->Spawn(std::any(args));
    return bolt ? bolt->GetComponent<LaserEffect>() : nullptr;
  }
  // Rounds to the nearest whole frame, since a float quotient such as 0.6 / 0.02 may land just
  // under 30 and a plain cast would then lose a frame.
  void Fly(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kStep)), kStep); }
};

// Each case is sampled at 0.6, 1.9 and 2.1 s. The first is after contact, the second lies between
// the end of a free flight at 1 s and the recycle time of 2 s, and the third is past both, so the
// middle one tells a stopped bolt from one that flew on.
TEST_F(ShotsLaser, WhatStopsABoltAndWhatItDoesThere) {
  struct Case {
    const char* tag;
    bool stops;
  };
  for (const Case& c : {Case{"T_Enemy", true}, Case{"T_Oil", true}, Case{"T_Collider", true}, Case{"T_Metal", true},
                        Case{"T_ColliderMetal", false}, Case{"T_Other", false}}) {
    SCOPED_TRACE(c.tag);
    const bool isEnemy = std::string(c.tag) == "T_Enemy";
    const bool isOil = std::string(c.tag) == "T_Oil";
    eng::Object& target = Box("target", {0, 0, 10}, isEnemy || isOil ? shotstest::kEnemyLayer : shotstest::kSceneLayer,
                              c.tag);
    NotingEnemy* enemy = isEnemy ? &target.AddComponent<NotingEnemy>() : nullptr;
    if (enemy) enemy->currectHp = 100;
    OilBase* oil = isOil ? &target.AddComponent<OilBase>() : nullptr;
    if (oil) oil->radius = 0.01f;

    LaserEffect* bolt = Fire(2, 100);
    ASSERT_NE(bolt, nullptr);
    Fly(0.6f);  // the face at z = 9 is 0.45 s away
    EXPECT_EQ(bolt->isFly, !c.stops);
    EXPECT_EQ(bolt->boxCollide->enabled(), !c.stops);
    EXPECT_EQ(bolt->hitEffect->activeSelf(), c.stops);
    if (c.stops) {
      // The bolt's front is 0.1 ahead of its centre, so it meets the face at 9 when the centre is
      // at 8.9. It can overshoot by one frame's 0.4 at most, and the tolerance adds a little for
      // rounding.
      EXPECT_NEAR(bolt->transform().position().z, 8.9f, 0.41f);
      EXPECT_NEAR(bolt->hitEffect->transform().eulerAngles().y, 30, 1e-3);
    } else {
      EXPECT_GT(bolt->transform().position().z, 11);
    }
    if (enemy) {
      ASSERT_EQ(enemy->hits.size(), 1u);
      const shotstest::Hit& h = enemy->hits[0];
      EXPECT_EQ(h.damage, 10);
      EXPECT_EQ(h.wallop, 4);
      EXPECT_EQ(h.pos, &bolt->transform());
      EXPECT_EQ(h.shakeTime, 0);
      EXPECT_EQ(h.shakeValue, 0);
      EXPECT_TRUE(h.isCrit);
      EXPECT_EQ(h.attackType, 0);
    }
    if (oil) {
      // A false return means the barrel had already gone off, so trying to set it off again shows
      // what the bolt did.
      EXPECT_FALSE(oil->Boom()) << "the bolt set the barrel off";
    }
    // A stopped bolt waits for its recycle time; the return hides the hit.
    Fly(1.3f);
    EXPECT_EQ(bolt->object().activeSelf(), c.stops);
    Fly(0.2f);
    EXPECT_FALSE(bolt->object().activeSelf());
    EXPECT_FALSE(bolt->hitEffect->activeSelf());
    EXPECT_TRUE(Pool("LaserEffect")->Contains(eng::Ref<eng::Object>(&bolt->object())));
    engine.DestroyImmediate(target);
  }
}

TEST_F(ShotsLaser, ABoltThatHitsNothingReturnsAtTheEndOfItsFlightBeforeItsRecycleTime) {
  LaserEffect* bolt = Fire(5);
  ASSERT_NE(bolt, nullptr);
  Fly(0.98f);
  EXPECT_TRUE(bolt->object().activeSelf());
  EXPECT_NEAR(bolt->transform().position().z, 19.6f, 0.01f);
  Fly(0.04f);
  EXPECT_FALSE(bolt->object().activeSelf());
  EXPECT_FALSE(bolt->isFly);
  EXPECT_TRUE(Pool("LaserEffect")->Contains(eng::Ref<eng::Object>(&bolt->object())));
}

TEST_F(ShotsLaser, ABoltsFlightWaitsWhilePlayHasNotStarted) {
  LaserEffect* bolt = Fire(5);
  ASSERT_NE(bolt, nullptr);
  Fly(0.2f);
  DataCenter::Instance().m_GameArgs.isStart = false;
  const float z = bolt->transform().position().z;
  Fly(2);
  EXPECT_FLOAT_EQ(bolt->transform().position().z, z);
  EXPECT_TRUE(bolt->isFly);
  DataCenter::Instance().m_GameArgs.isStart = true;
  // Flight time is now 0.2 + 0.7 = 0.9 s, and the 0.12 s below brings it to 1.02 s. Even with the
  // pause counted that is about 3 s, short of the recycle time of 5 s, so the flight's end causes
  // the return.
  Fly(0.7f);
  EXPECT_TRUE(bolt->object().activeSelf()) << "the paused time did not count toward the flight";
  Fly(0.12f);
  EXPECT_FALSE(bolt->object().activeSelf());
}

TEST_F(ShotsLaser, ABrokenBoltTemplateIsLoggedOnceAndTheCopyGoesBackAtOnce) {
  LaserEffect& copy = *Pool("LaserEffect")->m_Objects[0]->GetComponent<LaserEffect>();
  const eng::Ref<eng::Collider> trigger = copy.boxCollide;
  struct Case {
    const char* what;
    const char* field;
    void (*spoil)(LaserEffect&);
  };
  // NaN compares false with every number, so a check written as flyTime < 0 would let it through;
  // that is why it has a case of its own.
  const Case cases[] = {
      {"speed 0", "speed", [](LaserEffect& l) { l.speed = 0; }},
      {"speed below 0", "speed", [](LaserEffect& l) { l.speed = -1; }},
      {"flyTime not a number", "flyTime", [](LaserEffect& l) { l.flyTime = std::numeric_limits<float>::quiet_NaN(); }},
      {"flyTime below 0", "flyTime", [](LaserEffect& l) { l.flyTime = -1; }},
      {"no trigger", "boxCollide", [](LaserEffect& l) { l.boxCollide = {}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Repairs what the previous case spoiled, so that a single field is wrong and the one logged
    // error can be tied to it.
    copy.speed = 20;
    copy.flyTime = 1;
    copy.boxCollide = trigger;
    c.spoil(copy);
    eng::LogCapture log;
    ASSERT_EQ(Fire(), &copy);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("LaserEffect", eng::LogLevel::Error));
    EXPECT_TRUE(log.Contains(c.field, eng::LogLevel::Error));
    EXPECT_FALSE(copy.object().activeSelf());
    EXPECT_TRUE(Pool("LaserEffect")->Contains(eng::Ref<eng::Object>(&copy.object())));
  }
}

}  // namespace
