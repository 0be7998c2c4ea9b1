// The defence wave controller: the first countdown, wave lengths, gold per
// wave, wave keys, level-up offers, the return-time button and the
// cleared-wave bonus.
#include <gtest/gtest.h>

#include "tests/level/defence_fixture.h"

namespace defencetest {
namespace {

using DefenceWaves = DefenceYard;

std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text : std::string("<none>"); }

TEST_F(DefenceWaves, AFreshGameCountsTenDownAndTheFirstWavePaysAHundredTenSecondsBeforeItsEnd) {
  eng::LogCapture log;
  UIDefModelType& panel = Panel();
  EXPECT_EQ(TextOf(panel.timeText), "10");
  EXPECT_EQ(TextOf(panel.waveText), "0");
  EXPECT_EQ(TextOf(panel.goldNumberText), "x100");
  EXPECT_TRUE(panel.ReturnTimeBtn->object().activeSelf());

  Run(5);
  EXPECT_EQ(panel.wave, 0) << "the countdown waits for the fight to start";
  Play();
  // 9.5 s leaves half a second of the ten, and the next second carries the clock about 0.5 s into
  // wave 1.
  Run(9.5f);
  EXPECT_EQ(panel.wave, 0);
  Run(1);
  ASSERT_EQ(panel.wave, 1);
  EXPECT_EQ(TextOf(panel.waveText), "1");
  EXPECT_FALSE(panel.timeText->object().activeSelf());
  EXPECT_FALSE(panel.ReturnTimeBtn->object().activeSelf());
  EXPECT_EQ(DataCenter::Instance().m_GameArgs.GameDay, 1);
  EXPECT_TRUE(log.Contains("Defence: wave 1 starts, key 0, 80 s"));

  // Wave 1 is now about 69.5 s old, so 10.5 of its 80 s remain and it does not count yet. The next
  // 2.5 s cross the mark of 10 s left, where the wave is counted, paid and followed by the
  // level-up offer.
  Run(69.0f);
  EXPECT_EQ(panel.realWave, 0);
  Run(2.5f);
  EXPECT_EQ(panel.realWave, 1);
  EXPECT_EQ(panel.GetRewardGold(), 100);
  EXPECT_EQ(spy.levelups, 1);
  EXPECT_TRUE(panel.timeText->object().activeSelf());
  EXPECT_TRUE(log.Contains("Defence: wave 1 survived with 10 s left, waves 1, gold 100"));
  // These 12 s run past the end of wave 1 into wave 2, which would expose a second count at the
  // wave change.
  Run(12);
  EXPECT_EQ(panel.wave, 2);
  EXPECT_EQ(spy.levelups, 1) << "a wave is counted once";
}

TEST_F(DefenceWaves, WavesLastByTheirNumberAndShortenAfterTheThirtySixth) {
  struct Case {
    int wave, offline, online;
  };
  // The pairs sit on both sides of each change. After wave 36 each wave loses 10 s down to a floor
  // of 20: offline wave 48 lasts 150 - 12 * 10 = 30 s and wave 49 reaches the floor, while online
  // starts from 210 and gets there at wave 55.
  const Case cases[] = {{1, 80, 110},   {6, 80, 110},   {7, 100, 140},  {9, 100, 140}, {10, 120, 170},
                        {11, 120, 170}, {12, 150, 210}, {36, 150, 210}, {37, 140, 200}, {38, 130, 190},
                        {48, 30, 90},   {49, 20, 80},   {55, 20, 20},   {60, 20, 20}};
  for (bool online : {false, true}) {
    if (online) Network(2);
    UIDefModelType& panel = Panel();
    // The count starts again with each new panel and must stay in step with the panel's own wave.
    // The cases therefore have to be listed in rising order, as the loop below can only step
    // forward.
    int w = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.wave) + (online ? " online" : " offline"));
      while (w < c.wave) {
        panel.UpdateEmemy();
        ++w;
      }
      EXPECT_EQ(panel.waveTime, online ? c.online : c.offline);
    }
  }
}

