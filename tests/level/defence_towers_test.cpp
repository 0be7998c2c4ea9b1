// The defence towers: shots, breaking, the repair zone, the perks, the
// stored repair count, network replays and damaged scene content.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/data/recorder_center.h"
#include "level/enemy_mgr.h"
#include "tests/level/defence_fixture.h"

namespace defencetest {
namespace {

// Tests towers by time and by direct calls. Run() with an enemy near spends shots until the tower
// breaks, and Run() with a player in the zone of a broken tower mends it; TowerBad() and TowerOK()
// force the same changes at once. A tower's zone is closed while it works, so the tests break it
// before they expect a repair.
class DefenceTowers : public DefenceYard {
 protected:
  // at() throws for an index outside the list, and a negative index becomes a huge one and throws
  // too.
  DefTower& Tower(UIDefModelType& panel, int i = 0) { return *Scene(panel).towers.at(static_cast<std::size_t>(i)); }
  // A player standing in the repair zone of `t`.
  RoleBase& AtTower(DefTower& t, unsigned netId = 0) { return Player(t.transform().position(), netId); }
  static bool ModelShown(DefTower& t, int m) { return t.towers[static_cast<std::size_t>(m)]->activeSelf(); }
};

TEST_F(DefenceTowers, ANewTowerHasFortyToFortyFourShotsOfThirty) {
  std::vector<int> seen;
  // Eight rounds of three towers give 24 draws from five possible values. The last check needs two
  // different ones, which a fixed count would fail.
  for (int round = 0; round < 8; ++round) {
    UIDefModelType& panel = Panel();
    for (const auto& t : Scene(panel).towers) {
      EXPECT_EQ(t->Power, 30);
      EXPECT_GE(t->attackTimes, 40);
      EXPECT_LE(t->attackTimes, 44);
      EXPECT_TRUE(t->isOK);
      EXPECT_FALSE(t->m_Collider->enabled()) << "the repair zone opens only when broken";
      seen.push_back(t->attackTimes);
    }
  }
  EXPECT_NE(*std::min_element(seen.begin(), seen.end()), *std::max_element(seen.begin(), seen.end()));
}

TEST_F(DefenceTowers, ATowerShootsAboutOnceASecondAndBreaksAfterItsLastShotWithEnemiesNear) {
  eng::LogCapture log;
  UIDefModelType& panel = Panel();
  DefTower& t = Tower(panel);
  EnemyBase& enemy = Enemy(t.transform().position() + eng::Vector3{4, 0, 0});
  // Replaces the drawn count so that the tower breaks within a short run. The shots land at about
  // 1, 2 and 3 s, and the checks at 1.5, 2.5 and 3.6 s each follow one of them, with 30, 60 and 90
  // damage in total.
  t.attackTimes = 3;
  const int hp = enemy.currectHp;
  Run(1.5f);
  EXPECT_EQ(t.attackTimes, 2);
  EXPECT_EQ(enemy.currectHp, hp - 30);
  EXPECT_TRUE(t.hitEffet->activeSelf());
  Run(1.0f);
  EXPECT_EQ(t.attackTimes, 1);
  Run(1.1f);
  EXPECT_EQ(t.attackTimes, 0);
  EXPECT_FALSE(t.isOK);
  EXPECT_TRUE(t.m_Collider->enabled());
  EXPECT_TRUE(Shown(t.badEffect));
  EXPECT_FALSE(Shown(t.okEffect));
  EXPECT_FALSE(Shown(t.powerEffect));
  EXPECT_EQ(enemy.currectHp, hp - 90);
  EXPECT_TRUE(log.Contains("Defence: tower 0 broke"));
  EXPECT_TRUE(panel.towerTexts[0]->object().activeSelf()) << "the break shows a message";
  Run(3);
  EXPECT_EQ(enemy.currectHp, hp - 90) << "a broken tower does not shoot";
}

TEST_F(DefenceTowers, WithNobodyInReachATowerKeepsItsShots) {
  UIDefModelType& panel = Panel();
  DefTower& t = Tower(panel);
  // At 12 m the enemy is out of reach. Five seconds would otherwise cost about five shots.
  Enemy(t.transform().position() + eng::Vector3{12, 0, 0});
  const int shots = t.attackTimes;
  Run(5);
  EXPECT_EQ(t.attackTimes, shots);
}

TEST_F(DefenceTowers, ABarrelOnTheEnemyLayerDoesNotBlindTheTower) {
  UIDefModelType& panel = Panel();
  DefTower& t = Tower(panel);
  // The barrels have a collider on the enemy layer but no EnemyBase, and the dead enemy has no
  // health. All three are nearer than the living enemy at 6 m, so the search must pass over them
  // and go on.
  for (float x : {1.0f, 2.0f}) {
    eng::Object& barrel = engine.CreateObject("Oil");
    barrel.SetLayer(kEnemyLayer);
    barrel.transform().SetPosition(t.transform().position() + eng::Vector3{x, 0, 0});
    barrel.AddComponent<eng::BoxCollider>();
  }
  EnemyBase& dead = Enemy(t.transform().position() + eng::Vector3{0, 0, 3});
  dead.currectHp = 0;
  EnemyBase& enemy = Enemy(t.transform().position() + eng::Vector3{6, 0, 0});
  Run(0.1f);
  const std::vector<EnemyBase*> found = t.FindEnemyToForward(DefTower::kReach);
  // An assertion rather than an expectation, because the next line reads element 0.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &enemy);
}

TEST_F(DefenceTowers, ARepairTakesTheRepairTimeInTheZoneAndLeavingRestartsIt) {
  struct Case {
    const char* perk;
    float needed;
  };
  const Case cases[] = {{"none", 10}, {"RepTowerTimeLv1", 9}, {"RepTowerTimeLv2", 7}, {"RepTowerTimeLv3", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perk);
    UIDefModelType& panel = Panel();
    // `perk` is a C string, so it is wrapped in std::string to compare the text and not the
    // pointers.
    if (std::string(c.perk) == "RepTowerTimeLv1") panel.RepTowerTimeLv1();
    if (std::string(c.perk) == "RepTowerTimeLv2") panel.RepTowerTimeLv2();
    if (std::string(c.perk) == "RepTowerTimeLv3") panel.RepTowerTimeLv3();
    DefTower& t = Tower(panel);
    t.TowerBad();
    RoleBase& player = AtTower(t);
    // Without a perk the player stays 9 s, leaves, and returns for 9.8 s. Kept progress would add
    // up to 18.8 s and finish the repair, so a tower still broken proves the restart. The last 0.4
    // s brings the second stay to 10.2 s.
    Run(c.needed - 1);
    EXPECT_FALSE(t.isOK);
    player.transform().SetPosition({500, 0, 500});  // leaves
    Run(0.1f);
    EXPECT_FALSE(Shown(t.repUI));
    player.transform().SetPosition(t.transform().position());
    Run(c.needed - 0.2f);
    EXPECT_FALSE(t.isOK) << "the repair started again from 0";
    Run(0.4f);
    EXPECT_TRUE(t.isOK);
    EXPECT_FALSE(t.m_Collider->enabled());
    EXPECT_FALSE(Shown(t.repUI));
    EXPECT_GE(t.attackTimes, 30);
    EXPECT_LT(t.attackTimes, 45);
    player.object().SetActive(false);
  }
  // The stored count and the spy outlive the panels, so one repair from each of the four passes
  // adds up to 4.
  EXPECT_EQ(RecorderCenter::Instance().GetInt("RepTowerTimes", 0), 4);
  EXPECT_EQ(std::count(spy.messages2.begin(), spy.messages2.end(), "RepFinish"), 4);
}

TEST_F(DefenceTowers, TheHundredthRepairOnTheDeviceEarnsTheAchievement) {
  // Starts two short of the hundred: repair 99 leaves the achievement at 0, repair 100 sets it,
  // and repair 101 keeps it while the count goes on.
  RecorderCenter::Instance().SetInt("RepTowerTimes", 98);
  UIDefModelType& panel = Panel();
  DefTower& t = Tower(panel);
  for (int repair = 99; repair <= 101; ++repair) {
    t.TowerBad();
    RoleBase& player = AtTower(t);
    Run(10.2f);
    ASSERT_TRUE(t.isOK);
    EXPECT_EQ(RecorderCenter::Instance().GetInt("Ach_RepTower", 0), repair >= 100 ? 1 : 0) << repair;
    player.object().SetActive(false);
  }
  EXPECT_EQ(RecorderCenter::Instance().GetInt("RepTowerTimes", 0), 101);
}

TEST_F(DefenceTowers, PerksRaiseThePowerTheShotsOfARepairAndTheModel) {
  struct Case {
    int perk, power, repairedMax, model;
  };
  // `repairedMax` is exclusive, so 45 means 30 to 44 shots. The highest count belongs to the first
  // perk, while the second and third add power and a new model.
  const Case cases[] = {{0, 30, 45, 0}, {1, 90, 55, 0}, {2, 180, 50, 1}, {3, 360, 50, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perk);
    UIDefModelType& panel = Panel();
    DefTower& broken = Tower(panel, 1);
    broken.TowerBad();  // before the perk: the new model keeps its power effect hidden
    if (c.perk == 1) panel.TowerPowerLv1();
    if (c.perk == 2) panel.TowerPowerLv2();
    if (c.perk == 3) panel.TowerPowerLv3();
    for (const auto& t : Scene(panel).towers) {
      for (int m = 0; m < 3; ++m) EXPECT_EQ(ModelShown(*t, m), m == c.model) << "model " << m;
    }
    DefTower& working = Tower(panel, 0);
    EXPECT_TRUE(Shown(working.powerEffect));
    EXPECT_FALSE(Shown(broken.powerEffect)) << "a broken tower shows no power";
    int low = 1000, high = 0;
    // Mends the tower 200 times to sample the draw, and both ends of the range must turn up. `low`
    // and `high` start outside any range, so the first draw sets both.
    for (int i = 0; i < 200; ++i) {
      broken.TowerOK();
      low = std::min(low, broken.attackTimes);
      high = std::max(high, broken.attackTimes);
    }
    EXPECT_EQ(broken.Power, c.power);
    EXPECT_EQ(low, 30);
    EXPECT_EQ(high, c.repairedMax - 1);
  }
}

TEST_F(DefenceTowers, WithTwoPlayersTheRepairRunsWhileOneStaysAndABreakAfterwardsStartsAgain) {
  Network(2);
  UIDefModelType& panel = Panel();
  DefTower& t = Tower(panel);
  // Twice the 30 of an offline tower. The shots may now go up to 134.
  EXPECT_EQ(t.Power, 60);
  EXPECT_GE(t.attackTimes, 40);
  EXPECT_LT(t.attackTimes, 135);
  t.TowerBad();
  EXPECT_EQ(spy.towerBad, std::vector<std::string>{"T0"});
  RoleBase& a = AtTower(t, 1);
  RoleBase& b = AtTower(t, 2);
  // Both enter together and one leaves after 4 s. The repair ends at about 10 s all the same, so
  // the departure does not restart it and the second player does not speed it up.
  Run(4);
  a.transform().SetPosition({500, 0, 500});
  Run(4);
  EXPECT_TRUE(Shown(t.repUI)) << "one player still stands in the zone";
  Run(2.2f);
  EXPECT_TRUE(t.isOK);
  // The remaining player never leaves the zone, so this repair has to begin without a new entry.
  t.TowerBad();
  Run(0.1f);
  EXPECT_TRUE(Shown(t.repUI)) << "the player still standing there starts the next repair";
  Run(10.2f);
  EXPECT_TRUE(t.isOK);
  (void)b;
}

TEST_F(DefenceTowers, ReplaysFindTheirTowerByPointNameAndDropBadNames) {
  Network(2, false);
  UIDefModelType& panel = Panel();
  DefModelType& scene = Scene(panel);
  EnemyBase& enemy = Enemy({500, 0, 500}, 77);
  // Attack replays look their enemy up by id in this list. With 77 present, the attack errors in
  // the loop come from the tower names alone.
  EnemyMgr::Instance().enemyList.emplace_back(enemy);
  eng::LogCapture log;
  // Six names, each tried in two calls, give the 12 errors. Some would lead to a real point if
  // followed as a path, such as "TowerPoint/T0", but a replay must give the bare point name.
  for (const char* bad : {"", "T9", "T0/..", "../T0", "TowerPoint/T0", ".."}) {
    scene.NetTowerBad(bad);
    scene.NetTowerAttack(77, bad);
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 12u);
  for (const auto& t : scene.towers) EXPECT_TRUE(t->isOK);
  // The reverse case: the tower exists and the enemy id does not.
  scene.NetTowerAttack(5, "T1");
  EXPECT_TRUE(log.Contains("names the enemy 5, which is not in play"));

  scene.NetTowerBad("T1");
  EXPECT_FALSE(scene.towers[1]->isOK);
  EXPECT_TRUE(panel.towerTexts[0]->object().activeSelf());
  EXPECT_TRUE(spy.towerBad.empty()) << "a replay relays nothing";
  scene.NetTowerOK("T1");
  EXPECT_TRUE(scene.towers[1]->isOK);
  // The client shows the hit effect, while the enemy's health stays as it was.
  scene.NetTowerAttack(77, "T2");
  EXPECT_TRUE(scene.towers[2]->hitEffet->activeSelf());
  EXPECT_EQ(enemy.currectHp, 100000) << "damage is the host's";
}

TEST_F(DefenceTowers, AMendReplayedDuringALocalRepairEndsItWithoutCountingARepair) {
  Network(2, false);
  UIDefModelType& panel = Panel();
  DefModelType& scene = Scene(panel);
  scene.NetTowerBad("T0");
  DefTower& t = Tower(panel);
  AtTower(t, 1);
  Run(5);
  ASSERT_TRUE(Shown(t.repUI));
  scene.NetTowerOK("T0");
  EXPECT_FALSE(Shown(t.repUI));
  // With the 5 s before the mend this makes 11 s in the zone, enough for a repair of 10 s, so a
  // timer left running would have counted one.
  Run(6);
  EXPECT_EQ(RecorderCenter::Instance().GetInt("RepTowerTimes", 0), 0);
}

TEST_F(DefenceTowers, AModelWithoutItsBeamPointIsReportedAndTheTowerStillShoots) {
  // Written before Panel(), which loads the tower template. Model 0 lacks its point, and that is
  // the model shown without a perk.
  assets.Write("Environment/Tower.prefab", TowerTemplate(false));
  eng::LogCapture log;
  UIDefModelType& panel = Panel();
  EXPECT_EQ(log.Count("lacks \"Point\""), 1u) << "one line for the template, not one per tower";
  DefTower& t = Tower(panel);
  Enemy(t.transform().position() + eng::Vector3{3, 0, 0});
  const int shots = t.attackTimes;
  Run(1.1f);
  EXPECT_EQ(t.attackTimes, shots - 1);
}

TEST_F(DefenceTowers, TheMessageSlotsAreReusedOnceTheirTextIsCleared) {
  UIDefModelType& panel = Panel();
  panel.wTower = "west";
  for (int i = 0; i < 4; ++i) panel.ShowTowerMessage(0);  // the fourth finds no free slot
  // The text appears after a short delay, which the 1.2 s covers. At 4.4 s all three slots are
  // hidden again, and the next message takes the first one.
  Run(1.2f);
  for (const auto& slot : panel.towerTexts) {
    EXPECT_TRUE(slot->object().activeSelf());
    EXPECT_EQ(slot->text, "west");
  }
  Run(3.2f);
  for (const auto& slot : panel.towerTexts) EXPECT_FALSE(slot->object().activeSelf());
  panel.ShowTowerMessage(0);
  Run(1.2f);
  EXPECT_TRUE(panel.towerTexts[0]->object().activeSelf());
}

}  // namespace
}  // namespace defencetest
