/*
 * Enemies are killed, expired, pushed and hurt here, and their state, body and announcements are
 * checked afterwards. Doomed makes an enemy at the origin and hooks a counter to its Dead event,
 * so a test can tell how often the removal was announced. Where the body may be destroyed, the
 * test holds it through an eng::Ref, which turns false then, instead of reading it through the
 * brain. Time passes only in Steps and RunSeconds, so each check belongs to the moment the calls
 * before it have reached.
 */
#include <gtest/gtest.h>

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/enemies/enemy_brain_fixture.h"

namespace braintest {
namespace {

class Death : public Hunt {
 protected:
  Brain& Doomed() {
    Brain& brain = Enemy({0, 0, 0});
    brain.enemyBase->Dead.Add([this](MonsterArgs, eng::Ref<eng::Object>) { ++removed; });
    return brain;
  }
  // Shared by all enemies Doomed makes within one test, so a loop over cases has to reset it.
  int removed = 0;
};

// The spawner hears of the death at the first step after it; the body lies
// 2 s, sinks to -1.5 m over 2 s, then goes back to its pool, or is
// destroyed once its kind has reached its last day outside the film.
TEST_F(Death, TheBodyLiesSinksAndGoes) {
  struct Case {
    GameMode mode;
    int day, endDay;
    bool destroyed;
  };
  for (const Case c : {Case{GameMode::Survival, 3, 4, false}, Case{GameMode::Survival, 4, 4, true},
                       Case{GameMode::Film, 9, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "day " << c.day << " end " << c.endDay);
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    DataCenter::Instance().m_GameArgs.GameDay = c.day;
    row.EndDay = c.endDay + 5;  // no expiry while it hunts
    removed = 0;
    Brain& brain = Doomed();
    // The last day under test goes in after the enemy is made: day 4 of 4 destroys the body, day 3
    // of 4 keeps it, and the film keeps it even on day 9.
    brain.enemyInfo.EndDay = c.endDay;
    eng::Ref<eng::Object> body(&brain.object());
    brain.Dead();
    EXPECT_EQ(brain.GetCurrectType(), StateTypeEnum::ED);
    EXPECT_FALSE(brain.myCharCtrl->enabled());
    EXPECT_FALSE(brain.enemyNav->enabled());
    Steps(1);
    EXPECT_FALSE(brain.isStart);
    EXPECT_EQ(removed, 1);
    // One step and 1.9 s still fall within the 2 s of lying. A further 1.0 s ends about 0.9 s into
    // the sinking, near -0.68 m at an even pace, and the last 1.2 s passes the end at 4 s.
    RunSeconds(1.9f);
    EXPECT_NEAR(brain.transform().position().y, 0, 0.01f);
    RunSeconds(1.0f);
    const float y = brain.transform().position().y;
    EXPECT_LT(y, -0.1f);
    EXPECT_GT(y, -1.4f);
    RunSeconds(1.2f);
    EXPECT_EQ(!body, c.destroyed);
    // A pooled body still exists, so it must be destroyed here before the next case.
    if (body) {
      EXPECT_NEAR(body->transform().position().y, -1.5f, 0.01f);
      eng::Destroy(*body);
    }
    Steps(1);
    EXPECT_EQ(removed, 1);
  }
}

TEST_F(Death, AnExpiredKindLeavesOnceAndTakesNoTarget) {
  int told = 0;
  KvEventCenter::Instance().AddListener(ev::net_enemy_RefreshSelf, [&told](int) { ++told; });
  Network(true, true);
  DataCenter::Instance().m_GameArgs.GameDay = 5;
  row.EndDay = 3;
  Player({5, 0, 0});
  Brain& brain = Doomed();
  eng::Ref<eng::Object> body(&brain.object());
  // The player 5 m away is there to be found, so the refusal comes from day 5 being past the last
  // day 3. The second call proves that a repeat announces nothing more.
  EXPECT_FALSE(brain.FindPlayer(nullptr));
  EXPECT_FALSE(brain.FindPlayer(nullptr));
  EXPECT_FALSE(brain.roleTarget);
  EXPECT_FALSE(brain.isStart);
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(told, 1);
  Steps(1);
  EXPECT_FALSE(body);
}

TEST_F(Death, AClientRemovesTheExpiredCopyWithoutTellingAnyone) {
  int told = 0;
  KvEventCenter::Instance().AddListener(ev::net_enemy_RefreshSelf, [&told](int) { ++told; });
  Network(true, false);
  Brain& brain = Doomed();
  eng::Ref<eng::Object> body(&brain.object());
  brain.NetRefreshSelf();
  EXPECT_EQ(removed, 1);
  Steps(1);
  EXPECT_FALSE(body);
  EXPECT_EQ(told, 0);
}

TEST_F(Death, AKnockBackPushesForAMomentAndIgnoresASecondOne) {
  Brain& brain = Enemy({0, 0, 0});
  eng::Object& gun = engine.CreateObject("gun");
  // From behind the enemy the push goes towards +z.
  gun.transform().SetPosition({0, 0, -1});
  brain.Repel(gun.transform(), 2);
  EXPECT_TRUE(brain.isRepel);
  EXPECT_FLOAT_EQ(brain.repelSpeed, 6);
  gun.transform().SetPosition({1, 0, 0});
  // Neither the new side nor the larger 9 may alter the push under way.
  brain.Repel(gun.transform(), 9);
  EXPECT_FLOAT_EQ(brain.repelSpeed, 6);
  Steps(3);
  EXPECT_GT(brain.transform().position().z, 0.1f);
  RunSeconds(0.2f);
  EXPECT_FALSE(brain.isRepel);
  const float z = brain.transform().position().z;
  Steps(5);
  EXPECT_NEAR(brain.transform().position().z, z, 1e-4f);
}

TEST_F(Death, AKnockBackIntoDeathLeavesTheColliderOff) {
  Brain& brain = Enemy({0, 0, 0});
  eng::Object& gun = engine.CreateObject("gun");
  gun.transform().SetPosition({0, 0, -1});
  brain.Repel(gun.transform(), 2);
  // Dying in mid-push delays switching the collider off, which Dead otherwise does at once.
  brain.Dead();
  Steps(2);
  EXPECT_TRUE(brain.myCharCtrl->enabled());  // the push needs its body
  RunSeconds(0.2f);
  EXPECT_FALSE(brain.myCharCtrl->enabled());
}

TEST_F(Death, AHurtPlaysOneOfTheRowsVariants) {
  struct Case {
    int variants;
  };
  // Zero or negative variant counts must still set Hurt.
  for (const Case c : {Case{0}, Case{1}, Case{-2}}) {
    row.RepelTypeNumber = c.variants;
    Brain& brain = Enemy({0, 0, 0});
    brain.Hit();
    EXPECT_TRUE(brain.myAnim->GetBool("Hurt"));
    eng::Destroy(brain.object());
    Steps(1);
  }
}

}  // namespace
}  // namespace braintest