TEST_F(DefenceWaves, GoldPerWaveRisesAtItsWaves) {
  // Wave number → gold it pays.
  const std::pair<int, int> cases[] = {{1, 100},  {2, 100},  {3, 120},  {4, 120},  {5, 150},  {7, 150},
                                       {8, 180},  {9, 180},  {10, 200}, {11, 200}, {12, 250}, {14, 250},
                                       {15, 300}, {19, 300}, {20, 400}, {24, 400}, {25, 500}, {40, 500}};
  UIDefModelType& panel = Panel();
  int w = 0;
  for (const auto& [wave, gold] : cases) {
    // Stepping one wave at a time also passes the waves the table leaves out, so a rise that came
    // early would show at the next listed wave.
    while (w < wave) {
      panel.UpdateEmemy();
      ++w;
    }
    EXPECT_EQ(panel.currectGold, gold) << "wave " << wave;
    EXPECT_EQ(TextOf(panel.goldNumberText), "x" + std::to_string(gold)) << "wave " << wave;
  }
}

TEST_F(DefenceWaves, AfterTheThirtySixthWaveTheKeysCycleThroughTheLastFour) {
  eng::LogCapture log;
  UIDefModelType& panel = Panel();
  for (int w = 1; w <= 42; ++w) panel.UpdateEmemy();
  // Up to wave 36 the key is the wave number less one. From 37 on it is 32 + (wave - 37) % 4, so
  // wave 40 reads key 35 and wave 41 is back at 32.
  const std::pair<int, int> cases[] = {{1, 0}, {36, 35}, {37, 32}, {38, 33}, {40, 35}, {41, 32}, {42, 33}};
  for (const auto& [wave, key] : cases) {
    // The comma closes the number: without it a search for "key 3" would also accept "key 35".
    EXPECT_TRUE(log.Contains("Defence: wave " + std::to_string(wave) + " starts, key " + std::to_string(key) + ","))
        << "wave " << wave;
  }
}

TEST_F(DefenceWaves, TooFewWaveKeysAreReportedOnceAndTheMissingOnesReadAsTheLast) {
  for (int keys : {4, 0}) {
    SCOPED_TRACE(keys);
    // The capture has to exist before the panel, because the shortage is reported while the panel
    // is being set up.
    eng::LogCapture log;
    UIDefModelType& panel = Panel(keys);
    EXPECT_EQ(log.Count("fewer than 36"), 1u);
    for (int w = 1; w <= 6; ++w) panel.UpdateEmemy();
    // With 4 keys wave 6 falls back to key 3, the last one. With none there is no last key and the
    // wave reports key 0.
    EXPECT_TRUE(log.Contains("Defence: wave 6 starts, key " + std::to_string(keys ? keys - 1 : 0) + ","));
  }
}

TEST_F(DefenceWaves, TheNineteenthSurvivedWaveOffersNoLevelUpButStillCounts) {
  UIDefModelType& panel = Panel();
  panel.ReturnTime();  // wave 1, early
  // Each call counts the running wave and starts the next, so twenty calls from wave 1 end in wave
  // 21. Two of the twenty bring no offer, which leaves 18, and lv agrees with the offers made.
  for (int survived = 1; survived <= 20; ++survived) panel.ReturnTime();
  EXPECT_EQ(panel.realWave, 20);
  EXPECT_EQ(spy.levelups, 18);
  EXPECT_EQ(panel.lv, 18);
  EXPECT_EQ(panel.wave, 21);
  // A loose lower bound: no wave pays under 100, so twenty paid waves must come to more than 1800.
  EXPECT_GT(panel.GetRewardGold(), 18 * 100);
}

TEST_F(DefenceWaves, ReturnTimeInTheFirstCountdownStartsWaveOneAndCountsNothing) {
  UIDefModelType& panel = Panel();
  Play();
  Run(3);
  // Seven seconds of the countdown are left here. The call skips them, and as no wave was running
  // there is nothing to count, pay or offer.
  panel.ReturnTime();
  EXPECT_EQ(panel.wave, 1);
  EXPECT_EQ(panel.waveTime, 80);
  EXPECT_EQ(panel.realWave, 0);
  EXPECT_EQ(panel.GetRewardGold(), 0);
  EXPECT_EQ(spy.levelups, 0);
  EXPECT_EQ(spy.returnTime, 0) << "single play relays nothing";
}

