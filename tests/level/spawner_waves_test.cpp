// The spawns the level's controllers time: defence waves dealt over the born
// points, the defence kills, film enemies in list order, the boss
// challenge's batches and boss, and the network layer's spawn with names
// and born points it must check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/physics/sphere_collider.h"
#include "net/net_enemy_manager.h"
#include "tests/level/enemy_spawner_fixture.h"

namespace spawntest {
namespace {

// Counts the events for an added and a killed defence enemy, so that a test can hold what the
// event hub was told against the enemies in EnemyMgr's list. A test first puts its rows and mode
// into the DataCenter, then makes the factory with the number of positions at each born point,
// calls Init and only then asks for spawns. The listeners are added once and go on counting across
// NewLevel, so tests that loop over cases set their counter to zero themselves.
class SpawnerWaves : public SpawnerLevel {
 protected:
  SpawnerWaves() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::AddOneDefEnemy, [this] { ++added; });
    hub.AddListener(ev::KillOneDefEnemy, [this] { ++defenceKills; });
  }

  // Defence rows: each monster's row starts on `wave` with its own count.
  void DefenceMonster(const std::string& name, MonsterType type, const char* kind, int wave, int count) {
    // Monster makes the rows first; the loop then finds this monster's row in the list by kind.
    // StartDay holds the wave number there.
    Monster(name, type, kind);
    DataCenter& data = DataCenter::Instance();
    for (MonsterBornArgs& row : data.MonsterBornArgsListDicByType[kLevel][kind]) {
      if (row.MonsterName != name) continue;
      row.StartDay = wave;
      row.MaxNumber = count;
    }
    // The count is also kept in the table by name, so it is written in both places to keep the two
    // in step.
    data.MonsterBornArgsDicByName[kLevel][name].MaxNumber = count;
  }

  // Gives the names in list order, which the film test relies on as the order of spawning.
  static std::vector<std::string> LiveNames() {
    std::vector<std::string> names;
    for (const eng::Ref<EnemyBase>& e : EnemyMgr::Instance().enemyList) names.push_back(e->monsterArgs.Name);
    return names;
  }

  int added = 0;
  int defenceKills = 0;
};

TEST_F(SpawnerWaves, ADefenceWaveIsDealtOnePerPositionAndCountsOnlyTheEnemiesThatCame) {
  struct Case {
    int wave;
    int spawned;  // born points with 2 and 1 positions
  };
  // Wave 1 lists 4 + 2 names, wave 2 lists 2, wave 3 none.
  const Case cases[] = {{1, 3}, {2, 2}, {3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    NewLevel();
    // NewLevel leaves the DataCenter's tables standing, as the film test below relies on, so the
    // rows of the last case are emptied before this one adds its own.
    DataCenter::Instance().MonsterBornArgsListDicByType.clear();
    DataCenter::Instance().m_GameArgs.Mode = GameMode::Defense;
    DefenceMonster("30001", MonsterType::Ordinary, "ordinary", 1, 4);
    DefenceMonster("30101", MonsterType::Elite, "elite", 1, 2);
    DefenceMonster("30002", MonsterType::Ordinary, "ordinary", 2, 2);
    engine.CreateObject("Hero").SetTag("Player");
    EnemyFactoryManager& factory = Factory({2, 1});
    factory.Init(Level());
    added = 0;
    eng::LogCapture log;
    factory.CreateEnemyDef(c.wave);
    EXPECT_EQ(static_cast<int>(EnemyMgr::Instance().enemyList.size()), c.spawned);
    EXPECT_EQ(added, c.spawned);
    // The wave counts nothing of its own.
    EXPECT_EQ(Live(factory), 0);
    for (const eng::Ref<EnemyBase>& e : EnemyMgr::Instance().enemyList) {
      // Each enemy must have been sent after its target exactly once, and the size is asserted
      // first because the next line reads element 0.
      ASSERT_EQ(static_cast<SpyEnemy&>(*e->enemyController).searched.size(), 1u);
      EXPECT_EQ(static_cast<SpyEnemy&>(*e->enemyController).searched[0], factory.role.get());
    }
    // Wave 2 has a single row with a count of 2, so its names are known whatever order the wave is
    // dealt in.
    if (c.wave == 2) {
      EXPECT_EQ(LiveNames(), (std::vector<std::string>{"30002", "30002"}));
    }
    // The log gives the enemies that came, not the names listed: wave 1 reports 3, not 6.
    EXPECT_EQ(log.Count("Defence wave " + std::to_string(c.wave) + ": " + std::to_string(c.spawned)), 1u);
  }
}

TEST_F(SpawnerWaves, TheNetworkWaveComesOutOverAboutOneSecond) {
  DataCenter::Instance().m_GameArgs.Mode = GameMode::Wifi_Defense;
  DefenceMonster("30001", MonsterType::Ordinary, "ordinary", 1, 3);
  EnemyFactoryManager& factory = Factory({4});
  factory.Init(Level());
  // Three enemies at even gaps within one second would come at about 0.33, 0.67 and 1.0 s. The
  // checks at 0.2, 0.7 and 1.1 s expect 0, 2 and 3. The one born point has four positions, so room
  // does not limit the wave.
  factory.StartSequence(factory.Net_CreateEnemyDef(1));
  RunSeconds(0.2f);
  EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 0u);
  RunSeconds(0.5f);
  EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 2u);
  RunSeconds(0.4f);
  EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 3u);
  EXPECT_EQ(added, 3);

  // A client spawns nothing and still counts the wave's enemies.
  FightingNetworking::Instance().isUnet = true;
  factory.StartSequence(factory.Net_CreateEnemyDef(1));
  RunSeconds(1.2f);
  // The list keeps its three enemies from the first run while the event count goes from 3 to 6.
  EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 3u);
  EXPECT_EQ(added, 6);
}

