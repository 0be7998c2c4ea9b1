// The player role's debuffs: how long they last by the perk's level, what a
// repeat does, what the drug and death clear, and the world's events.
#include <string>

#include "effects/effect_mgr.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "tests/actors/role_fight_fixture.h"
#include "tests/support/asset_folder.h"

namespace {

using roledamagetest::RoleFight;

// Checks how a role's debuffs start, tick, repeat and end, and how the world's events change its
// health, timers and glow. addBuff starts a debuff, updateBuff advances the running ones by a
// given time, and a debuff that has ended or been killed leaves during such an update. Tests pass
// time through updateBuff directly and read what the HUD was told from the spy's tips, messages
// and thefts. The first group runs a single check over a table of debuff, perk level and expected
// seconds. The configuration tables and the purse are singletons, which tests fill or trim before
// adding a debuff.
struct DurationCase {
  BuffType type;
  int level;
  float seconds;
};

class RoleBuffDuration : public RoleFight, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(RoleBuffDuration, ThePerkShortensEveryDebuffButBrokenTendonAndStealMoney) {
  const DurationCase c = GetParam();
  RecorderCenter::Instance().AddGold(1000);
  RoleBase& role = MakeRole();
  // Levels build on each other: a case at level 3 calls all three steps in order, not just the
  // last.
  if (c.level >= 1) role.LV1();
  if (c.level >= 2) role.LV2();
  if (c.level >= 3) role.LV3();
  role.addBuff(c.type);
  ASSERT_TRUE(role.HasBuff(c.type));
  EXPECT_FLOAT_EQ(role.buffDic.at(c.type)->duration(), c.seconds);
}

// The perk's cut differs by debuff: at level 1 SubSpeed falls from 10 s to a quarter, 2.5, but
// GrowBlind only to half, 5. BrokenTendon keeps its 1.5 s and StealMoney its 10 s even at level 3.
INSTANTIATE_TEST_SUITE_P(
    Levels, RoleBuffDuration,
    ::testing::Values(DurationCase{BuffType::SubSpeed, 0, 10}, DurationCase{BuffType::SubSpeed, 1, 2.5f},
                      DurationCase{BuffType::SubSpeed, 2, 2}, DurationCase{BuffType::SubSpeed, 3, 1.5f},
                      DurationCase{BuffType::GrowBlind, 0, 10}, DurationCase{BuffType::GrowBlind, 1, 5},
                      DurationCase{BuffType::Dizzy, 2, 4}, DurationCase{BuffType::Poisoning, 3, 3},
                      DurationCase{BuffType::BrokenTendon, 0, 1.5f}, DurationCase{BuffType::BrokenTendon, 3, 1.5f},
                      DurationCase{BuffType::StealMoney, 3, 10}));

class RoleBuffs : public RoleFight {
 protected:
  RoleBuffs() {
    assets.Write("Effect/Common/Poison.prefab", R"({"components": []})");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    EffectMgr::Instance().Init();
    // The key must match the StartEffectId set below. Folder and name together lead to the prefab
    // written above, although the folder is given with backslashes.
    EffectMgr::Instance().commonEftCfgDic["Poison"] = CommonEffect{"Poison", "Effect\\Common\\", "", 30};
    DataCenter::Instance().buffDataDic[BuffType::Poisoning].StartEffectId = "Poison";
  }

  // Advances in small steps, as in play, instead of one long jump. Adding 0.5 before the cast
  // rounds to the nearest count, so a quotient just under 450 for 9 s does not lose a step.
  static void Tick(RoleBase& role, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) role.updateBuff(0.02f);
  }

  testsupport::AssetFolder assets;
};

