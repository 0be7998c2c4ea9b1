#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/enemies/enemy_brain_fixture.h"

namespace braintest {
namespace {

// The cone attack hurts the first player collider inside the cone, in the
// physics' order, with the attack's share of the row's power truncated.
TEST_F(Hunt, TheConeHurtsOnlyTheFirstPlayerInsideIt) {
  row.Power = 7;
  Brain& brain = Enemy({0, 0, 0});
  EnemySkillArgs skill;
  skill.skillPos = &brain.transform();
  skill.dic = 5;
  skill.angle = 60;
  skill.multiple = 2.5f;
  skill.hitEffectIndex = 3;
  skill.attactType = 4;
  brain.enemyskills = {skill};
  fighttest::SpyRole& beside = Player({4, 0, 1}, "beside");
  fighttest::SpyRole& ahead = Player({0, 0, 3}, "ahead");
  fighttest::SpyRole& behind = Player({0.5f, 0, 4}, "behind");
  Steps(1);
  brain.Attack(0);
  EXPECT_TRUE(ahead.hits.empty());  // no target, no attack
  brain.roleTarget = &ahead.object();
  brain.Attack(0);
  EXPECT_TRUE(beside.hits.empty());
  EXPECT_TRUE(behind.hits.empty());
  ASSERT_EQ(ahead.hits.size(), 1u);
  EXPECT_EQ(ahead.hits[0].damage, 17);
  EXPECT_EQ(ahead.hits[0].enemyName, "30001");
  EXPECT_EQ(ahead.hits[0].hitEffect, 3);
  EXPECT_EQ(ahead.hits[0].attackType, 4);
  eng::LogCapture log;
  brain.Attack(1);  // a clip naming an attack the template lacks
  EXPECT_EQ(ahead.hits.size(), 1u);
}

TEST_F(Hunt, AnAttackRestartsTheCoolDown) {
  row.AttackTypeNumber = 2;
  Brain& brain = Enemy({0, 0, 0});
  brain.Attacktime = 5;
  brain.StartAttack();
  EXPECT_EQ(brain.GetCurrectType(), StateTypeEnum::EA);
  EXPECT_FLOAT_EQ(brain.Attacktime, 0);
}

}  // namespace
}  // namespace braintest
