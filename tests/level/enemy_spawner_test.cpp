// The enemy spawner: its set-up from the level's lists and pools, spawns at
// the born points, the live counts and kill events per game mode, and the
// templates, names and born points that a spawn refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/base/log.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/navigation_world.h"
#include "foundation/kv_random_util.h"
#include "tests/level/enemy_spawner_fixture.h"

namespace spawntest {
namespace {

using Spawner = SpawnerLevel;

// Checks the spawner along one road: Monster writes a row, a spawn-list entry and a template,
// Factory lays out the born points, and Init turns the level's lists into pools and dictionaries
// for the spawns. The mode must be set before Init, which reads the lists differently by mode.
// SpawnCounted is used where live counts matter, and Kill then plays the death and the body's
// removal. Singletons outlive a loop's cases, so NewLevel drops the pools, bodies and live list,
// while the monster lists stay until a test clears them.
TEST_F(Spawner, SetUpReadsEveryPooledEnemyWithItsLevelRowOnlyInSurvivalLevels) {
  struct Case {
    GameMode mode;
    int endDay, maxNumber;
  };
  // 6 and 4 are the values Monster writes into the spawn list. Outside survival the row is not
  // used and the fixed 999 and 1 stand in its place.
  const Case cases[] = {
      {GameMode::Survival, 6, 4},
      {GameMode::Wifi_Survival, 6, 4},
      {GameMode::Film, 999, 1},
      {GameMode::BossChallenge, 999, 1},
  };
  // Written once, before the loop: Monster appends to the spawn list and NewLevel does not clear
  // it, so a call per case would list the same monster again.
  Monster("30001", MonsterType::Ordinary, "ordinary");
  Monster("30101", MonsterType::Elite, "elite");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    NewLevel();
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    EnemyFactoryManager& factory = Factory();
    factory.Init(Level());
    ASSERT_EQ(factory.enemyInitInfoDic.size(), 2u);
    EXPECT_EQ(factory.ordinaryEnemyNameList.size(), 1u);
    EXPECT_EQ(factory.eliteEnemyNameList.size(), 1u);
    EXPECT_EQ(factory.enemyInitInfoDic["30101"].eType, MonsterType::Elite);
    EXPECT_EQ(factory.enemyInitInfoDic["30001"].EndDay, c.endDay);
    EXPECT_EQ(factory.enemyMaxNumberDic["30001"], c.maxNumber);
    EXPECT_EQ(factory.enemyCurrectNumberDic["30001"], 0);
    // Filling the pools must not put an enemy into play.
    EXPECT_TRUE(engine.FindObjectsWithTag("T_Enemy").empty());
  }
}

TEST_F(Spawner, BornPointsHandOutTheirPositionsInTurnAndEnemiesFaceAWholeRandomYaw) {
  Monster("30001", MonsterType::Ordinary, "ordinary");
  // Born point 0 has positions at x = 0, 10 and 20. Born point 1 lies at z = 100 with two of its
  // own.
  EnemyFactoryManager& factory = Factory({3, 2});
  factory.Init(Level());
  eng::Object& player = engine.CreateObject("Player");
  KvRandomUtil::Instance().SetSeed(11);
  // The fourth spawn wraps round to the first position, so five spawns give 0, 10, 20, 0, 10.
  const float expectedX[] = {0, 10, 20, 0, 10};
  std::set<int> yaws;
  for (float x : expectedX) {
    EnemyBase* enemy = factory.spawnEnemy(0, "30001", &player);
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->transform().position().x, x);
    // The cast holds because the templates carry SpyEnemy as their controller. A list of exactly
    // one entry also shows that the search was asked for once per spawn.
    EXPECT_EQ(static_cast<SpyEnemy&>(*enemy->enemyController).searched, std::vector<eng::Object*>{&player});
  }
  EnemyBase* second = factory.spawnEnemy(1, "30001", nullptr);
  ASSERT_NE(second, nullptr);
  // z tells the born points apart, since their x values overlap.
  EXPECT_FLOAT_EQ(second->transform().position().z, 100);
  // Without a player the search is still asked for, with null passed on.
  EXPECT_EQ(static_cast<SpyEnemy&>(*second->enemyController).searched, std::vector<eng::Object*>{nullptr});
  EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 6u);

  for (int i = 0; i < 200; ++i) {
    EnemyBase* enemy = factory.spawnEnemy(1, "30001", nullptr);
    ASSERT_NE(enemy, nullptr);
    // The yaw is read back from the rotation as a float, so it is compared with the nearest whole
    // degree within a small tolerance.
    const float yaw = enemy->transform().eulerAngles().y;
    const int whole = static_cast<int>(std::lround(yaw)) % 360;
    EXPECT_NEAR(yaw, static_cast<float>(whole), 1e-3f) << yaw;
    yaws.insert(whole);
  }
  // The set is sorted, so its first and last entries are the smallest and largest yaw seen.
  EXPECT_GE(*yaws.begin(), 0);
  EXPECT_LE(*yaws.rbegin(), 359);
  // 200 even draws from 360 degrees would give about 154 different values, so 100 leaves plenty of
  // room while still ruling out a few fixed directions.
  EXPECT_GT(yaws.size(), 100u);
}

