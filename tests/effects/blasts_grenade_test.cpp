// The thrown grenade: when it lands and explodes, how its body arcs, how its
// blast splits the power among the colliders around it, that overlapping
// throws each explode, and what a template without its parts does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "effects/grenade.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "tests/effects/blasts_fixture.h"

namespace blaststest {
namespace {

// Makes grenades from a JSON template, throws them at set targets and reads the result from the
// scene's camera shakes, hits and log. The constructor writes a full template, which some tests
// replace before they call Make. Throws enter through StartBoom on the first grenade; one that
// comes while it is busy passes along the chain of second() copies. ThrowAndWait stops at the
// first new shake, so the checks after it see the scene as the blast left it.
constexpr const char* kBody = R"({"name": "Body", "components": [
    {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.1}}]})";
constexpr const char* kBlast = R"({"name": "Blast", "active": false})";

std::string GrenadeTemplate(const std::string& fields, const std::string& children) {
  return R"({"name": "Grenade", "components": [{"type": "Grenade", "fields": {)" + fields + R"(}}], "children": [)" +
         children + "]}";
}

class BlastsGrenade : public BlastScene, public ::testing::Test {
 protected:
  BlastsGrenade() {
    Write(GrenadeTemplate(R"("effectA": {"ref": "Body"}, "effectB": {"ref": "Blast"}, "dic": 5)",
                          std::string(kBody) + "," + kBlast));
    thrower = &engine.CreateObject("thrower");
  }
  void Write(const std::string& json) { assets.Write("Effect/Prop/Grenade.prefab", json); }
  Grenade* Make() { return Grenade::Make("Effect\\Prop\\Grenade"); }

  // Throws at `target`, then runs until the blast's shake or `seconds`.
  void ThrowAndWait(Grenade& g, eng::Vector3 target, int power, float seconds = 2) {
    // Counted rather than cleared, so earlier shakes do not end the wait. Running out of time is
    // silent, and the caller must check shakes itself.
    const std::size_t before = shakes.size();
    g.StartBoom(eng::Ref<eng::Object>(thrower), target, power);
    for (float t = 0; t < seconds && shakes.size() == before; t += kStep) Steps(1);
  }

  eng::Object* thrower = nullptr;
};

TEST_F(BlastsGrenade, ItExplodesOnTheGroundAtTheTargetAfterTheWaitAndAFlightOf0_04SecondsAMetre) {
  struct Case {
    const char* what;
    eng::Vector3 target;
    float blastAt;
  };
  // The times are 0.15 s of waiting plus 0.04 s a metre: 0.15 + 10 * 0.04 = 0.55, 0.15 + 0 = 0.15
  // and 0.15 + 25 * 0.04 = 1.15. The allowed 0.045 s is a little over two steps.
  for (const Case& c : {Case{"10 m away", {0, 0, 10}, 0.55f}, Case{"at the thrower's feet", {0, 0, 0}, 0.15f},
                        Case{"25 m away", {0, 0, -25}, 1.15f}}) {
    SCOPED_TRACE(c.what);
    shakes.clear();
    Grenade* g = Make();
    ASSERT_NE(g, nullptr);
    const float start = eng::Time::time();
    ThrowAndWait(*g, c.target, 100);
    ASSERT_EQ(shakes.size(), 1u);
    // The landing's next frame explodes it.
    EXPECT_NEAR(shakes[0].when - start, c.blastAt, 0.045f);
    EXPECT_EQ(shakes[0].duration, 0.1f);
    EXPECT_EQ(shakes[0].strength, 3.0f);
    EXPECT_LT(eng::Distance(shakes[0].at, c.target), 1e-3f);
    EXPECT_FALSE(g->effectA->activeSelf());
    EXPECT_TRUE(g->effectB->activeSelf());
    EXPECT_LT(eng::Distance(g->effectB->transform().position(), c.target), 1e-3f);
    EXPECT_FALSE(g->spc->enabled());
    EXPECT_FALSE(g->rig->useGravity());
    engine.Destroy(g->object());
  }
}