TEST_F(RoleBuffs, ARepeatedPoisonRestartsTicksOnceMoreAndShowsOneEffect) {
  RoleBase& role = MakeRole();
  role.poisoningName = "Zombie01";
  role.addBuff(BuffType::Poisoning);
  EXPECT_EQ(role.currectHP, 96);
  ASSERT_TRUE(role.buffPreDic.contains(BuffType::Poisoning));
  const eng::Object* shown = role.buffPreDic.at(BuffType::Poisoning)->EftGo.get();
  // The first 4 points went at once with addBuff. Nine seconds then take nine more hits: 96 - 9 *
  // 4 = 60.
  Tick(role, 9.0f);
  EXPECT_EQ(role.currectHP, 60);  // one tick a second
  // The repeat hits at once, 60 to 56, and starts the time again within the same buff: the list
  // keeps one entry and the effect object stays the same.
  role.addBuff(BuffType::Poisoning);
  EXPECT_EQ(role.currectHP, 56);
  EXPECT_EQ(role.buffList.size(), 1u);
  EXPECT_EQ(role.buffPreDic.at(BuffType::Poisoning)->EftGo.get(), shown);
  Tick(role, 9.0f);
  // This is 18 s after the first poisoning. It lasts no more than 10 s, as the end of the test
  // shows, so only the restart can have kept it going.
  EXPECT_TRUE(role.HasBuff(BuffType::Poisoning));
  EXPECT_EQ(role.currectHP, 20);
  Tick(role, 1.0f);
  EXPECT_FALSE(role.HasBuff(BuffType::Poisoning));
  EXPECT_TRUE(role.buffList.empty());
  EXPECT_TRUE(role.rmBuffList.empty());
  EXPECT_FALSE(role.buffPreDic.contains(BuffType::Poisoning));
  // The effect object is switched off, not destroyed, which is why the plain pointer taken at the
  // start can still be read.
  EXPECT_FALSE(shown->activeSelf());
  // Tip 3 comes with each poisoning, the repeat included, and tip 4 when it ends.
  EXPECT_EQ(spy.buffTips, (std::vector<int>{3, 3, 4}));
  EXPECT_EQ(spy.messages, (std::vector<std::string>{"Poisoning", "Poisoning"}));
}

TEST_F(RoleBuffs, ClosingAllBuffsLeavesStealMoneyAndBrokenTendonRunning) {
  RecorderCenter::Instance().AddGold(100000);
  RoleBase& role = MakeRole();
  for (BuffType type : {BuffType::SubSpeed, BuffType::GrowBlind, BuffType::Dizzy, BuffType::Poisoning,
                        BuffType::StealMoney, BuffType::BrokenTendon}) {
    role.addBuff(type);
  }
  // Forgets the tips sent while the six debuffs were starting, so that the list below holds only
  // those that follow the closing.
  spy.buffTips.clear();
  role.CloseAllBuff();
  EXPECT_EQ(role.buffList.size(), 6u);  // killed buffs go at the next tick
  role.updateBuff(0.02f);
  EXPECT_TRUE(role.HasBuff(BuffType::StealMoney));
  EXPECT_TRUE(role.HasBuff(BuffType::BrokenTendon));
  EXPECT_EQ(role.buffList.size(), 2u);
  EXPECT_EQ(spy.buffTips, (std::vector<int>{0, 10, 8, 6, 4}));
}

TEST_F(RoleBuffs, ATeamMatesCopyRunsTheDebuffWithoutTheHud) {
  RoleBase& mine = MakeRole("C10001");
  RoleBase& mate = MakeRole("C10002");
  // The second role passed here is the team mate's. Its debuff runs like any other, but the local
  // player's HUD must hear nothing of it.
  MakeNetwork(true, mine, mate);
  mate.addBuff(BuffType::Dizzy);
  EXPECT_TRUE(mate.HasBuff(BuffType::Dizzy));
  EXPECT_TRUE(spy.buffTips.empty());
  EXPECT_TRUE(spy.messages.empty());
}

TEST_F(RoleBuffs, AThiefMayReportMoreThanThePurseHeld) {
  RecorderCenter::Instance().AddGold(100);
  // A fixed seed makes the theft the same in every run; the checks still accept the whole range
  // from 10 to 499.
  KvRandomUtil::Instance().SetSeed(3);
  RoleBase& role = MakeRole();
  role.addBuff(BuffType::StealMoney);
  ASSERT_EQ(spy.stolen.size(), 1u);
  EXPECT_GE(spy.stolen[0], 10);
  EXPECT_LE(spy.stolen[0], 499);
  // The purse stops at zero while the report keeps the full amount: a theft of 300 would leave 0
  // of the 100, and one of 40 would leave 60.
  EXPECT_EQ(RecorderCenter::Instance().GetGold(), std::max(0, 100 - spy.stolen[0]));
}

