// The hourly enemy pass, the airdrop wave and the daily step: which rolls an
// hour draws, the caps of each kind and name, social rows, born points kept
// free round the players, rows not eligible yet, the network host's relay
// and the day step's caps and odds.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/physics/sphere_collider.h"
#include "net/lobby_manager.h"
#include "tests/level/enemy_spawner_fixture.h"
#include "tests/support/net_players.h"

namespace spawntest {
namespace {

inline constexpr int kPlayerLayer = 11;
inline constexpr int kSupplyLayer = 12;

class SpawnerPass : public SpawnerLevel {
 protected:
  SpawnerPass() {
    // Ties the numbers the test spheres are put on to the layer names "L_Player" and "L_Supply".
    engine.tagsAndLayers().SetLayerName(kPlayerLayer, "L_Player");
    engine.tagsAndLayers().SetLayerName(kSupplyLayer, "L_Supply");
  }

  // One monster of each kind (each own cap 4) and a spawner whose odds
  // always roll and whose kind caps stand far above.
  EnemyFactoryManager& Ready(const std::vector<int>& points = {20}) {
    Monster("30001", MonsterType::Ordinary, "ordinary");
    Monster("30101", MonsterType::Elite, "elite");
    Monster("30201", MonsterType::Boss, "boss");
    EnemyFactoryManager& factory = Factory(points);
    // Init comes first, so the odds and caps written after it are the ones that hold during the
    // pass.
    factory.Init(Level());
    factory.ordinaryOdds = factory.eliteOdds = factory.bossOdds = 100;
    factory.speciaOdds = 0;
    factory.ordinaryEnemyMaxNumber = factory.eliteEnemyMaxNumber = factory.boosEnemyMaxNumber = 99;
    return factory;
  }

  // Stands for a player or a crate, depending on its layer. Its surface is 0.5 nearer than its
  // centre, which counts when a distance is close to the spawner's reach.
  eng::Object& Sphere(const char* name, int layer, const eng::Vector3& at) {
    eng::Object& go = engine.CreateObject(name);
    go.SetLayer(layer);
    go.transform().SetPosition(at);
    go.AddComponent<eng::SphereCollider>().SetRadius(0.5f);
    return go;
  }