TEST_F(Spawner, DeathsLowerTheLiveCountsByKindAndOutsideDefenceAndBossLevelsByName) {
  struct Case {
    GameMode mode;
    // Whether a death also lowers the count kept under the monster's name. The counts per kind
    // fall in each of the modes listed.
    bool byName;
  };
  const Case cases[] = {
      {GameMode::Survival, true},       {GameMode::Wifi_Survival, true}, {GameMode::Wifi, true},
      {GameMode::Defense, false},       {GameMode::Wifi_Defense, false}, {GameMode::BossChallenge, false},
  };
  Monster("30001", MonsterType::Ordinary, "ordinary");
  Monster("30101", MonsterType::Elite, "elite");
  Monster("30301", MonsterType::Specia, "specia");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    NewLevel();
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    EnemyFactoryManager& factory = Factory();
    factory.Init(Level());
    EnemyBase* first = factory.SpawnCounted(0, "30001", nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(factory.SpawnCounted(0, "30001", nullptr), nullptr);
    EnemyBase* elite = factory.SpawnCounted(0, "30101", nullptr);
    EnemyBase* special = factory.SpawnCounted(0, "30301", nullptr);
    ASSERT_TRUE(elite && special);
    EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 2);
    EXPECT_EQ(factory.currectSpeciaEnemyNumber, 1);
    EXPECT_EQ(factory.enemyCurrectNumberDic["30001"], 2);
    // Special enemies are counted by kind only, so their entry by name stays at 0 even while one
    // is alive.
    EXPECT_EQ(factory.enemyCurrectNumberDic["30301"], 0);

    Kill(*first);
    Kill(*elite);
    Kill(*special);
    // A second removal of the same body raises nothing more.
    first->SubNumber();
    // Two spawned and one killed. The repeated SubNumber above would have brought this to 0 if a
    // body could be counted out twice.
    EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 1);
    EXPECT_EQ(factory.currectEliteEnemyNumber, 0);
    EXPECT_EQ(factory.currectSpeciaEnemyNumber, 0);
    EXPECT_EQ(factory.enemyCurrectNumberDic["30001"], c.byName ? 1 : 2);
    EXPECT_EQ(factory.enemyCurrectNumberDic["30101"], c.byName ? 0 : 1);
    EXPECT_EQ(factory.enemyCurrectNumberDic["30301"], 0);
    // Four were spawned and three killed, so the second ordinary enemy is the one left.
    EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 1u);
    EXPECT_FALSE(EnemyMgr::Instance().Contains(*first));

    // A death the spawner never counted leaves every count at 0 or above.
    factory.enemyDead(elite->monsterArgs, eng::Ref<eng::Object>(&elite->object()));
    EXPECT_EQ(factory.currectEliteEnemyNumber, 0);
    // In the modes that count by name the elite's entry is already 0 here, so one more unguarded
    // subtraction would make it -1.
    EXPECT_GE(factory.enemyCurrectNumberDic["30101"], 0);
  }
}

// Coins and gems lying in the scene, by pool name.
int LootOnTheGround(eng::Engine& engine) {
  int n = 0;
  for (const auto& [name, pool] : PoolBase::Instance().m_Pools) {
    // rfind with start 0 can only match at the beginning, so this is a prefix test that skips the
    // pools of enemies and sounds.
    if (name.rfind("Gold_", 0) != 0 && name.rfind("Gem_", 0) != 0) continue;
    // The loot templates set no tag, so the pieces are looked for among the untagged objects and
    // told apart by their base name.
    for (eng::Object* o : engine.FindObjectsWithTag("Untagged")) n += o->baseName() == name ? 1 : 0;
  }
  return n;
}