TEST_F(BlastsGrenade, TheBodyRisesToHeight3InTheFirst40PercentOfTheFlightWithoutFallingByPhysics) {
  Grenade* g = Make();
  ASSERT_NE(g, nullptr);
  // Gravity does not move a kinematic body, so useGravity may be on in flight while the tween sets
  // the height.
  EXPECT_TRUE(g->rig->isKinematic());
  g->StartBoom(eng::Ref<eng::Object>(thrower), {0, 0, 10}, 100);
  float flightStart = -1, peak = 0, peakAt = 0;
  while (shakes.empty() && eng::Time::time() < 2) {
    Steps(1);
    // The body stays hidden through the wait, so the first frame that shows it marks the start of
    // the flight.
    if (!g->effectA->activeSelf()) continue;
    if (flightStart < 0) {
      flightStart = eng::Time::time();
      EXPECT_TRUE(g->rig->useGravity());
      EXPECT_TRUE(g->spc->enabled());
    }
    const float y = g->effectA->transform().position().y;
    // Strictly greater keeps the first frame at the top, the end of the rise: 10 m take 0.4 s, and
    // 40 percent of that is 0.16 s.
    if (y > peak) {
      peak = y;
      peakAt = eng::Time::time();
    }
  }
  ASSERT_GE(flightStart, 0);
  EXPECT_NEAR(peak, 3, 0.01f);
  // A tween's first frame writes its start: the flight began a frame earlier.
  EXPECT_NEAR(peakAt - (flightStart - kStep), 0.16f, 0.025f);
}

TEST_F(BlastsGrenade, TheBlastSplitsThePowerByTheCollidersInReachAndHitsOnlyTheFirstTen) {
  struct Case {
    int enemies;
    int power;
    int each;
  };
  // Each enemy hit takes the same share, set by the number of colliders: all of the power for 1
  // and 3, 80 percent for 4 to 6, half for 7 and 12. Fractions are cut off: 5 * 0.8 gives 4, but 1
  // * 0.8 and 1 * 0.5 give 0, which still arrives as a hit.
  for (const Case& c : {Case{1, 200, 200}, Case{3, 200, 200}, Case{4, 200, 160}, Case{5, 5, 4}, Case{6, 200, 160},
                        Case{7, 200, 100}, Case{12, 200, 100}, Case{3, 1, 1}, Case{4, 1, 0}, Case{7, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.enemies) + " enemies, power " + std::to_string(c.power));
    std::vector<NotingEnemy*> enemies;
    for (int i = 0; i < c.enemies; ++i) enemies.push_back(&Enemy({i * 0.3f - 1.5f, 0, 10}, 0.2f));
    // If this one were counted, the round of 3 would be split as 4 and give 160 in place of 200.
    Enemy({0, 0, 16}, 0.2f);  // out of reach
    Grenade* g = Make();
    ThrowAndWait(*g, {0, 0, 10}, c.power);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      SCOPED_TRACE("enemy " + std::to_string(i));
      if (i >= 10) {
        EXPECT_TRUE(enemies[i]->hits.empty()) << "past the tenth";
        continue;
      }
      ASSERT_EQ(enemies[i]->hits.size(), 1u);
      const shotstest::Hit& hit = enemies[i]->hits[0];
      EXPECT_EQ(hit.damage, c.each);
      EXPECT_EQ(hit.wallop, 5);
      EXPECT_EQ(hit.pos, &g->transform());
      EXPECT_EQ(hit.shakeTime, 0);
      EXPECT_FALSE(hit.isCrit);
      EXPECT_EQ(hit.attackType, 0);
    }
    // Removed at once, because leftovers would raise the collider count of the next round.
    for (NotingEnemy* e : enemies) engine.DestroyImmediate(e->object());
    engine.DestroyImmediate(g->object());
  }
}

