// The straight rocket and the self-seeking rocket: what stops the one and
// where the other lands, their blasts and sounds, and what templates without
// their parts do.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>

#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "effects/auto_rpg.h"
#include "effects/boom_effect.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "tests/effects/blasts_fixture.h"

namespace blaststest {
namespace {

// A bare JSON member without outer braces, so it can be spliced into a larger template. Fly starts
// active and Blast inactive, which is the state a rocket has before its blast.
constexpr const char* kChildren = R"("children": [{"name": "Fly"}, {"name": "Blast", "active": false}])";
constexpr const char* kTrigger = R"({"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.2, 0.2, 0.2]}})";

// Joins the pieces into one inactive RPGEffect object. With collider false the trigger and its
// comma are left out, which gives the bCollider case below a rocket without that part.
std::string RocketTemplate(const std::string& fields, bool collider = true) {
  return std::string(R"({"name": "RPGEffect", "active": false, "components": [)") +
         (collider ? std::string(kTrigger) + "," : "") + R"({"type": "BoomEffect", "fields": {)" + fields + "}}], " +
         kChildren + "}";
}
constexpr const char* kRocketParts = R"("effectA": {"ref": "Fly"}, "effectB": {"ref": "Blast"})";
// With the 0.02 s step these tests run at, a speed of 25 moves the rocket 0.5 m a step, and a
// flyTime of 1 lets it cover about 25 m.
constexpr const char* kRocketSettings =
    R"("dic": 3, "speed": 25, "flyTime": 1, "boomShakeTime": 0.3, "boomShakeValue": 2, "audioName": "SFX_Rocket_pfb")";

class BlastsRocket : public BlastScene, public ::testing::Test {
 protected:
  // With the muzzle at the origin, the rocket's z position is also the distance it has flown.
  BlastsRocket() { weapon->SetPosition({0, 0, 0}); }
  // The settings count only on the first call of a test. Once the RPGEffect pool exists, later
  // calls spawn from it and ignore the argument.
  BoomEffect& Shoot(const std::string& settings = kRocketSettings) {
    if (!Pool("RPGEffect")) Template("RPGEffect", RocketTemplate(std::string(kRocketParts) + ", " + settings));
    return *Pool("RPGEffect")->Spawn(std::any(Args("RPG", 60)))->GetComponent<BoomEffect>();
  }
};

TEST_F(BlastsRocket, WhatItMeetsFirstStopsItWithABlastOrLetsItPass) {
  struct Case {
    const char* tag;
    bool stops;
  };
  // The first five tags must stop the rocket and the last two must let it through. One pooled
  // rocket serves the whole loop, so a pass after a stop also depends on the state being reset in
  // between.
  for (const Case& c : {Case{"T_Enemy", true}, Case{"T_Oil", true}, Case{"T_Collider", true},
                        Case{"T_ColliderMetal", true}, Case{"T_NPC", true}, Case{"T_Other", false},
                        Case{"Untagged", false}}) {
    SCOPED_TRACE(c.tag);
    shakes.clear();
    eng::Object& thing = Box("thing", {0, 0, 8}, kSceneLayer, c.tag);
    // The enemy stands 1 m to the side of the flight path and 1 m short of the box, so a hit on it
    // comes from the blast, and a rocket that flies on leaves it unhurt.
    NotingEnemy& enemy = Enemy({1, 0, 7}, 0.5f);
    BoomEffect& rocket = Shoot();
    // Twenty steps of 0.5 m make 10 m: past the box at 8 m, yet well short of the 25 m where the
    // flight would end by itself.
    Steps(20);
    EXPECT_EQ(!rocket.isFly, c.stops);
    EXPECT_EQ(!rocket.effectA->activeSelf(), c.stops);
    EXPECT_EQ(rocket.effectB->activeSelf(), c.stops);
    EXPECT_EQ(!rocket.bCollider->enabled(), c.stops);
    // This must be an ASSERT, because shakes[0] is read below when the rocket stops.
    ASSERT_EQ(shakes.size(), c.stops ? 1u : 0u);
    if (c.stops) {
      ExpectOneHit(enemy, 60);  // the blast reaches the enemy beside what it met
      EXPECT_EQ(shakes[0].duration, 0.3f);
      EXPECT_EQ(shakes[0].strength, 2.0f);
      EXPECT_LT(rocket.transform().position().z, 8);
      ASSERT_TRUE(rocket.m_Audio);
      EXPECT_TRUE(rocket.m_Audio->isPlaying());
    } else {
      EXPECT_TRUE(enemy.hits.empty());
    }
    // The rocket goes back before the next case, so the next Shoot can hand out the same copy with
    // its collider on and its blast hidden.
    GiveBack(rocket);
    EXPECT_FALSE(rocket.effectB->activeSelf()) << "a return hides the blast";
    engine.DestroyImmediate(thing);
    engine.DestroyImmediate(enemy.object());
  }
}

