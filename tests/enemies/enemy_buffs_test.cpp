// Buffs on an enemy: a BrokenTendon from every hit of attack type 8, renewed
// by a repeat and gone 3 s after the last; other types last their row's time.
#include <gtest/gtest.h>

#include "effects/effect_mgr.h"
#include "engine/base/log.h"
#include "tests/enemies/enemy_fixture.h"

namespace enemytest {
namespace {

class EnemyBuffs : public EnemyFight {
 protected:
  EnemyBuffs() {
    assets.Write("Effect/Common/Tendon.prefab", R"({"components": []})");
    EffectMgr::Instance().Init();
    EffectMgr::Instance().commonEftCfgDic["Tendon"] = CommonEffect{"Tendon", "Effect\\Common\\", "", 30};
    BuffData& row = DataCenter::Instance().buffDataDic[BuffType::BrokenTendon];
    row.StartEffectId = "Tendon";
    // Not configured: each play writes one line, which counts the plays.
    row.StartAudioId = "SFX_Tendon";
    DataCenter::Instance().m_UserArgs.OptionSound = 1;
  }
  // The controller ticks the buffs once per physics step.
  void Tick(EnemyBase& enemy, float seconds) {
    for (int step = 0; step < static_cast<int>(seconds / 0.02f + 0.5f); ++step) enemy.updateBuff(0.02f);
  }
};

TEST_F(EnemyBuffs, TrapHitsTakeTheTendonForThreeSecondsAfterTheLast) {
  eng::LogCapture log;
  EnemyBase& enemy = Spawn();
  EXPECT_FALSE(enemy.HasBuff(BuffType::BrokenTendon));
  enemy.DoDamage(10, 3, nullptr, 0, 0, false, 8);
  ASSERT_TRUE(enemy.HasBuff(BuffType::BrokenTendon));
  EXPECT_FLOAT_EQ(enemy.buffDic.at(BuffType::BrokenTendon)->duration(), 3);
  ASSERT_TRUE(enemy.buffPreDic.contains(BuffType::BrokenTendon));
  const eng::Ref<eng::Object> shown = enemy.buffPreDic.at(BuffType::BrokenTendon)->EftGo;
  Tick(enemy, 1);
  enemy.DoDamage(10, 3, nullptr, 0, 0, false, 8);
  EXPECT_EQ(enemy.buffList.size(), 1u);
  EXPECT_EQ(enemy.buffPreDic.at(BuffType::BrokenTendon)->EftGo.get(), shown.get());
  EXPECT_EQ(log.Count("Audio not config SFX_Tendon"), 2u);
  Tick(enemy, 2.9f);
  EXPECT_TRUE(enemy.HasBuff(BuffType::BrokenTendon));
  Tick(enemy, 0.2f);
  EXPECT_FALSE(enemy.HasBuff(BuffType::BrokenTendon));
  EXPECT_TRUE(enemy.buffList.empty());
  EXPECT_TRUE(enemy.buffPreDic.empty());
  EXPECT_FALSE(shown->activeSelf());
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
