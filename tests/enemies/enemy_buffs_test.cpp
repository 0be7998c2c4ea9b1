// Buffs on an enemy: a BrokenTendon from every hit of attack type 8, renewed
// by a repeat and gone 3 s after the last; other types last their row's time.
#include <gtest/gtest.h>

#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

class EnemyBuffs : public EnemyFight {
 protected:
  // The controller ticks the buffs once per physics step.
  void Tick(EnemyBase& enemy, float seconds) {
    for (int step = 0; step < static_cast<int>(seconds / 0.02f + 0.5f); ++step) enemy.updateBuff(0.02f);
  }
};

TEST_F(EnemyBuffs, TrapHitsTakeTheTendonForThreeSecondsAfterTheLast) {
  EnemyBase& enemy = Spawn();
  EXPECT_FALSE(enemy.HasBuff(BuffType::BrokenTendon));
  enemy.DoDamage(10, 3, nullptr, 0, 0, false, 8);
  ASSERT_TRUE(enemy.HasBuff(BuffType::BrokenTendon));
  EXPECT_FLOAT_EQ(enemy.buffDic.at(BuffType::BrokenTendon)->duration(), 3);
  Tick(enemy, 1);
  enemy.DoDamage(10, 3, nullptr, 0, 0, false, 8);
  EXPECT_EQ(enemy.buffList.size(), 1u);
  Tick(enemy, 2.9f);
  EXPECT_TRUE(enemy.HasBuff(BuffType::BrokenTendon));
  Tick(enemy, 0.2f);
  EXPECT_FALSE(enemy.HasBuff(BuffType::BrokenTendon));
  EXPECT_TRUE(enemy.buffList.empty());
  // Other attack types leave the legs alone.
  enemy.DoDamage(10, 3, nullptr, 0, 0, false, 3);
  EXPECT_FALSE(enemy.HasBuff(BuffType::BrokenTendon));
}

TEST_F(EnemyBuffs, OtherTypesRunForTheirRowsTimeAndAreAskedForByType) {
  EnemyBase& enemy = Spawn();
  EXPECT_FALSE(enemy.HasBuff(BuffType::Dizzy));
  enemy.addBuff(BuffType::Dizzy);
  EXPECT_TRUE(enemy.HasBuff(BuffType::Dizzy));
  EXPECT_FALSE(enemy.HasBuff(BuffType::BrokenTendon));
  Tick(enemy, 9.9f);
  EXPECT_TRUE(enemy.HasBuff(BuffType::Dizzy));
  Tick(enemy, 0.2f);
  EXPECT_FALSE(enemy.HasBuff(BuffType::Dizzy));
}

TEST_F(EnemyBuffs, AReturnToThePoolEndsTheBuffsOfThatLife) {
  EnemyBase& enemy = Spawn();
  enemy.DoDamage(10, 3, nullptr, 0, 0, false, 8);
  enemy.OnUnSpawn();
  EXPECT_FALSE(enemy.HasBuff(BuffType::BrokenTendon));
  enemy.OnSpawn(enemy.monsterArgs);
  EXPECT_TRUE(enemy.buffList.empty());
}

}  // namespace
}  // namespace enemytest