TEST_F(BlastsRocket, ARocketWhoseFlightEndsInTheOpenVanishesWithoutABlast) {
  BoomEffect& rocket = Shoot();
  // The template has no particle system, so one is added to the pooled copy after its first spawn.
  // The rocket is then returned and shot again, so that the second launch is the one that starts
  // the trail.
  eng::ParticleSystem& trail = rocket.object().AddComponent<eng::ParticleSystem>();
  rocket.ps = eng::Ref<eng::ParticleSystem>(&trail);
  GiveBack(rocket);
  Shoot();
  EXPECT_TRUE(trail.isPlaying());
  // Sixty steps are 1.2 s, just over the flyTime of 1 s.
  Steps(60);
  EXPECT_FALSE(rocket.isFly);
  EXPECT_FALSE(rocket.effectA->activeSelf());
  EXPECT_FALSE(rocket.effectB->activeSelf());
  EXPECT_FALSE(trail.isPlaying());
  EXPECT_TRUE(shakes.empty());
  // The tolerance accepts 24.9 to 26.1 m, so the flight may end on the step at 25 m or on one of
  // the next two.
  EXPECT_NEAR(rocket.transform().position().z, 25.5f, 0.6f);
}

TEST_F(BlastsRocket, ARocketWaitsWhilePlayHasNotStarted) {
  DataCenter::Instance().m_GameArgs.isStart = false;
  BoomEffect& rocket = Shoot();
  Steps(10);
  // Neither the position nor the flight time may advance while isStart is false, or the flight
  // would be shorter once play begins.
  EXPECT_EQ(rocket.transform().position(), (eng::Vector3{0, 0, 0}));
  EXPECT_EQ(rocket.time, 0);
  DataCenter::Instance().m_GameArgs.isStart = true;
  Steps(10);
  // Ten steps of 0.5 m give 5 m, counted from the moment play starts.
  EXPECT_NEAR(rocket.transform().position().z, 5, 1e-3f);
}

TEST_F(BlastsRocket, AMissingOrUnnamedBlastSoundIsReportedOnceAndTheRocketStillBlowsUp) {
  struct Case {
    const char* weapon;
    const char* audio;
  };
  // One wall serves both cases. At 8 m it lies within the 10 m that the 20 steps cover, so each
  // shot ends in a blast.
  Wall({0, 0, 8});
  for (const Case& c : {Case{"Missing", R"("audioName": "SFX_Nothing_pfb")"}, Case{"Unnamed", R"("audioName": "")"}}) {
    SCOPED_TRACE(c.weapon);
    shakes.clear();
    // The pool's name is the weapon's name plus "Effect", and Args below gets the weapon's name
    // alone. The two must agree for the shot to use this template.
    const std::string pool = std::string(c.weapon) + "Effect";
    Template(pool, RocketTemplate(std::string(kRocketParts) + R"(, "dic": 3, "speed": 25, "flyTime": 1, )" + c.audio));
    eng::LogCapture log;
    // Two shots share one log capture, so a report repeated for the second shot would raise the
    // error count to 2.
    for (int shot = 0; shot < 2; ++shot) {
      BoomEffect& rocket = *Pool(pool)->Spawn(std::any(Args(c.weapon)))->GetComponent<BoomEffect>();
      Steps(20);
      EXPECT_FALSE(rocket.m_Audio);
      GiveBack(rocket);
    }
    EXPECT_EQ(shakes.size(), 2u);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("audioName") || log.Contains("SFX_Nothing_pfb"));
  }
}

