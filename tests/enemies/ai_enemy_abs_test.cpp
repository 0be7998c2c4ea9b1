/*
 * Checks the decision loop enemies share, using a spy brain whose wentOn counter shows whether a
 * step got past the buffs. Each test spawns through the Hunt fixture, advances the engine in fixed
 * steps and reads the brain's public state.
 */
#include <gtest/gtest.h>

#include "tests/enemies/enemy_brain_fixture.h"

namespace braintest {
namespace {

TEST_F(Hunt, ASpawnIsLiveIdleWithoutTargetAndKeepsItsFirstConfiguration) {
  Brain& brain = Enemy({0, 0, 0});
  EXPECT_TRUE(brain.isStart);
  EXPECT_FALSE(brain.isDead);
  EXPECT_EQ(brain.GetCurrectType(), StateTypeEnum::EI);
  ASSERT_EQ(brain.stack().size(), 2u);
  EXPECT_FLOAT_EQ(brain.angleSpeed, 5);
  EXPECT_GE(brain.soundTime, 120);
  EXPECT_LT(brain.soundTime, 180);
  // A tenth of the row's move speed: 30 gives 3.
  EXPECT_FLOAT_EQ(brain.enemyNav->speed, 3);
  EXPECT_FLOAT_EQ(brain.enemyNav->stoppingDistance, 1);
  brain.Attacktime = 4;
  MonsterArgs other = row;
  other.AngleSpeed = 100;
  other.MoveSpeed = 50;
  // A repeated init keeps the stored row, so MoveSpeed stays 30 and not 50, yet the turning speed
  // is recomputed: 100 * 0.01 = 1.
  brain.InitController(other);
  EXPECT_EQ(brain.enemyInfo.MoveSpeed, 30);
  EXPECT_FLOAT_EQ(brain.angleSpeed, 1);  // from the row handed out
  EXPECT_FLOAT_EQ(brain.Attacktime, 4);  // the cool-down outlives a spawn
}

// Who decides: only a client copy stops after ticking its buffs, with its
// agent switched off; it never searches for the player nearby.
TEST_F(Hunt, OnlyTheDecidingPeerGoesOnPastTheBuffs) {
  struct Case {
    bool networked, host, goesOn;
  };
  for (const Case c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
    SCOPED_TRACE(testing::Message() << "networked " << c.networked << " host " << c.host);
    // Undoes the previous case's role, so each pair is created offline and the role changes only
    // after the buff is on.
    Network(false, false);
    fighttest::SpyRole& role = Player({10, 0, 0});
    Brain& brain = Enemy({0, 0, 0});
    brain.enemyBase->addBuff(BuffType::Dizzy);
    Network(c.networked, c.host);
    Steps(50);
    EXPECT_EQ(brain.wentOn > 0, c.goesOn);
    ASSERT_FALSE(brain.enemyBase->buffList.empty());
    // Fifty steps of 0.02 s make 1 s, on a client copy too.
    EXPECT_NEAR(brain.enemyBase->buffList[0]->age(), 1.0f, 0.05f);
    if (!c.goesOn) {
      EXPECT_FALSE(brain.enemyNav->enabled());
    }
    EXPECT_EQ(brain.roleTarget.get(), c.goesOn ? &role.object() : nullptr);
    eng::Destroy(brain.object());
    eng::Destroy(role.object());
    Steps(1);
  }
}

TEST_F(Hunt, ADeadEnemyLeavesTheLoopForGood) {
  Player({10, 0, 0});
  Brain& brain = Enemy({0, 0, 0});
  Steps(16);
  const int before = brain.wentOn;
  // Without a count above zero, the equality below would prove nothing.
  ASSERT_GT(before, 0);
  brain.isDead = true;
  Steps(3);
  EXPECT_EQ(brain.wentOn, before);
  // The test sets only isDead; the loop itself cleared isStart.
  EXPECT_FALSE(brain.isStart);
}

}  // namespace
}  // namespace braintest