TEST_F(SpawnerWaves, ADefenceDeathTellsTheWaveControllerInSinglePlayAndOnTheHost) {
  struct Case {
    const char* what;
    GameMode mode;
    bool net, host;
    int kills;
  };
  const Case cases[] = {
      {"defence", GameMode::Defense, false, false, 1},
      {"network defence, host", GameMode::Wifi_Defense, true, true, 1},
      {"network defence, client", GameMode::Wifi_Defense, true, false, 0},
      {"survival", GameMode::Survival, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewLevel();
    DataCenter::Instance().MonsterBornArgsListDicByType.clear();
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    Monster("30001", MonsterType::Ordinary, "ordinary");
    EnemyFactoryManager& factory = Factory();
    factory.Init(Level());
    // Spawned before the network flags are set, so the spawn runs as single play and only the
    // death sees the case's role.
    EnemyBase* enemy = factory.spawnEnemy(0, "30001", nullptr);
    ASSERT_NE(enemy, nullptr);
    FightingNetworking::Instance().isUnet = c.net;
    FightingNetworking::Instance().isServer = c.host;
    defenceKills = 0;
    Kill(*enemy);
    EXPECT_EQ(defenceKills, c.kills);
    // The flags live in a singleton that the next case's Init reads for its caps, so they go back
    // to single play here.
    FightingNetworking::Instance().isUnet = FightingNetworking::Instance().isServer = false;
  }
}

TEST_F(SpawnerWaves, FilmEnemiesComeInListOrderAndTheListRepeats) {
  DataCenter& data = DataCenter::Instance();
  data.m_GameArgs.Mode = GameMode::Film;
  for (const char* name : {"30001", "30002", "30003"}) Monster(name, MonsterType::Ordinary, "ordinary");
  for (auto [name, number] : {std::pair{"30001", 1}, {"30002", 1}, {"30003", 1}}) {
    FilmMonsterArgs row;
    row.FilmName = "F10011";
    row.MonsterName = name;
    row.Number = number;
    data.FilmMonsterArgsDic["F10011"].push_back(row);
  }
  EnemyFactoryManager& factory = Factory({2, 2});
  // The second argument chooses the order: 0 keeps the order of the rows, 1 shuffles the names.
  factory.Init("F10011", 0);
  ASSERT_EQ(factory.filmEnemyName, (std::vector<std::string>{"30001", "30002", "30003"}));
  for (int i = 0; i < 5; ++i) factory.CreatFilmEnemy();
  EXPECT_EQ(LiveNames(), (std::vector<std::string>{"30001", "30002", "30003", "30001", "30002"}));
  // Five spawns from three names use the indices 0, 1, 2, 0, 1, so the next one is 2.
  EXPECT_EQ(factory.filmIndex, 2);
  Kill(*EnemyMgr::Instance().enemyList.front());
  EXPECT_EQ(kills.filmKills, 1);

  // Shuffled, the list keeps its names.
  NewLevel();
  EnemyFactoryManager& shuffled = Factory();
  shuffled.Init("F10011", 1);
  std::vector<std::string> names = shuffled.filmEnemyName;
  // The shuffled order cannot be foretold; sorting takes it out, and the comparison still catches
  // a lost or doubled name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"30001", "30002", "30003"}));
}

TEST_F(SpawnerWaves, AFilmEnemyWaitsWhileEveryBornPointHasAPlayerNear) {
  engine.tagsAndLayers().SetLayerName(11, "L_Player");
  DataCenter& data = DataCenter::Instance();
  data.m_GameArgs.Mode = GameMode::Film;
  Monster("30001", MonsterType::Ordinary, "ordinary");
  FilmMonsterArgs row;
  row.MonsterName = "30001";
  row.Number = 2;
  data.FilmMonsterArgsDic["F10011"].push_back(row);
  EnemyFactoryManager& factory = Factory({1, 1});
  factory.Init("F10011", 0);
  eng::Object& player = engine.CreateObject("Hero");
  // This hero has no Player tag; its layer and its collider are what make it count as near.
  player.SetLayer(11);
  // At 50 the hero blocks both points. Moved to 120 further down it no longer blocks the point at
  // z 0, so the reach lies between those distances.
  player.transform().SetPosition({0, 0, 50});
  player.AddComponent<eng::SphereCollider>().SetRadius(0.5f);
  engine.RunFrames(1, 0.02f);
  eng::LogCapture log;
  factory.CreatFilmEnemy();
  EXPECT_TRUE(EnemyMgr::Instance().enemyList.empty());
  // A blocked attempt uses up no name: the index stays at 0, so 30001 is still the next to come.
  EXPECT_EQ(factory.filmIndex, 0);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u);
  // One point free again: the enemy comes there.
  player.transform().SetPosition({0, 0, 120});
  engine.RunFrames(1, 0.02f);
  factory.CreatFilmEnemy();
  ASSERT_EQ(EnemyMgr::Instance().enemyList.size(), 1u);
  EXPECT_FLOAT_EQ(EnemyMgr::Instance().enemyList[0]->transform().position().z, 0);
}