TEST_F(BlastsRocket, ATemplateWithoutItsPartsIsReportedOnceAndItsRocketsGoBackUnshot) {
  struct Case {
    const char* field;
    std::string json;
  };
  const std::string settings = kRocketSettings;
  // The first three templates each lack one part: a child reference or the collider. The last two
  // have their parts but a negative speed or flyTime, which must be refused in the same way.
  for (const Case& c : {Case{"effectA", RocketTemplate(R"("effectB": {"ref": "Blast"}, )" + settings)},
                        Case{"effectB", RocketTemplate(R"("effectA": {"ref": "Fly"}, )" + settings)},
                        Case{"bCollider", RocketTemplate(std::string(kRocketParts) + ", " + settings, false)},
                        Case{"speed", RocketTemplate(std::string(kRocketParts) + R"(, "speed": -1, "flyTime": 1)")},
                        Case{"flyTime", RocketTemplate(std::string(kRocketParts) + R"(, "speed": 5, "flyTime": -1)")}}) {
    SCOPED_TRACE(c.field);
    // Each case gets a pool of its own, so a report already made for one bad template cannot hide
    // the next one's.
    Template(std::string("Bad") + c.field + "Effect", c.json);
    ExpectRefusedOnce(std::string("Bad") + c.field, c.field);
  }
}

// The self-seeking rocket. The shooter stands at the origin facing +z with
// a launcher whose muzzle "A" is beside its head.
class BlastsAutoRPG : public BlastScene, public ::testing::Test {
 protected:
  BlastsAutoRPG() {
    role = &Shooter(*player, {0.5f, 1.5f, 0.3f});
    Template("AutoEffect", R"({"name": "AutoEffect", "active": false, "components": [{"type": "AutoRPG", "fields": {
        "effectA": {"ref": "Fly"}, "effectB": {"ref": "Blast"}, "boomShakeTime": 0.3, "boomShakeValue": 2}}], )" +
                               std::string(kChildren) + "}");
  }
  // Builds the chain role, launcher "RPG", muzzle "A" and makes the launcher the role's current
  // weapon. The muzzle argument is a world position, set after parenting, so the role must already
  // stand in its place.
  RoleBase& Shooter(eng::Transform& at, eng::Vector3 muzzle) {
    RoleBase& r = at.object().AddComponent<RoleBase>();
    eng::Object& launcher = engine.CreateObject("RPG");
    launcher.transform().SetParent(&at, false);
    eng::Object& a = engine.CreateObject("A");
    a.transform().SetParent(&launcher.transform(), false);
    a.transform().SetPosition(muzzle);
    r.currectWeapon = eng::Ref<WeaponBase>(&launcher.AddComponent<WeaponBase>());
    return r;
  }
  // Takes the arguments by value and sets the power to 70, so the caller's copy stays as it was
  // and the damage check below has a known number.
  AutoRPG& Fire(EffectArgs args) {
    args.power = 70;
    return *Pool("AutoEffect")->Spawn(std::any(args))->GetComponent<AutoRPG>();
  }
  AutoRPG& Fire() { return Fire(Args("Auto")); }
  // Runs until the blast, at most a second; the time it took.
  float UntilBlast() {
    const float start = eng::Time::time();
    // Waits for the count to grow instead of for a first entry, so it also works after earlier
    // shots. Without a blast it returns about 1, which fails a check for half a second.
    const std::size_t before = shakes.size();
    while (shakes.size() == before && eng::Time::time() < start + 1) Steps(1);
    return eng::Time::time() - start;
  }

  RoleBase* role = nullptr;
};