TEST_F(BlastsGrenade, ABarrelInReachIsSetOffAndCountsTowardTheSplit) {
  std::vector<NotingEnemy*> enemies;
  for (int i = 0; i < 3; ++i) enemies.push_back(&Enemy({i * 0.5f, 0, 10}, 0.2f));
  // With the three enemies the barrel makes four colliders, so each share is 200 * 0.8 = 160;
  // three alone would give 200.
  OilBase& barrel = Barrel({-1, 0, 10}, 0.2f);
  Grenade* g = Make();
  ThrowAndWait(*g, {0, 0, 10}, 200);
  for (NotingEnemy* e : enemies) {
    ExpectOneHit(*e, 160);
  }
  EXPECT_FALSE(barrel.Boom()) << "it went off already";
}

TEST_F(BlastsGrenade, AThrowDuringAnotherFlightRunsOnASecondCopyAndBothExplode) {
  Grenade* g = Make();
  NotingEnemy& near = Enemy({0, 0, 10}, 0.2f);
  NotingEnemy& far = Enemy({20, 0, 0}, 0.2f);
  g->StartBoom(eng::Ref<eng::Object>(thrower), {0, 0, 10}, 100);
  // 0.3 s is past the 0.15 s wait and short of the blast at 0.55 s, so the grenade is in the air.
  Steps(15);
  ASSERT_TRUE(g->inFlight());
  g->StartBoom(eng::Ref<eng::Object>(thrower), {20, 0, 0}, 50);
  Grenade* second = g->second();
  ASSERT_NE(second, nullptr);
  Steps(100);
  ASSERT_EQ(shakes.size(), 2u);
  ExpectOneHit(near, 100);
  // The ASSERT inside ExpectOneHit only leaves that helper; this macro ends the test too, before
  // the next line reads hits[0] of an empty list.
  ASSERT_NO_FATAL_FAILURE(ExpectOneHit(far, 50));
  EXPECT_EQ(far.hits[0].pos, &second->transform());

  // Later throws reuse the two: the idle first takes the next throw.
  g->StartBoom(eng::Ref<eng::Object>(thrower), {0, 0, 10}, 100);
  // 0.1 s is still inside the wait: a throw counts as running before its flight starts, so the
  // next must go to the second copy.
  Steps(5);
  g->StartBoom(eng::Ref<eng::Object>(thrower), {20, 0, 0}, 50);
  Steps(100);
  EXPECT_EQ(g->second(), second);
  EXPECT_EQ(second->second(), nullptr);
  EXPECT_EQ(near.hits.size(), 2u);
  EXPECT_EQ(far.hits.size(), 2u);
}

TEST_F(BlastsGrenade, AFloodOfOverlappingThrowsMakesNoMoreThanFourGrenades) {
  Grenade* g = Make();
  for (int i = 0; i < 6; ++i) g->StartBoom(eng::Ref<eng::Object>(thrower), {0, 0, 10}, 100);
  int grenades = 0;
  for (Grenade* copy = g; copy; copy = copy->second()) ++grenades;
  EXPECT_EQ(grenades, 4);
  Steps(60);
  // The last copy took the last three throws, each cutting the one before.
  EXPECT_EQ(shakes.size(), 4u);
}

TEST_F(BlastsGrenade, AGrenadeHiddenInFlightExplodesNothingAndTakesTheNextThrowItself) {
  Grenade* g = Make();
  g->StartBoom(eng::Ref<eng::Object>(thrower), {0, 0, 10}, 100);
  // 0.24 s cuts the flight in mid-air. The hidden grenade must then not count as busy, or the next
  // throw would make a second copy.
  Steps(12);
  g->object().SetActive(false);
  Steps(60);
  EXPECT_TRUE(shakes.empty());
  ThrowAndWait(*g, {0, 0, 10}, 100);
  EXPECT_EQ(shakes.size(), 1u);
  EXPECT_EQ(g->second(), nullptr);
}

TEST_F(BlastsGrenade, AGrenadeMadeHiddenWakesAtItsFirstThrow) {
  Write(R"({"name": "Grenade", "active": false,
    "components": [{"type": "Grenade", "fields": {"effectA": {"ref": "Body"}, "effectB": {"ref": "Blast"}, "dic": 5}}],
    "children": [)" + std::string(kBody) + "," + kBlast + "]}");
  NotingEnemy& enemy = Enemy({0, 0, 10}, 0.2f);
  Grenade* g = Make();
  ASSERT_NE(g, nullptr);
  ThrowAndWait(*g, {0, 0, 10}, 100);
  EXPECT_EQ(shakes.size(), 1u);
  EXPECT_EQ(enemy.hits.size(), 1u);
}