TEST_F(Spawner, AKillCountsForTheModeAndRollsLootOnlyWhereTheModeDrops) {
  struct Case {
    const char* what;
    GameMode mode;
    MonsterType type;
    // The exact scores each event must carry, in order. An empty list means the event must not be
    // raised at all.
    std::vector<int> survival, boss;
    bool loot;
  };
  // Level 8 always drops.
  const Case cases[] = {
      {"survival ordinary", GameMode::Survival, MonsterType::Ordinary, {8}, {}, true},
      {"survival boss", GameMode::Survival, MonsterType::Boss, {8}, {}, true},
      {"survival special", GameMode::Survival, MonsterType::Specia, {}, {}, true},
      {"boss level elite", GameMode::BossChallenge, MonsterType::Elite, {}, {2}, true},
      {"boss level boss", GameMode::BossChallenge, MonsterType::Boss, {}, {}, true},
      {"network survival", GameMode::Wifi_Survival, MonsterType::Ordinary, {}, {}, false},
      {"defence", GameMode::Defense, MonsterType::Ordinary, {}, {}, false},
      {"network defence", GameMode::Wifi_Defense, MonsterType::Elite, {}, {}, false},
      {"plain network", GameMode::Wifi, MonsterType::Ordinary, {}, {}, true},
      {"film", GameMode::Film, MonsterType::Ordinary, {}, {}, true},
  };
  int name = 30000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name per case gives each its own row, template and pool, so nothing carries over from
    // a case with another monster type.
    const std::string monster = std::to_string(++name);
    NewLevel();
    // Otherwise Init would also read the monsters of the earlier cases.
    DataCenter::Instance().MonsterBornArgsListDicByType.clear();
    DataCenter::Instance().m_GameArgs.Mode = c.mode;
    Monster(monster, c.type, "ordinary", 8);
    // The spy listens for the whole test, so its lists are emptied for each case.
    kills.survivalScores.clear();
    kills.bossScores.clear();
    EnemyFactoryManager& factory = Factory();
    factory.Init(Level());
    // The earlier cases' coins still lie in the scene.
    const int before = LootOnTheGround(engine);
    EnemyBase* enemy = factory.SpawnCounted(0, monster, nullptr);
    ASSERT_NE(enemy, nullptr);
    Kill(*enemy);
    // The score comes at the moment of death, the loot half a second later.
    EXPECT_EQ(kills.survivalScores, c.survival);
    EXPECT_EQ(kills.bossScores, c.boss);
    EXPECT_EQ(LootOnTheGround(engine), before);
    RunSeconds(0.6f);
    // Exactly one piece where the mode drops, whichever coin or gem the roll picks, and none in
    // the modes that do not.
    EXPECT_EQ(LootOnTheGround(engine), before + (c.loot ? 1 : 0));
  }
}

TEST_F(Spawner, AFilmEnemyCountsOneKillPerDeathAcrossItsSpawns) {
  DataCenter::Instance().m_GameArgs.Mode = GameMode::Film;
  Monster("30001", MonsterType::Ordinary, "ordinary");
  EnemyFactoryManager& factory = Factory();
  factory.Init(Level());
  EnemyBase* enemy = factory.spawnEnemy(0, "30001", nullptr);
  ASSERT_NE(enemy, nullptr);
  Kill(*enemy);
  // The body is removed a second time, and the film count must stay at 1.
  enemy->SubNumber();
  EXPECT_EQ(kills.filmKills, 1);
  EXPECT_TRUE(EnemyMgr::Instance().enemyList.empty());

  // Given back and taken again: the new life is subscribed once, not twice.
  PoolBase::Instance().SubUnSpawn("30001", eng::Ref<eng::Object>(&enemy->object()));
  EnemyBase* again = factory.spawnEnemy(0, "30001", nullptr);
  // The pool hands back the very same body, so subscriptions left from its first life would still
  // be on it.
  ASSERT_EQ(again, enemy);
  // One listener per event. With the old ones kept there would be two, and the next death would
  // count twice and end at 3 instead of 2.
  EXPECT_EQ(again->Dead.size(), 1u);
  EXPECT_EQ(again->Drop.size(), 1u);
  EXPECT_EQ(again->playSound.size(), 1u);
  Kill(*again);
  EXPECT_EQ(kills.filmKills, 2);
}

TEST_F(Spawner, AnEnemySoundPlaysThroughTheAudioManager) {
  DataCenter::Instance().m_UserArgs.OptionSound = 1;
  Monster("30001", MonsterType::Ordinary, "ordinary");
  EnemyFactoryManager& factory = Factory();
  factory.Init(Level());
  EnemyBase* enemy = factory.spawnEnemy(0, "30001", nullptr);
  ASSERT_NE(enemy, nullptr);
  // Opened after the spawn, so only lines from playing the sound are counted.
  eng::LogCapture log;
  // No sound of this name is set up here, so the audio manager's complaint is the sign that the
  // request reached it, and reached it once.
  enemy->PlayReadyOrAttackSound("Zombie_Roar", enemy->transform());
  EXPECT_EQ(log.Count("Audio not config Zombie_Roar"), 1u);
}