TEST_F(BlastsAutoRPG, WithoutATargetItLands15To22MetresAheadWithin3MetresAside) {
  struct Case {
    const char* what;
    bool isAngle;
    eng::Vector3 playerAngles;
    eng::Vector3 ahead;  // the shooter's forward, or the effect angle's
  };
  // A turn of 90 degrees about y faces +x and one of 270 faces -x. The effect angle is 270 in all
  // three cases, so the first two also show that it is ignored while isAngle is false.
  for (const Case& c : {Case{"the role's facing", false, {0, 0, 0}, {0, 0, 1}},
                        Case{"the role turned", false, {0, 90, 0}, {1, 0, 0}},
                        Case{"the effect angle", true, {0, 0, 0}, {-1, 0, 0}}}) {
    SCOPED_TRACE(c.what);
    player->SetEulerAngles(c.playerAngles);
    EffectArgs args = Args("Auto");
    args.effectAngle = {0, 270, 0};
    // The landing point is drawn at random, so several shots are checked against the bounds.
    for (int shot = 0; shot < 8; ++shot) {
      AutoRPG& rocket = Fire(args);
      // isAngle is set on the pooled copy, which is then returned and fired again, because the
      // landing point is chosen at launch. The reference stays good as the pool hands out the same
      // copy.
      rocket.isAngle = c.isAngle;
      GiveBack(rocket);
      Fire(args);
      const eng::Vector3 from = rocket.transform().position();
      EXPECT_LT(eng::Distance(from, rocket.weapon->transform().position()), 1e-4f) << "it leaves the muzzle";
      EXPECT_FALSE(rocket.targetEnemy);
      UntilBlast();
      const eng::Vector3 at = rocket.transform().position();
      EXPECT_NEAR(at.y, 0.3f, 1e-4f);
      const eng::Vector3 flat{at.x - from.x, 0, at.z - from.z};
      // The dot product gives the distance along the heading and the flat cross product the
      // distance beside it. For a heading of (1, 0, 0) they come to flat.x and the size of flat.z.
      const float along = flat.x * c.ahead.x + flat.z * c.ahead.z;
      const float aside = std::fabs(flat.x * c.ahead.z - flat.z * c.ahead.x);
      // The 3 m of scatter may also fall along the heading, so the accepted range is 12 to 25 m.
      EXPECT_GE(along, 15 - 3 - 1e-3f);
      EXPECT_LE(along, 22 + 3 + 1e-3f);
      EXPECT_LE(aside, 3 + 1e-3f);
      EXPECT_TRUE(rocket.effectB->activeSelf());
      EXPECT_FALSE(rocket.effectA->activeSelf());
      GiveBack(rocket);
    }
  }
}

TEST_F(BlastsAutoRPG, ItChoosesAnEnemyBetween8And25MetresInFrontAndLandsOnItHalfASecondAfterTheShot) {
  // Each decoy fails one condition: 6 m is under 8, 27 m is over 25, one is behind, and the dead
  // one stands about 17 m away in front. The enemy aside is about 12 m away and some 88 degrees
  // off the facing, so it is the one valid choice.
  NotingEnemy& tooNear = Enemy({0, 0, 6}, 0.5f);
  NotingEnemy& tooFar = Enemy({0, 0, 27}, 0.5f);
  NotingEnemy& behind = Enemy({0, 0, -12}, 0.5f);
  NotingEnemy& aside = Enemy({-12, 0, 0.5f}, 0.5f);  // less than 90 degrees from the facing
  NotingEnemy& dead = Enemy({12, 0, 12}, 0.5f, 0);
  for (int shot = 0; shot < 6; ++shot) {
    AutoRPG& rocket = Fire();
    ASSERT_TRUE(rocket.targetEnemy);
    EXPECT_EQ(rocket.targetEnemy.get(), &aside);
    // The tolerance allows for about two steps of 0.02 s around the half second.
    EXPECT_NEAR(UntilBlast(), 0.5f, 0.045f);
    const eng::Vector3 at = rocket.transform().position();
    EXPECT_NEAR(at.y, 0.3f, 1e-4f);
    // The landing point may be off the enemy by up to 1 m on each axis, which is still close
    // enough for the blast to hit it.
    EXPECT_LE(std::fabs(at.x - -12), 1 + 1e-3f);
    EXPECT_LE(std::fabs(at.z - 0.5f), 1 + 1e-3f);
    ASSERT_FALSE(shakes.empty());
    EXPECT_EQ(shakes.back().duration, 0.3f);
    GiveBack(rocket);
  }
  ASSERT_EQ(aside.hits.size(), 6u);
  EXPECT_EQ(aside.hits[0].damage, 70);
  for (NotingEnemy* e : {&tooNear, &tooFar, &behind, &dead}) EXPECT_TRUE(e->hits.empty());
}

