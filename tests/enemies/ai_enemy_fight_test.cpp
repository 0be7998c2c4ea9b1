#include <gtest/gtest.h>

#include <cmath>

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

// The cone opens from the enemy's body, as the facing test that starts the
// swing measures: a player pressed against the enemy, ahead of it or as far
// off its facing as an attack may start, is hurt even though it stands
// below and nearly level with the skill point the reach is measured from.
TEST_F(Hunt, TheConeOpensFromTheBodyNotFromTheSkillPoint) {
  row.Power = 10;
  Brain& brain = Enemy({0, 0, 0});
  eng::Object& point = engine.CreateObject("SkillPos");
  point.transform().SetParent(&brain.transform(), false);
  point.transform().SetLocalPosition({0, 0.5f, 0.4f});  // as the templates place it
  EnemySkillArgs skill;
  skill.skillPos = &point.transform();
  skill.dic = 2.6f;
  skill.angle = 90;
  skill.multiple = 1;
  brain.enemyskills = {skill};
  struct Case {
    const char* where;
    eng::Vector3 at;
    bool hurt;
  };
  const float off = 39 * 0.017453292f;
  for (const Case c : {Case{"pressed against it ahead", {0, 0, 0.8f}, true},
                       Case{"pressed against it 39 degrees off", {0.8f * std::sin(off), 0, 0.8f * std::cos(off)}, true},
                       Case{"further ahead", {0, 0, 1.5f}, true},
                       Case{"50 degrees off", {1.5f * std::sin(off * 50 / 39), 0, 1.5f * std::cos(off * 50 / 39)}, false},
                       Case{"behind it", {0, 0, -0.8f}, false},
                       Case{"ahead beyond the reach", {0, 0, 4.5f}, false}}) {
    SCOPED_TRACE(c.where);
    fighttest::SpyRole& player = Player(c.at);
    brain.roleTarget = &player.object();
    brain.Attack(0);
    EXPECT_EQ(player.hits.size(), c.hurt ? 1u : 0u);
    eng::Destroy(player.object());
    Steps(1);
  }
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
