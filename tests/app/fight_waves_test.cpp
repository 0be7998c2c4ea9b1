// The waves of --fight-enemies: the list becomes the scene's spawn rows by
// kind, each wave spawns it at the born points in turn, and the next wave
// waits until every body is back in its pool; what cannot be used is one
// error each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/fight_waves.h"
#include "engine/base/log.h"
#include "tests/level/enemy_spawner_fixture.h"

namespace fightwavestest {
namespace {

// A test first builds the spawner with Factory, then adds the aid with Waves, sets further fields
// if it needs them, and calls Begin. After that it runs the engine frame by frame and reads the
// result from EnemyMgr and from the log lines, which also show the order of spawn, death and
// return to the pool.
class FightWavesField : public spawntest::SpawnerLevel {
 protected:
  // Gives the monster table one ordinary and one elite row. The name 99999, used further down, has
  // no row.
  FightWavesField() {
    Monster("30001", MonsterType::Ordinary, "ordinary");
    Monster("40009", MonsterType::Elite, "elite");
  }

  // Returns the aid without starting it, so that a test can still set `born` before Begin.
  FightWaves& Waves(std::vector<FightWaves::Entry> list, int waves) {
    FightWaves& aid = engine.CreateObject("FightAid").AddComponent<FightWaves>();
    aid.scene = "Field";
    aid.enemies = std::move(list);
    aid.waves = waves;
    return aid;
  }

  // Gives a copy of the list, so a loop that kills enemies does not walk the manager's own list
  // while deaths change it. Empty references are skipped.
  std::vector<EnemyBase*> LiveEnemies() const {
    std::vector<EnemyBase*> live;
    for (const eng::Ref<EnemyBase>& e : EnemyMgr::Instance().enemyList) {
      if (e) live.push_back(e.get());
    }
    return live;
  }

  // Every live enemy dies and its body goes back to its pool.
  void KillAndReturnAll() {
    for (EnemyBase* enemy : LiveEnemies()) {
      // The name and the body are taken before the kill, so returning the body does not depend on
      // what a dead enemy still holds.
      const std::string name = enemy->monsterArgs.Name;
      eng::Ref<eng::Object> body(&enemy->object());
      Kill(*enemy);
      PoolBase::Instance().SubUnSpawn(name, body);
    }
  }