TEST_F(BlastsAutoRPG, EachShotLeavesTheMuzzleOfTheRoleThatFiredIt) {
  eng::Transform& other = engine.CreateObject("other").transform();
  other.SetPosition({30, 0, 0});
  Shooter(other, {31, 1.5f, 0});
  AutoRPG& first = Fire();
  EXPECT_LT(eng::Distance(first.transform().position(), {0.5f, 1.5f, 0.3f}), 1e-4f);
  GiveBack(first);
  EffectArgs byOther = Args("Auto");
  byOther.playerTransform = eng::Ref<eng::Transform>(&other);
  AutoRPG& second = Fire(byOther);
  // Since both shots use the same copy, a muzzle remembered from the first shooter would show up
  // in the second shot's start position.
  ASSERT_EQ(&second, &first) << "one pooled copy";
  EXPECT_LT(eng::Distance(second.transform().position(), {31, 1.5f, 0}), 1e-4f);
  // The rocket's weapon is the muzzle object, so its parent is the launcher and the next one up is
  // the role that fired.
  EXPECT_EQ(second.weapon->transform().parent()->parent(), &other);
}

TEST_F(BlastsAutoRPG, AShooterWithoutAMuzzleIsReportedOnceAndFiresFromAboveItsHead) {
  // The role stays but has no launcher to take a muzzle from, so the shot starts 2 m above the
  // shooter's origin.
  role->currectWeapon = {};
  eng::LogCapture log;
  for (int shot = 0; shot < 2; ++shot) {
    AutoRPG& rocket = Fire();
    EXPECT_LT(eng::Distance(rocket.transform().position(), {0, 2, 0}), 1e-4f);
    UntilBlast();
    GiveBack(rocket);
  }
  EXPECT_EQ(shakes.size(), 2u);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
}

TEST_F(BlastsAutoRPG, ARocketGivenBackInFlightNeverLands) {
  AutoRPG& rocket = Fire();
  // Ten steps are 0.2 s, less than half of the flight. The 40 steps after the return would carry
  // it well past its landing time if it were still running.
  Steps(10);
  GiveBack(rocket);
  const eng::Vector3 at = rocket.transform().position();
  Steps(40);
  EXPECT_TRUE(shakes.empty());
  EXPECT_EQ(rocket.transform().position(), at);
  EXPECT_TRUE(rocket.effectA->activeSelf());
  EXPECT_FALSE(rocket.effectB->activeSelf());
}

TEST_F(BlastsAutoRPG, TheArcRunsFromStartToEndThroughThreeRaisedPointsWithinTheirBounds) {
  AutoRPG& rocket = Fire();
  const eng::Vector3 start{1, 2, 3};
  const eng::Vector3 end{11, 0.3f, -7};
  // Checks an offset from a midpoint: x and z may stray by side in either direction, while y must
  // lie between low and high. The small margin absorbs float rounding.
  auto within = [](eng::Vector3 offset, float side, float low, float high) {
    return std::fabs(offset.x) <= side + 1e-4f && std::fabs(offset.z) <= side + 1e-4f && offset.y >= low - 1e-4f &&
           offset.y <= high + 1e-4f;
  };
  for (int draw = 0; draw < 200; ++draw) {
    const std::array<eng::Vector3, 5> p = rocket.GetPoint(start, end);
    ASSERT_EQ(p[0], start);
    ASSERT_EQ(p[4], end);
    // The middle point is checked first because the other two are placed from it. Here the
    // midpoint of start and end is (6, 1.15, -2), so the height of p[2] must be between 2.65 and
    // 4.65.
    ASSERT_TRUE(within(p[2] - (start + end) * 0.5f, 1, 1.5f, 3.5f)) << draw;
    ASSERT_TRUE(within(p[1] - (p[0] + p[2]) * 0.5f, 2, 1.5f, 2.5f)) << draw;
    ASSERT_TRUE(within(p[3] - (p[2] + end) * 0.5f, 1.5f, 0.5f, 1.5f)) << draw;
  }
}

TEST_F(BlastsAutoRPG, ATemplateWithoutItsPartsIsReportedOnceAndItsRocketsGoBackUnshot) {
  for (const char* field : {"effectA", "effectB"}) {
    SCOPED_TRACE(field);
    // Supplies only the other reference, so the field named by the loop is the one the template
    // lacks.
    const std::string part = std::string(field) == "effectA" ? R"("effectB": {"ref": "Blast"})"
                                                             : R"("effectA": {"ref": "Fly"})";
    Template(std::string("Bad") + field + "Effect",
             R"({"name": "x", "active": false, "components": [{"type": "AutoRPG", "fields": {)" + part + "}}], " +
                 kChildren + "}");
    ExpectRefusedOnce(std::string("Bad") + field, field);
  }
}

}  // namespace
}  // namespace blaststest