  // Changes the rows of the level's table in place, through a reference. The tests call it after
  // Monster has made the rows and before the spawner's Init.
  static void SetRows(const char* kind, int startDay, int endDay, int isSocial) {
    for (MonsterBornArgs& row : DataCenter::Instance().MonsterBornArgsListDicByType[kLevel][kind]) {
      row.StartDay = startDay;
      row.EndDay = endDay;
      row.IsSocial = isSocial;
    }
  }
};

// Odds and caps let everything through, so the hour alone decides: 6 and 0 are even and bring an
// elite, 23 is odd and brings only a boss beside the ordinary enemy, and 12 meets both rules.
TEST_F(SpawnerPass, ElitesComeOnlyOnEvenHoursAndBossesAtTwelveAndTwentyThree) {
  struct Case {
    int hour;
    int ordinary, elite, boss;
  };
  const Case cases[] = {{5, 1, 0, 0}, {6, 1, 1, 0}, {11, 1, 0, 0}, {12, 1, 1, 1}, {23, 1, 0, 1}, {0, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    NewLevel();
    // Ready enters the three monsters anew in each case, so the rows of the case before are taken
    // out first.
    DataCenter::Instance().MonsterBornArgsListDicByType.clear();
    EnemyFactoryManager& factory = Ready();
    eng::LogCapture log;
    factory.CreateEnemy(c.hour);
    EXPECT_EQ(factory.currectOrdinaryEnemyNumber, c.ordinary);
    EXPECT_EQ(factory.currectEliteEnemyNumber, c.elite);
    EXPECT_EQ(factory.currectBossEnemyNumber, c.boss);
    const int spawned = c.ordinary + c.elite + c.boss;
    EXPECT_EQ(static_cast<int>(EnemyMgr::Instance().enemyList.size()), spawned);
    EXPECT_EQ(log.Count("Enemy pass at hour " + std::to_string(c.hour) + ": " + std::to_string(spawned) + " spawned"),
              1u);
  }
}

// Whichever cap is lower wins. With a kind cap of 2 the third pass adds nothing; with 99 the
// monster's own cap stops it at 4. The count by kind and the count by name must agree, as there is
// one ordinary monster.
TEST_F(SpawnerPass, TheCapOfTheKindAndOfTheMonsterStopTheSpawns) {
  struct Case {
    int kindCap;
    int spawned;  // after six passes; the monster's own cap is 4
  };
  const Case cases[] = {{0, 0}, {2, 2}, {99, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kindCap);
    NewLevel();
    DataCenter::Instance().MonsterBornArgsListDicByType.clear();
    EnemyFactoryManager& factory = Ready();
    factory.ordinaryEnemyMaxNumber = c.kindCap;
    for (int pass = 0; pass < 6; ++pass) factory.CreateEnemy(5);
    EXPECT_EQ(factory.currectOrdinaryEnemyNumber, c.spawned);
    EXPECT_EQ(factory.enemyCurrectNumberDic["30001"], c.spawned);
  }
}

TEST_F(SpawnerPass, WithTheBossCapAtZeroNoBossComes) {
  EnemyFactoryManager& factory = Ready();
  factory.boosEnemyMaxNumber = 0;
  // At hour 12 a boss is due and its odds always roll, so only the cap can hold it back.
  factory.CreateEnemy(12);
  EXPECT_EQ(factory.currectBossEnemyNumber, 0);
}

// A pass makes one enemy and then one to three more, so its group is 2, 3 or 4. If the sizes are
// equally likely, 40 passes miss one of them less than once in a million runs.
TEST_F(SpawnerPass, ASocialRowBringsOneToThreeMoreOfTheSameMonsterWithinTheCaps) {
  Monster("30001", MonsterType::Ordinary, "ordinary");
  SetRows("ordinary", 0, 6, 1);
  // Lifts the monster's own cap of 4, which would otherwise end the spawning after the first
  // groups.
  DataCenter::Instance().MonsterBornArgsDicByName[kLevel]["30001"].MaxNumber = 9999;
  EnemyFactoryManager& factory = Factory({4});
  factory.Init(Level());
  factory.ordinaryOdds = 100;
  factory.speciaOdds = factory.eliteOdds = 0;
  factory.ordinaryEnemyMaxNumber = 9999;
  std::set<int> groups;
  for (int pass = 0; pass < 40; ++pass) {
    const int before = factory.currectOrdinaryEnemyNumber;
    factory.CreateEnemy(5);
    groups.insert(factory.currectOrdinaryEnemyNumber - before);
  }
  EXPECT_EQ(groups, (std::set<int>{2, 3, 4}));
  // Never past the cap of the kind.
  factory.ordinaryEnemyMaxNumber = factory.currectOrdinaryEnemyNumber + 1;
  factory.CreateEnemy(5);
  EXPECT_EQ(factory.currectOrdinaryEnemyNumber, factory.ordinaryEnemyMaxNumber);
}

// In the hourly pass a player at z = 30 closes point 0 but not point 1, which is 70 away, and one
// at z = -61 closes neither. The wave uses only points near a crate: the one at z = 240 is 140
// from point 1 and 240 from point 0. There a player 90 from point 1 is enough to keep it empty.
TEST_F(SpawnerPass, ABornPointNearAPlayerIsSkippedAndTheAirdropWaveComesOnlyRoundACrate) {
  struct Case {
    const char* what;
    bool airdropWave;
    std::vector<eng::Vector3> players, crates;
    std::vector<int> perPoint;  // live enemies at born points 0 (z = 0) and 1 (z = 100)
  };
  const Case cases[] = {
      {"no player", false, {}, {}, {1, 1}},
      {"a player at point 0", false, {{0, 0, 30}}, {}, {0, 1}},
      {"a player just out of reach", false, {{0, 0, -61}}, {}, {1, 1}},
      {"wave without crates", true, {}, {}, {0, 0}},
      {"wave round a crate", true, {}, {{0, 0, 240}}, {0, 1}},
      {"wave, a player near the crate", true, {{0, 0, 190}}, {{0, 0, 240}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewLevel();
    DataCenter::Instance().MonsterBornArgsListDicByType.clear();
    for (eng::Object* o : engine.FindObjectsWithTag("Untagged")) {
      // Removed at once and not at the end of a frame, so no player or crate of the last case is
      // left when the next pass looks round.
      if (o->name() == "Near") engine.DestroyImmediate(*o);
    }
    EnemyFactoryManager& factory = Ready({1, 1});
    for (const eng::Vector3& at : c.players) Sphere("Near", kPlayerLayer, at);
    for (const eng::Vector3& at : c.crates) Sphere("Near", kSupplyLayer, at);
    // Gives the physics a frame with the new spheres before the pass searches for them.
    engine.RunFrames(1, 0.02f);
    if (c.airdropWave) {
      factory.CreateEnemy2(5);
    } else {
      factory.CreateEnemy(5);
    }
    std::vector<int> perPoint(2, 0);
    // The points lie at z = 0 and z = 100, so 50 tells them apart.
    for (const eng::Ref<EnemyBase>& e : EnemyMgr::Instance().enemyList) ++perPoint[e->transform().position().z > 50 ? 1 : 0];
    EXPECT_EQ(perPoint, c.perPoint);
  }
}

TEST_F(SpawnerPass, RowsNotEligibleTodayAreSkippedUntilTheirDay) {
  Monster("30001", MonsterType::Ordinary, "ordinary");
  SetRows("ordinary", 3, 5, 0);
  EnemyFactoryManager& factory = Factory();
  factory.Init(Level());
  // Odds of 100 are already at the ceiling, so the day steps below leave them there and each
  // eligible roll succeeds.
  factory.ordinaryOdds = 100;
  factory.CreateEnemy(5);
  EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 0);
  factory.AddOdds(3);
  factory.CreateEnemy(5);
  EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 1);
  // The row's last day is behind it.
  factory.AddOdds(5);
  factory.CreateEnemy(5);
  EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 1);
}

// A client neither relays nor counts. The host sends one message for each born point and raises
// its count at that moment, which keeps its caps working before any enemy object exists.
TEST_F(SpawnerPass, TheHostRelaysItsSpawnsAndAClientDecidesNone) {
  std::vector<std::pair<int, std::string>> relayed;
  KvEventCenter::Instance().AddListener(ev::net_CreateZombie,
                                        [&](int point, std::string name) { relayed.emplace_back(point, name); });
  EnemyFactoryManager& factory = Ready({1, 1});
  factory.eliteOdds = factory.bossOdds = 0;
  FightingNetworking& net = FightingNetworking::Instance();
  net.isUnet = true;
  net.isServer = false;
  factory.CreateEnemy(5);
  EXPECT_TRUE(relayed.empty());
  EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 0);