TEST_F(SpawnerWaves, TheBossChallengeSpawnsItsBatchAtPointZeroAndItsBossAtTheBossPoint) {
  DataCenter& data = DataCenter::Instance();
  data.m_GameArgs.Mode = GameMode::BossChallenge;
  data.m_UserArgs.levelXmlName = "B1";
  Monster("30001", MonsterType::Ordinary, "ordinary");
  Monster("30201", MonsterType::Boss, "boss");
  data.BcmDic["B1"].MonsterName = "30001";
  data.BossChallengeDic["B1"].BossId = "30201";
  // The tag is made known while no object carries it, so the first call for the boss meets a level
  // without a boss point.
  engine.tagsAndLayers().AddTag("BossBornPoint");
  EnemyFactoryManager& factory = Factory({2, 2});
  factory.Init("B1");
  // Point 0 has only two positions, yet all three enemies come there. Unlike a defence wave, a
  // batch is not cut to the number of positions.
  factory.CreateBossLevelMonster("30001", 3);
  ASSERT_EQ(EnemyMgr::Instance().enemyList.size(), 3u);
  for (const eng::Ref<EnemyBase>& e : EnemyMgr::Instance().enemyList) EXPECT_FLOAT_EQ(e->transform().position().z, 0);

  {
    eng::LogCapture log;
    factory.CreateBossLevelBoss("30201");
    // Without a boss point no boss is made: the three enemies of the batch remain alone and the
    // error names the tag.
    EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 3u);
    EXPECT_TRUE(log.Contains("BossBornPoint", eng::LogLevel::Error));
  }
  eng::Object& born = engine.CreateObject("BossPoint");
  born.SetTag("BossBornPoint");
  born.transform().SetPosition({7, 0, 9});
  factory.CreateBossLevelBoss("30201");
  ASSERT_EQ(EnemyMgr::Instance().enemyList.size(), 4u);
  EnemyBase& boss = *EnemyMgr::Instance().enemyList.back();
  EXPECT_FLOAT_EQ(boss.transform().position().x, 7);
  EXPECT_EQ(boss.Dead.size(), 2u);
  // Batches and the boss count nothing by name in a boss challenge.
  Kill(boss);
  EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 3u);
}

TEST_F(SpawnerWaves, TheNetworkSpawnDropsAnUnknownBornPointOrName) {
  Monster("30001", MonsterType::Ordinary, "ordinary");
  EnemyFactoryManager& factory = Factory({2});
  factory.Init(Level());
  struct Case {
    int point;
    const char* name;
  };
  // The factory has one born point, so -1 and 1 lie on either side of the only good index. The
  // other two cases pair a good point with a name that has no row. Each must return null with a
  // single error.
  for (const Case& c : {Case{-1, "30001"}, Case{1, "30001"}, Case{0, "39999"}, Case{0, ""}}) {
    SCOPED_TRACE(std::to_string(c.point) + c.name);
    eng::LogCapture log;
    EXPECT_EQ(factory.NetCreateZombie(c.point, c.name, 55), nullptr);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("net_CreateZombie", eng::LogLevel::Error));
  }
  EXPECT_TRUE(EnemyMgr::Instance().enemyList.empty());
  // Uses the id 55 that the four refused calls carried, and the manager must now find this enemy
  // under it.
  EnemyBase* enemy = factory.NetCreateZombie(0, "30001", 55);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(NetEnemyManager::Instance().FindEnemy(55), enemy);
  EXPECT_EQ(enemy->Dead.size(), 1u);
  EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 1u);
}

}  // namespace
}  // namespace spawntest