TEST_F(RoleBuffs, ABuffTypeWithoutARowIsLoggedAndEndsAtTheNextTick) {
  // Removed after the fixture has filled the tables, so addBuff finds no row for this type.
  DataCenter::Instance().buffDataDic.erase(BuffType::Dizzy);
  eng::LogCapture log;
  RoleBase& role = MakeRole();
  role.addBuff(BuffType::Dizzy);
  EXPECT_EQ(log.Count("No buff"), 1u);
  role.updateBuff(0.02f);
  EXPECT_FALSE(role.HasBuff(BuffType::Dizzy));
}

TEST_F(RoleBuffs, TheLightningTakesNinetyFivePercentAndCannotBeDodged) {
  RoleBase& role = MakeRole("C10001", 150, 100);
  role.eh_GodKillYou();
  // 95 percent of 150 is 142.5; the loss is cut to 142, which leaves 8.
  EXPECT_EQ(role.currectHP, 8);
  // Invincibility does stop the lightning: the second strike leaves the 8 points as they were.
  role.isInvincible = true;
  role.eh_GodKillYou();
  EXPECT_EQ(role.currectHP, 8);
}

TEST_F(RoleBuffs, SunriseAndNightfallSetTheTimersAndTheNightEffects) {
  RoleBase& role = MakeRole();
  role.walkVitTime = 0.6f;
  role.eh_MoonComing();  // no feature row: timers stay
  EXPECT_FLOAT_EQ(role.walkVitTime, 0.6f);
  role.featureData.Name = "C10001";
  // The sun and moon values all differ, so a timer filled from the wrong one would show.
  role.featureData.SunWalkVitTime = 0.5f;
  role.featureData.SunIdleHpTime = 1.2f;
  role.featureData.MoonWalkVitTime = 0.9f;
  role.featureData.MoonIdleHpTime = 2.4f;
  eng::Object& glow = engine.CreateObject("Glow");
  eng::Object& eyes = engine.CreateObject("Eyes");
  role.effect = &glow;
  role.eyeEffect = &eyes;
  role.eh_MoonComing();
  EXPECT_FLOAT_EQ(role.walkVitTime, 0.9f);
  EXPECT_FLOAT_EQ(role.idleHpTime, 2.4f);
  EXPECT_TRUE(glow.activeSelf() && eyes.activeSelf());
  role.eh_SunComing();
  EXPECT_FLOAT_EQ(role.walkVitTime, 0.5f);
  EXPECT_FLOAT_EQ(role.idleHpTime, 1.2f);
  EXPECT_FALSE(glow.activeSelf() || eyes.activeSelf());
  // Rain by day lights the body effect alone; the eyes stay dark.
  role.eh_RainComing();
  EXPECT_TRUE(glow.activeSelf());
  EXPECT_FALSE(eyes.activeSelf());
  role.eh_RainQuickEnd();
  EXPECT_FALSE(glow.activeSelf());
}

TEST_F(RoleBuffs, TheBodysRimTurnsRedAtNightAndBlackAtDawn) {
  RoleBase& role = MakeRole();
  role.smr = &role.object().AddComponent<eng::MeshRenderer>();
  role.mat = std::make_shared<eng::Material>();
  role.red = {0.8f, 0.1f, 0.1f, 1};
  role.eh_MoonComing();
  // The colour changes over time, so the test lets 0.6 s pass and then expects the exact target
  // colour, not one close to it.
  RunSeconds(0.6f);
  EXPECT_EQ(role.mat->rimColor, role.red);
  role.eh_SunComing();
  RunSeconds(0.6f);
  EXPECT_EQ(role.mat->rimColor, eng::Color::Black());
}

}  // namespace
