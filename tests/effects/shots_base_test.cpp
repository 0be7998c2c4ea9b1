// What every weapon effect shares: the area damage split by the colliders
// it meets, the enemy searches around a point and in a forward cone, the
// critical roll and the recycle timer of a spawn.
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <vector>

#include "effects/effect_base.h"
#include "engine/core/math.h"
#include "tests/effects/shots_fixture.h"

namespace {

using shotstest::NotingEnemy;

class ShotsBase : public shotstest::ShotsScene, public ::testing::Test {
 protected:
  ShotsBase() {
    eng::Object& o = engine.CreateObject("effect");
    effect = &o.AddComponent<EffectBase>();
    effect->effectArgs = Args();
  }

  EffectBase* effect = nullptr;
};

TEST_F(ShotsBase, AreaDamageSplitsThePowerByTheNumberOfCollidersMet) {
  struct Case {
    int colliders;
    int power;
    int each;
  };
  for (const Case& c : {Case{1, 10, 10}, Case{3, 10, 10}, Case{4, 10, 7}, Case{5, 10, 7}, Case{6, 10, 5},
                        Case{10, 10, 5}, Case{11, 10, 2}, Case{14, 10, 2}, Case{4, 1, 0}, Case{6, 15, 7},
                        Case{11, 9, 1}}) {
    SCOPED_TRACE(testing::Message() << c.colliders << " colliders, power " << c.power);
    std::vector<NotingEnemy*> enemies;
    for (int i = 0; i < c.colliders; ++i) enemies.push_back(&Enemy({0.3f * static_cast<float>(i), 0, 0}, 0.2f));
    effect->effectArgs.power = c.power;
    effect->DoDamage(effect->transform(), 5);
    for (NotingEnemy* e : enemies) {
      ASSERT_EQ(e->hits.size(), 1u);
      EXPECT_EQ(e->hits[0].damage, c.each);
      engine.DestroyImmediate(e->object());
    }
  }
}

TEST_F(ShotsBase, AreaDamageHitsWithTheWallopFromTheEffectWithoutShakeAndRollsEachCriticalApart) {
  NotingEnemy& a = Enemy({1, 0, 0}, 0.5f);
  NotingEnemy& b = Enemy({-1, 0, 0}, 0.5f);
  effect->transform().SetPosition({0, 0, 0});
  for (int critRate : {0, 100}) {
    effect->effectArgs.critRate = critRate;
    effect->DoDamage(effect->transform(), 3);
  }
  for (const NotingEnemy* e : {&a, &b}) {
    ASSERT_EQ(e->hits.size(), 2u);
    for (const shotstest::Hit& h : e->hits) {
      EXPECT_EQ(h.wallop, 4);
      EXPECT_EQ(h.pos, &effect->transform());
      EXPECT_EQ(h.shakeTime, 0);
      EXPECT_EQ(h.shakeValue, 0);
      EXPECT_EQ(h.attackType, 0);
    }
    EXPECT_FALSE(e->hits[0].isCrit);
    EXPECT_TRUE(e->hits[1].isCrit);
  }
  // A rate of 50 is decided per enemy: over many blasts both sides turn up
  // and the two enemies do not always agree.
  effect->effectArgs.critRate = 50;
  int disagreements = 0;
  for (int i = 0; i < 40; ++i) {
    a.hits.clear();
    b.hits.clear();
    effect->DoDamage(effect->transform(), 3);
    disagreements += a.hits[0].isCrit != b.hits[0].isCrit;
  }
  EXPECT_GT(disagreements, 0);
  EXPECT_LT(disagreements, 40);
}

TEST_F(ShotsBase, EveryColliderInReachCountsTowardTheSplitAndBarrelsGoOffInTheSamePass) {
  NotingEnemy& e = Enemy({1, 0, 0}, 0.5f);
  // A second collider of the same enemy (its head) counts and is hit too.
  eng::Object& head = Box("head", {1, 1, 0}, shotstest::kEnemyLayer, "T_Enemy", 0.5f);
  head.transform().SetParent(&e.transform());
  OilBase& oil = Barrel({-1, 0, 0}, 0.5f);
  Box("prop", {0, -1, 0}, shotstest::kEnemyLayer, "T_Other", 0.5f);
  Box("floor", {0, 0, 1}, shotstest::kSceneLayer, "T_Collider", 0.5f);  // not on the enemy layer
  effect->DoDamage(effect->transform(), 3);
  // Four enemy-layer colliders: 70 % of 10 for each enemy hit.
  ASSERT_EQ(e.hits.size(), 2u);
  EXPECT_EQ(e.hits[0].damage, 7);
  EXPECT_EQ(e.hits[1].damage, 7);
  EXPECT_FALSE(oil.Boom()) << "the barrel went off already";
}

TEST_F(ShotsBase, NothingInReachMeansNothingHappens) {
  NotingEnemy& far = Enemy({10, 0, 0}, 0.5f);
  effect->DoDamage(effect->transform(), 3);
  EXPECT_TRUE(far.hits.empty());
}

TEST_F(ShotsBase, TheForwardSearchKeepsLivingEnemiesStrictlyInsideTheConeInQueryOrder) {
  player->SetPosition({0, 0, 0});
  auto at = [](float degrees, float distance) {
    const float r = degrees * 3.14159265f / 180;
    return eng::Vector3{std::sin(r) * distance, 0, std::cos(r) * distance};
  };
  // Made far before near: the result follows the query, not the distance.
  NotingEnemy& farAhead = Enemy(at(0, 8), 0.2f);
  NotingEnemy& at59 = Enemy(at(59, 5), 0.2f);
  NotingEnemy& at61 = Enemy(at(61, 5), 0.2f);
  NotingEnemy& behind = Enemy(at(180, 5), 0.2f);
  Enemy(at(10, 5), 0.2f, 0);  // dead
  Enemy(at(0, 15), 0.2f);     // out of reach
  // A barrel that happens to carry an enemy component is still a barrel.
  Barrel(at(-5, 4), 0.2f).object().AddComponent<NotingEnemy>().currectHp = 100;
  // An enemy's second collider does not list it twice.
  eng::Object& head = Box("head", at(0, 8) + eng::Vector3{0, 0.5f, 0}, shotstest::kEnemyLayer, "T_Enemy", 0.2f);
  head.transform().SetParent(&farAhead.transform());

  EXPECT_EQ(effect->FindEnemyToForward(*player, 60, 10), (std::vector<EnemyBase*>{&farAhead, &at59}));
  EXPECT_EQ(effect->FindEnemys(*player, 10), (std::vector<EnemyBase*>{&farAhead, &at59, &at61, &behind}));
  EXPECT_EQ(effect->FindEnemys(*player, 20).size(), 5u);
  // Turning the player turns the cone.
  player->SetEulerAngles({0, 90, 0});
  EXPECT_EQ(effect->FindEnemyToForward(*player, 60, 10), (std::vector<EnemyBase*>{&at59, &at61}));
}

TEST_F(ShotsBase, TheCriticalRollIsCriticalWhenTheRateReachesADrawFromOneToAHundred) {
  struct Case {
    int rate;
    int least;
    int most;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{-5, 0, 0}, Case{100, 1000, 1000}, Case{150, 1000, 1000},
                        Case{1, 1, 40}, Case{50, 400, 600}}) {
    SCOPED_TRACE(c.rate);
    int crits = 0;
    for (int i = 0; i < 1000; ++i) crits += effect->Rate(c.rate);
    EXPECT_GE(crits, c.least);
    EXPECT_LE(crits, c.most);
  }
}

TEST_F(ShotsBase, AnEffectGivenBackEarlyIsNotGivenBackAgainByItsOldTimer) {
  Template("AKEffect", R"({"active": false, "components": [{"type": "EffectBase"}]})");
  EffectArgs args = Args();
  args.recycleTime = 0.5f;
  eng::Ref<eng::Object> shot = Pool("AKEffect")->Spawn(std::any(args));
  engine.RunFrames(10, 0.02f);  // 0.2 s
  Pool("AKEffect")->Unspawn(shot);
  ASSERT_EQ(Pool("AKEffect")->Spawn(std::any(args)), shot);
  engine.RunFrames(20, 0.02f);  // 0.6 s: past the first spawn's time
  EXPECT_TRUE(shot->activeSelf());
  engine.RunFrames(6, 0.02f);  // 0.72 s: past the second spawn's
  EXPECT_FALSE(shot->activeSelf());
  EXPECT_TRUE(Pool("AKEffect")->Contains(shot));
}

}  // namespace