TEST_F(Spawner, BadTemplatesNamesAndBornPointsAreOneErrorAndSpawnNothing) {
  struct Case {
    const char* what;
    // Text the error must contain. For a bad template it is also the name of the monster to write.
    const char* named;
    bool badTemplate;  // the level lists the monster `named` with this fault
    bool hasRow, hasActor;
    std::function<void(EnemyFactoryManager&)> act;       // after it; none: the set-up is the bad step
  };
  const Case cases[] = {
      {"a pooled template without EnemyBase", "30002",
true, true, false, nullptr},
      {"a monster name with no row", "30003",
true, false, true, nullptr},
      {"a born point without points", "Born1", false, true, true,
       [](EnemyFactoryManager& f) { EXPECT_EQ(f.SpawnCounted(1, "30001", nullptr), nullptr); }},
      {"a born point that does not exist", "born point 7", false, true, true,
       [](EnemyFactoryManager& f) { EXPECT_EQ(f.SpawnCounted(7, "30001", nullptr), nullptr); }},
      {"a name with no pool", "30001", false, true, true,
       [](EnemyFactoryManager& f) {
         // Taken away after Init, so the monster is still configured and only its pool is gone.
         PoolBase::Instance().m_Pools.erase("30001");
         EXPECT_EQ(f.SpawnCounted(0, "30001", nullptr), nullptr);
       }},
      {"a name never configured", "39999", false, true, true,
       [](EnemyFactoryManager& f) { EXPECT_EQ(f.SpawnCounted(0, "39999", nullptr), nullptr); }},
      {"a born point off the navigation mesh", "off the navigation mesh", false, true, true,
       [](EnemyFactoryManager& f) {
         // The mesh covers a small patch around (500, 500), far from the born points near the
         // origin. The other cases spawn with no mesh at all, so being off the mesh only refuses a
         // spawn when a mesh exists.
         eng::NavGeometry far;
         far.AddQuad({500, 0, 500}, {20, 20});
         ASSERT_TRUE(eng::Navigation().BuildFromGeometry(far));
         EXPECT_EQ(f.SpawnCounted(0, "30001", nullptr), nullptr);
         // The navigation world outlives this case. With the far mesh left in place, the good
         // spawn at the end would be refused too.
         eng::Navigation().Clear();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewLevel();
    // Monster appends, so the list is emptied first and each case holds only the good monster and,
    // at most, one bad one.
    DataCenter::Instance().MonsterBornArgsListDicByType.clear();
    Monster("30001", MonsterType::Ordinary, "ordinary");
    if (c.badTemplate) Monster(c.named, MonsterType::Ordinary, "ordinary", 1, c.hasRow, c.hasActor);
    // The second born point, Born1, gets no positions, which is the fault one of the cases asks
    // for.
    EnemyFactoryManager& factory = Factory({2, 0});
    // Held by pointer so that a fresh capture can replace it, and errors from Init are not mixed
    // with those of the refused spawn.
    auto log = std::make_unique<eng::LogCapture>();
    factory.Init(Level());
    if (c.act) {
      // When the fault lies in the spawn, the set-up before it must pass without an error.
      EXPECT_EQ(log->CountAt(eng::LogLevel::Error), 0u);
      log = std::make_unique<eng::LogCapture>();
      c.act(factory);
    } else {
      // A monster that fails the set-up is left out of the dictionary instead of being kept half
      // configured.
      EXPECT_FALSE(factory.enemyInitInfoDic.contains(c.named));
    }
    EXPECT_EQ(log->CountAt(eng::LogLevel::Error), 1u);
    EXPECT_TRUE(log->Contains(c.named, eng::LogLevel::Error));
    // A refused spawn must not leave a count raised, or the spawner would believe in an enemy that
    // is not there.
    EXPECT_EQ(Live(factory), 0);
    EXPECT_EQ(factory.enemyCurrectNumberDic["30001"], 0);
    EXPECT_TRUE(EnemyMgr::Instance().enemyList.empty());
  }
  // The good monster beside a bad template still spawns.
  NewLevel();
  // The last case left only the good monster listed. This adds one with a row but no EnemyBase,
  // and the spawn below shows that Init carries on past it.
  Monster("30002", MonsterType::Ordinary, "ordinary", 1, true, false);
  EnemyFactoryManager& factory = Factory();
  factory.Init(Level());
  EXPECT_NE(factory.SpawnCounted(0, "30001", nullptr), nullptr);
  EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 1);
}

}  // namespace
}  // namespace spawntest