  // Captures the whole test, so a count covers everything since the start. Tests that build
  // several levels clear it for each one.
  eng::LogCapture log;
};

TEST_F(FightWavesField, TheListBecomesTheScenesSpawnRowsByKindWithTheCountsOfARepeatedName) {
  EnemyFactoryManager& factory = Factory();
  // The two entries for 30001 add up to 2 + 1 = 3 in a single row, 40009 goes to the elite list,
  // and 99999 is dropped with one error.
  Waves({{"30001", 2}, {"99999", 1}, {"40009", 1}, {"30001", 1}}, 1).Begin();
  const DataCenter& data = DataCenter::Instance();
  const auto& lists = data.MonsterBornArgsListDicByType.find("Field")->second;
  ASSERT_EQ(lists.at("ordinary").size(), 1u);
  EXPECT_EQ(lists.at("ordinary")[0].MaxNumber, 3);
  ASSERT_EQ(lists.at("elite").size(), 1u);
  EXPECT_EQ(lists.at("elite")[0].MonsterName, "40009");
  EXPECT_EQ(factory.levelInfoArgs.OrdinaryEnemyMaxNumber, 3);
  EXPECT_EQ(factory.levelInfoArgs.EliteEnemyMaxNumber, 1);
  EXPECT_EQ(factory.enemyMaxNumberDic["30001"], 3);
  EXPECT_EQ(log.Count("FightAid: the monster \"99999\" has no row in the monster table; it is left out"), 1u);
}

TEST_F(FightWavesField, AWaveSpawnsTwoAFrameAtTheBornPointsInTurn) {
  // Each number is the count of positions at one born point: two at the first and one at the
  // second. The points lie 100 apart on z and the positions of one point 10 apart on x.
  EnemyFactoryManager& factory = Factory({2, 1});
  Waves({{"30001", 3}, {"40009", 1}}, 1).Begin();
  // Two enemies appear in each frame, so the wave of 3 + 1 needs two frames.
  engine.RunFrame(0.02f);
  EXPECT_EQ(LiveEnemies().size(), 2u);
  engine.RunFrame(0.02f);
  const std::vector<EnemyBase*> live = LiveEnemies();
  ASSERT_EQ(live.size(), 4u);
  // Born points 0, 1, 0, 1: point 0 hands out its positions in turn.
  const eng::Vector3 expected[] = {{0, 0, 0}, {0, 0, 100}, {10, 0, 0}, {0, 0, 100}};
  for (std::size_t i = 0; i < live.size(); ++i) EXPECT_EQ(live[i]->transform().position(), expected[i]) << i;
  EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 3);
  EXPECT_EQ(factory.currectEliteEnemyNumber, 1);
  // The first spawn finds a copy waiting in the pool and the second has to make another, so the
  // number of copies goes from 1 to 2.
  EXPECT_EQ(log.Count("HubSpy: 1 enemy spawned 30001 at (0.0, 0.0, 0.0) reused copy (1 copies)"), 1u);
  EXPECT_EQ(log.Count("HubSpy: 1 enemy spawned 30001 at (0.0, 0.0, 100.0) new copy (2 copies)"), 1u);
  EXPECT_EQ(log.Count("HubSpy: 2 EnemyMgr count 4"), 1u);
}

TEST_F(FightWavesField, ANamedBornPointTakesTheWholeWaveAtItsSpotsInTurn) {
  Factory({2, 3});
  FightWaves& aid = Waves({{"30001", 4}}, 1);
  aid.born = "Born1";
  aid.Begin();
  engine.RunFrames(2, 0.02f);
  const std::vector<EnemyBase*> live = LiveEnemies();
  ASSERT_EQ(live.size(), 4u);
  // Born1 has three positions for four enemies: x runs 0, 10, 20 and then starts again at 0. The
  // first born point gets none of them.
  const eng::Vector3 expected[] = {{0, 0, 100}, {10, 0, 100}, {20, 0, 100}, {0, 0, 100}};
  for (std::size_t i = 0; i < live.size(); ++i) EXPECT_EQ(live[i]->transform().position(), expected[i]) << i;
  EXPECT_EQ(log.Count("FightAid: every enemy is born at Born1"), 1u);
}

TEST_F(FightWavesField, ABornPointNamedButNotThereIsOneErrorAndEveryPointIsUsed) {
  // Born0 has no spot: named, it cannot be used either.
  for (const char* name : {"BornNorth", "Born0"}) {
    SCOPED_TRACE(name);
    NewLevel();
    // The spawner and the aid of the previous round are removed, or two of each would act on the
    // same scene.
    for (eng::Object* o : engine.RootObjects()) {
      if (o->name() == "EnemyFactory" || o->name() == "FightAid") engine.DestroyImmediate(*o);
    }
    log.Clear();
    // Born0 has no position, Born1 has one at z 100 and Born2 one at z 200.
    Factory({0, 1, 1});
    FightWaves& aid = Waves({{"30001", 2}}, 1);
    aid.born = name;
    aid.Begin();
    engine.RunFrame(0.02f);
    EXPECT_EQ(log.Count(std::string("FightAid: the EnemyFactoryManager of Field has no born point \"") + name +
                        "\" with a position; the enemies are born at every born point in turn"),
              1u);
    // Two enemies take the two usable points one after the other. Born0 is passed over and does
    // not use up a turn.
    EXPECT_EQ(log.Count("enemy spawned 30001 at (0.0, 0.0, 100.0)"), 1u);
    EXPECT_EQ(log.Count("enemy spawned 30001 at (0.0, 0.0, 200.0)"), 1u);
  }
}

TEST_F(FightWavesField, TheNextWaveWaitsForEveryBodyInItsPoolAndReusesThem) {
  Factory();
  Waves({{"30001", 2}}, 2).Begin();
  engine.RunFrame(0.02f);
  // Dead but still lying: no wave ends.
  for (EnemyBase* enemy : LiveEnemies()) Kill(*enemy);
  engine.RunFrame(0.02f);
  EXPECT_EQ(log.Count("enemy Drop 30001"), 2u);
  EXPECT_EQ(log.Count("enemy Dead 30001"), 2u);
  EXPECT_EQ(log.Count("EnemyMgr count 0"), 1u);
  EXPECT_EQ(log.Count("wave 1 end"), 0u);
  // The dead have already left the manager's list, so their bodies are found by tag instead.
  for (eng::Object* o : engine.FindObjectsWithTag("T_Enemy")) {
    PoolBase::Instance().SubUnSpawn("30001", eng::Ref<eng::Object>(o));
  }
  engine.RunFrame(0.02f);
  // The kill came after the first frame and the return is noticed in the third: two frames of 0.02
  // s make 0.04 s.
  EXPECT_EQ(log.Count("enemy back in pool 30001 0.04 s after its death"), 2u);
  EXPECT_EQ(log.Count("wave 1 end"), 1u);
  EXPECT_EQ(log.Count("wave 2 start 2 enemies"), 1u);
  engine.RunFrame(0.02f);
  EXPECT_EQ(LiveEnemies().size(), 2u);
  // Both spawns of the second wave reuse a body and the total stays at 2, so no third copy was
  // made.
  EXPECT_EQ(log.Count("reused copy (2 copies)"), 2u);
  KillAndReturnAll();
  engine.RunFrames(2, 0.02f);
  EXPECT_EQ(log.Count("wave 2 end"), 1u);
  // The aid was given two waves, so it stops here even though every body is back in the pool.
  EXPECT_EQ(log.Count("wave 3 start"), 0u);
  EXPECT_TRUE(log.Contains("FightAid: every wave is over"));
}

TEST_F(FightWavesField, ASceneItCannotUseIsOneErrorAndSpawnsNothing) {
  struct Case {
    const char* what;
    std::vector<int> bornPoints;  // none: no spawner at all
    bool spawner;
    std::vector<FightWaves::Entry> list;
    const char* error;
  };
  // The second case does have a spawner and a born point, but the point has no position. It gets
  // its own message, so the two faults can be told apart.
  const Case cases[] = {
      {"no spawner", {}, false, {{"30001", 1}},
       "FightAid: the scene Field has no EnemyFactoryManager; no enemies are spawned"},
      {"no born point", {0}, true, {{"30001", 1}},
       "FightAid: the EnemyFactoryManager of Field has no born point with a position; no enemies are spawned"},
      {"no known monster", {1}, true, {{"99999", 1}},
       "FightAid: no monster of --fight-enemies has a row; no enemies are spawned"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewLevel();
    for (eng::Object* o : engine.RootObjects()) {
      if (o->name() == "EnemyFactory" || o->name() == "FightAid") engine.DestroyImmediate(*o);
    }
    log.Clear();
    if (c.spawner) Factory(c.bornPoints);
    Waves(c.list, 1).Begin();
    // Two frames are run so that an enemy spawned late would still be caught.
    engine.RunFrames(2, 0.02f);
    EXPECT_EQ(log.Count(c.error), 1u);
    EXPECT_TRUE(LiveEnemies().empty());
    EXPECT_EQ(log.Count("wave 1 start"), 0u);
  }
}

TEST(FightWavesModes, EveryModeNameReadsBackAndOthersAreNone) {
  // Goes from the mode to its name and back, so no name is written down here and two modes sharing
  // a name would be noticed.
  for (GameMode mode : {GameMode::Film, GameMode::Survival, GameMode::Defense, GameMode::Wifi,
                        GameMode::Wifi_Survival, GameMode::Wifi_Defense, GameMode::BossChallenge}) {
    EXPECT_EQ(FightWaves::ModeNamed(FightWaves::ModeName(mode)), mode);
  }
  // Names must match exactly: one in lower case gives no mode instead of a near match.
  EXPECT_EQ(FightWaves::ModeNamed("survival"), std::nullopt);
  EXPECT_EQ(FightWaves::ModeNamed(""), std::nullopt);
}

}  // namespace
}  // namespace fightwavestest