TEST_F(BlastsGrenade, TheBlastSoundPlaysAtTheExplosionWhileSoundIsOn) {
  for (int option : {1, 2, 0}) {
    SCOPED_TRACE("sound option " + std::to_string(option));
    DataCenter::Instance().m_UserArgs.OptionSound = option;
    Grenade* g = Make();
    ASSERT_TRUE(g->boomSound);
    ThrowAndWait(*g, {0, 0, 10}, 100);
    EXPECT_EQ(g->boomSound->isPlaying(), option != 0);
    if (option != 0) {
      EXPECT_LT(eng::Distance(g->boomSound->transform().position(), {0, 0, 10}), 1e-3f);
    }
    engine.Destroy(g->object());
  }
}

TEST_F(BlastsGrenade, AGrenadeWithoutItsSoundStillExplodes) {
  // Replaced before Make, since the error is expected there, ahead of any throw.
  MuteSound("SFX_Weapon_Grenade_Boom_pfb");
  eng::LogCapture log;
  Grenade* g = Make();
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("SFX_Weapon_Grenade_Boom_pfb"));
  ThrowAndWait(*g, {0, 0, 10}, 100);
  EXPECT_EQ(shakes.size(), 1u);
}

TEST_F(BlastsGrenade, ATemplateWithoutItsPartsIsReportedOnceAndThrowsNothing) {
  struct Case {
    const char* part;
    std::string json;
  };
  const std::string body = std::string(kBody) + "," + kBlast;
  for (const Case& c :
       {Case{"effectA", GrenadeTemplate(R"("effectB": {"ref": "Blast"}, "dic": 5)", body)},
        Case{"Rigidbody", GrenadeTemplate(R"("effectA": {"ref": "Body"}, "effectB": {"ref": "Blast"})",
                                          R"({"name": "Body", "components": [{"type": "SphereCollider"}]},)" +
                                              std::string(kBlast))},
        Case{"SphereCollider", GrenadeTemplate(R"("effectA": {"ref": "Body"}, "effectB": {"ref": "Blast"})",
                                               R"({"name": "Body", "components": [{"type": "Rigidbody"}]},)" +
                                                   std::string(kBlast))},
        Case{"effectB", GrenadeTemplate(R"("effectA": {"ref": "Body"}, "dic": 5)", body)}}) {
    SCOPED_TRACE(c.part);
    Write(c.json);
    // Each round rewrites the same path, so without this Make could build from the template of the
    // round before.
    engine.Module<eng::Resources>().ClearCache();
    shakes.clear();
    eng::LogCapture log;
    Grenade* g = Make();
    ASSERT_NE(g, nullptr);
    // With no blast to stop it, each call runs its full 2 s; the second shows that another throw
    // adds no second error.
    ThrowAndWait(*g, {0, 0, 10}, 100);
    ThrowAndWait(*g, {0, 0, 10}, 100);
    EXPECT_TRUE(shakes.empty());
    ASSERT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    const std::string line = log.Entries()[0].message;
    EXPECT_NE(line.find("Grenade"), std::string::npos) << line;
    EXPECT_NE(line.find(c.part), std::string::npos) << line;
    engine.DestroyImmediate(g->object());
  }
}

TEST_F(BlastsGrenade, AMissingTemplateMakesNoGrenade) {
  eng::LogCapture log;
  // A missing template gives null, while one that lacks parts still makes a grenade, as the test
  // above asserts.
  EXPECT_EQ(Grenade::Make("Effect\\Prop\\Nothing"), nullptr);
  EXPECT_TRUE(log.Contains("Effect\\Prop\\Nothing", eng::LogLevel::Error));
}

}  // namespace
}  // namespace blaststest