  net.isServer = true;
  factory.CreateEnemy(5);
  EXPECT_EQ(relayed, (std::vector<std::pair<int, std::string>>{{0, "30001"}, {1, "30001"}}));
  // The host counts what it relayed; the enemies come through the network layer.
  EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 2);
  EXPECT_TRUE(EnemyMgr::Instance().enemyList.empty());
}

// Odds of 0 never succeed, and 99 always do while the draw ends at 99. In network survival the
// same 99 stand against 199, about 199 successes in 400; the limits 100 and 300 are some ten
// standard deviations off, so chance does not fail the test.
TEST_F(SpawnerPass, TheOddsRollDrawsUpTo99OrUpTo199InNetworkSurvival) {
  EnemyFactoryManager& factory = Factory();
  auto successes = [&](int odds) {
    int n = 0;
    for (int i = 0; i < 400; ++i) n += factory.isCreatEnemy(odds) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(successes(0), 0);
  EXPECT_EQ(successes(99), 400);
  DataCenter::Instance().m_GameArgs.Mode = GameMode::Wifi_Survival;
  EXPECT_LT(successes(99), 300);
  EXPECT_GT(successes(99), 100);
  EXPECT_EQ(successes(199), 400);
}

// A step that would pass the ceiling is not taken at all, rather than cut short: 95 + 5 gives 100,
// but 96 stays 96. With three players the steps are eight times as large, 40, 40 and 8, so elite
// odds of 361 stay, as 401 would be too high. The caps are set for the day and not added up: they
// fall from 40/6/1 on day 3 to 30/3/0 on day 4.
TEST_F(SpawnerPass, TheDayStepRaisesTheOddsToTheirCeilingsAndSetsTheCapsOfItsDay) {
  struct Case {
    const char* what;
    GameMode mode;
    int players;
    int day;
    std::pair<int, int> ordinary;  // odds before, after
    std::pair<int, int> elite, boss;
    const char* line;
  };
  const Case cases[] = {
      {"single, day 1", GameMode::Survival, 0, 1, {5, 10}, {5, 10}, {0, 1}, "Day step 1: caps 35/4/0, odds 10/10/1"},
      {"single, at the ceilings", GameMode::Survival, 0, 3, {95, 100}, {45, 50}, {9, 10}, "Day step 3: caps 40/6/1, odds 100/50/10"},
      {"single, past them", GameMode::Survival, 0, 4, {96, 96}, {46, 46}, {10, 10}, "Day step 4: caps 30/3/0, odds 96/46/10"},
      {"network, 3 players, day 1", GameMode::Wifi_Survival, 3, 1, {5, 45}, {5, 45}, {0, 8},
       "Day step 1: caps 880/80/1, odds 45/45/8"},
      {"network, 3 players, day 18", GameMode::Wifi_Survival, 3, 18, {760, 800}, {361, 361}, {72, 80},
       "Day step 18: caps 1280/320/9, odds 800/361/80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewLevel();
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    LobbyManager& lobby = LobbyManager::Instance();
    // The number of players scales the step, so those entered by an earlier case must not be
    // counted again.
    lobby.netGamePlayerDic.clear();
    for (int p = 0; p < c.players; ++p) {
      lobby.netGamePlayerDic[eng::NetworkInstanceId{static_cast<unsigned>(p + 1)}] = &TestGamePlayer();
    }
    EnemyFactoryManager& factory = Factory();
    factory.Init(Level());
    factory.ordinaryOdds = c.ordinary.first;
    factory.eliteOdds = c.elite.first;
    factory.bossOdds = c.boss.first;
    eng::LogCapture log;
    factory.AddOdds(c.day);
    EXPECT_EQ(factory.dayTime, c.day);
    EXPECT_EQ(factory.ordinaryOdds, c.ordinary.second);
    EXPECT_EQ(factory.eliteOdds, c.elite.second);
    EXPECT_EQ(factory.bossOdds, c.boss.second);
    // The log line is the only place where the caps are checked.
    EXPECT_EQ(log.Count(c.line), 1u);
  }
}

}  // namespace
}  // namespace spawntest
