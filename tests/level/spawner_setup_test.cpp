// The spawner's set-up: caps and the row list's key by single or network
// play, and a level whose rows and template enemies do not match, which
// plays on with one error naming each odd one out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "net/lobby_manager.h"
#include "tests/level/enemy_spawner_fixture.h"
#include "tests/support/net_players.h"

namespace spawntest {
namespace {

class SpawnerSetUp : public SpawnerLevel {
 protected:
  ~SpawnerSetUp() override { FightingNetworking::Instance().isUnet = false; }

  static void Players(int match, int room) {
    LobbyManager& lobby = LobbyManager::Instance();
    lobby.netGamePlayerDic.clear();
    lobby.roomPlayerList.clear();
    for (int p = 0; p < match; ++p) {
      lobby.netGamePlayerDic[eng::NetworkInstanceId{static_cast<unsigned>(p + 1)}] = &TestGamePlayer();
    }
    for (int p = 0; p < room; ++p) lobby.roomPlayerList.push_back(&TestLobbyPlayer());
  }
};

TEST_F(SpawnerSetUp, CapsFollowSingleOrNetworkPlayAndThePlayersInTheMatch) {
  struct Case {
    bool network;
    int players;
    int ordinary, elite, boss;
  };
  const Case cases[] = {{false, 0, 30, 3, 0}, {true, 1, 400, 20, 0}, {true, 3, 800, 40, 0}, {true, 6, 7, 8, 9}};
  Monster("30001", MonsterType::Ordinary, "ordinary");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.players);
    NewLevel();
    Players(c.players, c.players);
    FightingNetworking::Instance().isUnet = c.network;
    EnemyFactoryManager& factory = Factory();
    // The template's caps, kept for a player count the table does not know.
    factory.ordinaryEnemyMaxNumber = 7;
    factory.eliteEnemyMaxNumber = 8;
    factory.boosEnemyMaxNumber = 9;
    factory.Init(Level());
    EXPECT_EQ(factory.ordinaryEnemyMaxNumber, c.ordinary);
    EXPECT_EQ(factory.eliteEnemyMaxNumber, c.elite);
    EXPECT_EQ(factory.boosEnemyMaxNumber, c.boss);
  }
}

TEST_F(SpawnerSetUp, TheNetworkedDefenceLevelReadsTheListOfItsRoomSize) {
  DataCenter& data = DataCenter::Instance();
  Monster("30001", MonsterType::Ordinary, "ordinary");
  data.MonsterBornArgsListDicByType["Net200402"] = data.MonsterBornArgsListDicByType[kLevel];
  data.MonsterBornArgsDicByName["Net200402"] = data.MonsterBornArgsDicByName[kLevel];
  Players(2, 2);
  FightingNetworking::Instance().isUnet = true;
  LevelInfoArgs level = Level();
  level.Name = "Net2004";
  EnemyFactoryManager& factory = Factory();
  factory.Init(level);
  ASSERT_EQ(factory.ordinaryEnemyNameList.size(), 1u);
  EXPECT_EQ(factory.ordinaryEnemyNameList[0].MonsterName, "30001");
  EXPECT_TRUE(factory.enemyInitInfoDic.contains("30001"));
}

TEST_F(SpawnerSetUp, ARowWithoutItsTemplateOrATemplateWithoutItsRowIsOneErrorAndTheRestPlays) {
  struct Case {
    const char* what;
    const char* named;
  };
  const Case cases[] = {{"a row whose template is missing", "30007"},
                        {"a template enemy with no row", "30009"},
                        {"a template enemy whose row is of no known kind", "30008"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewLevel();
    DataCenter::Instance().MonsterBornArgsListDicByType.clear();
    Monster("30001", MonsterType::Ordinary, "ordinary");
    Monster(c.named, MonsterType::Ordinary, "ordinary");
    if (std::string(c.named) == "30007") {
      std::filesystem::remove(assets.root() / "Enemy/Prefabs/30007.prefab");
    } else if (std::string(c.named) == "30008") {
      auto& lists = DataCenter::Instance().MonsterBornArgsListDicByType[kLevel];
      std::erase_if(lists["ordinary"], [](const MonsterBornArgs& r) { return r.MonsterName == "30008"; });
      // Made by hand, its pool is there; the row's kind word is none of the four.
      PoolBase::Instance().RegisterNewPool("Enemy/Prefabs/30008", 1);
      DataCenter::Instance().MonsterBornArgsDicByName[kLevel]["30008"].MonsterType = "Ordinary";
    } else {
      // Its pool is made, but the level lists it no more.
      PoolBase::Instance().RegisterNewPool("Enemy/Prefabs/30009", 1);
      auto& rows = DataCenter::Instance().MonsterBornArgsListDicByType[kLevel]["ordinary"];
      std::erase_if(rows, [](const MonsterBornArgs& r) { return r.MonsterName == "30009"; });
      DataCenter::Instance().MonsterBornArgsDicByName[kLevel].erase("30009");
    }
    EnemyFactoryManager& factory = Factory();
    eng::LogCapture log;
    factory.Init(Level());
    // The layer that found the fault names it (the resources and the pool
    // service each say so of a missing template); the spawner adds nothing.
    const std::size_t errors = log.CountAt(eng::LogLevel::Error);
    EXPECT_GE(errors, 1u);
    for (const eng::LogEntry& e : log.Entries()) {
      if (e.level == eng::LogLevel::Error) {
        EXPECT_NE(e.message.find(c.named), std::string::npos) << e.message;
      }
    }
    EXPECT_FALSE(factory.enemyInitInfoDic.contains(c.named));
    ASSERT_EQ(factory.ordinaryEnemyNameList.size(), 1u);
    // The passes draw only what can spawn.
    factory.ordinaryOdds = 100;
    for (int pass = 0; pass < 3; ++pass) factory.CreateEnemy(5);
    EXPECT_EQ(factory.currectOrdinaryEnemyNumber, 3);
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), errors);
  }
}

}  // namespace
}  // namespace spawntest