TEST_F(DefenceWaves, AClearedWaveCapsTheCountdownGivesTheTowersShotsAndOffersTheButton) {
  UIDefModelType& panel = Panel();
  // Starts wave 1, so there are 80 s on the clock for the cap to cut.
  panel.UpdateEmemy();
  DefModelType& scene = Scene(panel);
  ASSERT_EQ(scene.towers.size(), 3u);
  // Two towers are low on shots and one is well supplied, which separates the +10 for low towers
  // from a gift to all three.
  for (const auto& t : scene.towers) t->attackTimes = 5;
  scene.towers[2]->attackTimes = 20;
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::AddOneDefEnemy);
  hub.SendEvent(ev::AddOneDefEnemy);
  hub.SendEvent(ev::KillOneDefEnemy);
  EXPECT_EQ(panel.waveTime, 80);
  EXPECT_FALSE(panel.ReturnTimeBtn->object().activeSelf());
  // Two enemies were added and this is the second kill. Only the step to zero clears the wave; the
  // first kill left the time and the button alone.
  hub.SendEvent(ev::KillOneDefEnemy);
  EXPECT_EQ(panel.currectEnemy, 0);
  EXPECT_EQ(panel.waveTime, 30);
  EXPECT_TRUE(panel.ReturnTimeBtn->object().activeSelf());
  // The sum is compared because the drawn tower is random, and the total must come out the same
  // whichever one is drawn.
  int total = 0;
  for (const auto& t : scene.towers) total += t->attackTimes;
  // +10 for each of the two low towers; none is low any more for the drawn tower's +30.
  EXPECT_EQ(total, 15 + 15 + 20);
  hub.SendEvent(ev::KillOneDefEnemy);
  EXPECT_EQ(panel.currectEnemy, 0) << "the count never goes below 0";
}

TEST_F(DefenceWaves, TheBonusTowerIsDrawnAmongTheTowersThereAre) {
  // The template has to be rewritten before Panel, which loads the scene from it.
  WriteScene(2);
  eng::LogCapture log;
  UIDefModelType& panel = Panel();
  DefModelType& scene = Scene(panel);
  ASSERT_EQ(scene.towers.size(), 2u);
  EXPECT_EQ(log.Count("fewer than 3"), 1u);
  // A draw among three fixed places would reach past the second tower.
  for (int round = 0; round < 20; ++round) {
    // 9 counts as low and 19 no longer does, so the draw adds nothing and both results are fixed.
    // Twenty rounds matter because a draw among three would miss the third place in all of them
    // only about 3 times in 10000.
    for (const auto& t : scene.towers) t->attackTimes = 9;
    scene.AddTowerTimes();
    EXPECT_EQ(scene.towers[0]->attackTimes, 19);
    EXPECT_EQ(scene.towers[1]->attackTimes, 19);
  }
}

TEST_F(DefenceWaves, OnTheHostAClearedWaveIsRelayedAndAClientCountsNothing) {
  Network(2, true);
  UIDefModelType& host = Panel();
  EXPECT_FALSE(host.ReturnTimeBtn->object().activeSelf());
  KvEventCenter::Instance().SendEvent(ev::AddOneDefEnemy);
  KvEventCenter::Instance().SendEvent(ev::KillOneDefEnemy);
  EXPECT_EQ(spy.killAll, 1);
  EXPECT_FALSE(host.ReturnTimeBtn->object().activeSelf());
  // The host sends the button's press on to the others, unlike single play, where the same call
  // relays nothing.
  host.ReturnTime();
  EXPECT_EQ(spy.returnTime, 1);

  // The role is switched under the same panel, so it must be looked up when the event arrives and
  // not remembered from set-up.
  FightingNetworking::Instance().isServer = false;
  KvEventCenter::Instance().SendEvent(ev::AddOneDefEnemy);
  EXPECT_EQ(host.currectEnemy, 0);
}

}  // namespace
}  // namespace defencetest

namespace defencetest {
namespace {

TEST_F(DefenceWaves, WithoutItsSceneTheModeReportsItOnceAndTheWavesStillRun) {
  // The unreadable template replaces the fixture's own and must be in place before the panel tries
  // to load it.
  assets.Write("Environment/DefModel.prefab", "not a template");
  eng::LogCapture log;
  UIDefModelType& panel = Panel();
  EXPECT_FALSE(panel.defType);
  EXPECT_TRUE(log.Contains("Environment/DefModel"));
  Play();
  Run(10.5f);
  EXPECT_EQ(panel.wave, 1);
  // With no scene there are no towers to reward, yet the cleared wave must still cap the clock at
  // 30 s, and the tower upgrade after it must cope with the null scene.
  panel.KillAllEnemy();
  panel.TowerPowerLv3();
  EXPECT_EQ(panel.waveTime, 30);
}

}  // namespace
}  // namespace defencetest
