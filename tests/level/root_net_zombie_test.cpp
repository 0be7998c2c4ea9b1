// "net_CreateZombie" on the host: the enemy is made at the next position of
// that born point of the network spawner, numbered, listed and found by its
// number; what the message names badly makes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "net/lobby_manager.h"
#include "net/net_enemy_manager.h"
#include "net/net_event_recorder.h"
#include "tests/level/enemy_spawner_fixture.h"

namespace spawntest {
namespace {

// Builds a host in network survival whose spawner has two born points, the first with two
// positions and the second with one. The same spawner is handed to NetEnemyManager, through which
// the tests make their enemies.
class RootNetZombie : public SpawnerLevel {
 protected:
  RootNetZombie() {
    Monster("30001", MonsterType::Ordinary, "ordinary");
    factory = &Factory({2, 1});
    factory->Init(Level());
    NetEnemyManager::Instance().enemyFactoryManger = factory;
    FightingNetworking& net = FightingNetworking::Instance();
    net.isUnet = true;
    net.isServer = true;
    DataCenter::Instance().m_GameArgs.Mode = GameMode::Wifi_Survival;
    engine.CreateObject("Recorder").AddComponent<NetEventRecorder>();
  }

  EnemyFactoryManager* factory = nullptr;
};

// The lobby's relay turns the host's "net_CreateZombie" into this call.
TEST_F(RootNetZombie, TheHostsMessageMakesTheEnemyAtItsBornPointWithTheNextId) {
  // Read before the first call, since each enemy made takes the next number from this counter.
  const int firstId = FightingNetworking::Instance().AiNetNum;
  NetEnemyManager& net = NetEnemyManager::Instance();
  // Two calls on point 0 use its two positions in turn, x = 0 and x = 10; point 1 lies at z = 100.
  net.RpcCreateZombie(0, "30001");
  net.RpcCreateZombie(0, "30001");
  net.RpcCreateZombie(1, "30001");
  EnemyBase* first = net.FindEnemy(firstId);
  EnemyBase* second = net.FindEnemy(firstId + 1);
  EnemyBase* third = net.FindEnemy(firstId + 2);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->_netId, firstId);
  EXPECT_FLOAT_EQ(first->transform().position().x, 0);
  EXPECT_FLOAT_EQ(second->transform().position().x, 10);
  EXPECT_FLOAT_EQ(third->transform().position().z, 100);
  EXPECT_EQ(EnemyMgr::Instance().enemyList.size(), 3u);
}

TEST_F(RootNetZombie, NetworkDefenceEnemiesHuntTheHostsPlayer) {
  DataCenter::Instance().m_GameArgs.Mode = GameMode::Wifi_Defense;
  eng::Object& hostRole = engine.CreateObject("HostRole");
  // The match has to stand before the enemy is made, as its target is looked at right after
  // creation.
  LobbyManager::Instance().MakeOfflineMatch(&hostRole, 1, true);
  EnemyBase* enemy = NetEnemyManager::Instance().RpcCreateZombie(0, "30001");
  ASSERT_TRUE(enemy);
  // The cast relies on the fixture giving this monster a SpyEnemy as controller. The list must
  // hold the host's role exactly once and nothing else.
  EXPECT_EQ(static_cast<SpyEnemy&>(*enemy->enemyController).searched, std::vector<eng::Object*>{&hostRole});
}

TEST_F(RootNetZombie, ABadMessageMakesNothing) {
  struct Case {
    const char* name;
    int born;
    std::string monster;
  };
  // The spawner has two born points, so index 2 is the first one past the end.
  for (const Case& c : {Case{"born point past the end", 2, "30001"}, Case{"negative born point", -1, "30001"},
                        Case{"monster without a pool", 0, "99999"}}) {
    SCOPED_TRACE(c.name);
    // A fresh capture for each case, so the one error expected is that case's own.
    eng::LogCapture log;
    EXPECT_EQ(NetEnemyManager::Instance().RpcCreateZombie(c.born, c.monster), nullptr);
    EXPECT_TRUE(EnemyMgr::Instance().enemyList.empty());
    EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  }
  // Born point and monster are valid in the last call, so the missing spawner is the only reason
  // left for making nothing.
  NetEnemyManager::Instance().enemyFactoryManger.reset();
  FightingNetworking::Instance().isServer = true;
  eng::LogCapture log;
  EXPECT_EQ(NetEnemyManager::Instance().RpcCreateZombie(0, "30001"), nullptr);
  EXPECT_TRUE(log.Contains("no enemy spawner", eng::LogLevel::Error));
}

}  // namespace
}  // namespace spawntest
