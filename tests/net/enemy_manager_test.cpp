// The network enemy manager in a room of four: the host numbers its enemies
// and every peer holds the same enemy under the same id at the same born
// point; the clients mirror what the host decided; what a peer cannot apply
// changes nothing there and logs one line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "net/lobby_manager.h"
#include "tests/net/enemy_room_fixture.h"

namespace enemynet {
namespace {

using eng::LogCapture;
using eng::LogLevel;

TEST(EnemyManagerRoom, EveryPeerHoldsTheHostsEnemiesUnderTheSameIdsAtTheSameBornPoints) {
  EnemyRoom r;
  NetEnemyManager& host = r.HostManager();
  host.SendInstEnemy(0, kMonster);
  host.SendInstEnemy(0, kMonster);
  host.SendInstEnemy(1, kMonster);
  ASSERT_TRUE(r.room.Pump([&] { return r.EveryoneHolds({1, 2, 3}); }));
  EXPECT_EQ(host.netEnemyId, 3);
  struct Place {
    int id;
    eng::Vector3 at;
  };
  for (nettest::Peer* peer : r.room.all()) {
    NetEnemyManager& manager = *r.Manager(*peer);
    for (const Place& p : {Place{1, {0, 0, 0}}, Place{2, {10, 0, 0}}, Place{3, {0, 0, 100}}}) {
      SCOPED_TRACE(p.id);
      EnemyBase& enemy = *manager.enemyDic.at(p.id);
      SyncPosRot_Enemy& pose = *manager.syncDic.at(p.id);
      EXPECT_EQ(enemy._netId, p.id);
      EXPECT_EQ(enemy.transform().position(), p.at);
      EXPECT_EQ(enemy.enemyController->netObjectType, NetObjectType::Enemy);
      EXPECT_EQ(pose.netId(), host.syncDic.at(p.id)->netId()) << "the same pose object on every peer";
      EXPECT_EQ(pose.enemyTransform.get(), &enemy.transform());
      EXPECT_EQ(pose.transform().parent(), &manager.transform());
    }
  }
}

TEST(EnemyManagerRoom, TheHostTurnsItsEnemyAndAClientsCopyKeepsItsPooledRotation) {
  EnemyRoom r;
  NetEnemyManager& host = r.HostManager();
  host.SendInstEnemy(0, kMonster);
  // The flags are the process's: the host's own client reads them as the
  // host's, then the clients as a client's.
  for (int i = 0; i < 5 && !EnemyRoom::Holds(host, {1}); ++i) r.room.host.engine->RunFrame(1.0f / 60);
  ASSERT_TRUE(EnemyRoom::Holds(host, {1}));
  NetState::instan->isServer = false;
  for (int i = 0; i < 10; ++i)
    for (auto& client : r.room.clients) client.engine->RunFrame(1.0f / 60);
  NetState::instan->isServer = true;
  EXPECT_NEAR(host.FindEnemy(1)->transform().eulerAngles().x, 0, 1e-3) << "turned about the vertical only";
  for (auto& client : r.room.clients) {
    ASSERT_TRUE(EnemyRoom::Holds(*r.Manager(client), {1}));
    EXPECT_NEAR(r.Manager(client)->FindEnemy(1)->transform().eulerAngles().x, 10, 1e-3);
  }
}

TEST(EnemyManagerRoom, ClientCopiesMirrorTheHostsDamageAndExpiryAndTheHostKeepsItsOwn) {
  EnemyRoom r;
  NetEnemyManager& host = r.HostManager();
  host.SendInstEnemy(0, kMonster);
  ASSERT_TRUE(r.room.Pump([&] { return r.EveryoneHolds({1}); }));
  host.SendDoDamage(50, 20, false, 1, 0);
  ASSERT_TRUE(r.room.Pump([&] {
    for (auto& client : r.room.clients)
      if (r.Manager(client)->FindEnemy(1)->currectHp != 20) return false;
    return true;
  }));
  EXPECT_EQ(host.FindEnemy(1)->currectHp, 50) << "the host applied its damage itself";

  const eng::NetworkInstanceId pose = host.syncDic.at(1)->netId();
  host.SendRefreshSelf(1);
  EXPECT_TRUE(EnemyRoom::Holds(host, {})) << "the host forgets at once";
  ASSERT_TRUE(r.ForgottenEverywhere(pose));
  LogCapture log;
  host.SendRefreshSelf(1);
  r.room.Frames(5);
  EXPECT_EQ(log.CountAt(LogLevel::Error), 0u) << "an id no longer held sends nothing";
}

TEST(EnemyManagerRoom, AKindADeathForgetsTheEnemyEverywhereWhileItsBodyDies) {
  EnemyRoom r;
  NetEnemyManager& host = r.HostManager();
  host.SendInstEnemy(0, kMonsterA);
  ASSERT_TRUE(r.room.Pump([&] { return r.EveryoneHolds({1}); }));
  std::vector<eng::Ref<EnemyBase>> bodies;
  for (nettest::Peer* peer : r.room.all()) bodies.emplace_back(r.Manager(*peer)->FindEnemy(1));
  const eng::NetworkInstanceId pose = host.syncDic.at(1)->netId();
  host.SendDeading_A(1);
  EXPECT_TRUE(EnemyRoom::Holds(host, {})) << "the host forgets at once";
  ASSERT_TRUE(r.ForgottenEverywhere(pose));
  const auto peers = r.room.all();
  for (std::size_t i = 0; i < peers.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(bodies[i]) << "the body stays for its death sequence";
    // A client's copy ran the kind's death (its spawner counted it); the
    // host's own enemy goes its own way.
    EXPECT_EQ(r.Manager(*peers[i])->enemyFactoryManger->deaths(), i == 0 ? 0 : 1);
  }
  // A call the host sent before its enemy died reaches a client that has let
  // the enemy go: skipped without a line. An id never held is still reported.
  for (int id : {1, 99}) {
    LogCapture log;
    host.SendChangeState(StateTypeEnum::EA, 1, id);
    r.room.Frames(10);
    EXPECT_EQ(log.CountAt(LogLevel::Error), id == 1 ? 0u : r.room.clients.size()) << id;
  }
}

TEST(EnemyManagerRoom, WhatAPeerCannotApplyChangesNothingThereAndLogsOneLine) {
  struct Case {
    const char* what;
    std::function<void(NetEnemyManager& host)> send;
    std::size_t errors;  // over the four peers
  };
  const Case cases[] = {
      {"a monster that is no table row", [](NetEnemyManager& h) { h.SendInstEnemy(0, "NOPE"); }, 1},
      {"a born point the host's spawner lacks", [](NetEnemyManager& h) { h.SendInstEnemy(2, kMonster); }, 1},
      {"a negative born point", [](NetEnemyManager& h) { h.SendInstEnemy(-1, kMonster); }, 1},
      {"damage to an unknown id", [](NetEnemyManager& h) { h.SendDoDamage(50, 0, true, 99, 0); }, 3},
      {"a state change of an unknown id",
       [](NetEnemyManager& h) { h.SendChangeState(StateTypeEnum::EA, 1, 99); }, 3},
      {"a death of an unknown id", [](NetEnemyManager& h) { h.SendDeading_A(99); }, 3},
      {"a death of another kind", [](NetEnemyManager& h) { h.SendDeading_C(1); }, 3},
      {"a target that names no player object",
       [](NetEnemyManager& h) { h.SendFindPlayerED(eng::NetworkInstanceId{77}, 1); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyRoom r;
    NetEnemyManager& host = r.HostManager();
    host.SendInstEnemy(0, kMonster);
    ASSERT_TRUE(r.room.Pump([&] { return r.EveryoneHolds({1}); }));
    LogCapture log;
    c.send(host);
    r.room.Frames(10);
    EXPECT_EQ(log.CountAt(LogLevel::Error), c.errors);
    EXPECT_EQ(host.netEnemyId, 1);
    for (auto& client : r.room.clients) {
      NetEnemyManager& copy = *r.Manager(client);
      EXPECT_TRUE(EnemyRoom::Holds(copy, {1}));
      EXPECT_EQ(copy.FindEnemy(1)->currectHp, 50);
    }
  }
}

TEST(EnemyManagerRoom, AClientWhoseSpawnerLacksTheBornPointMakesNothing) {
  EnemyRoom r({{2, 1}, {2, 1}, {2, 1}, {2}});
  LogCapture log;
  r.HostManager().SendInstEnemy(1, kMonster);
  ASSERT_TRUE(r.room.Pump([&] {
    return EnemyRoom::Holds(r.HostManager(), {1}) && EnemyRoom::Holds(*r.Manager(r.room.clients[0]), {1}) &&
           EnemyRoom::Holds(*r.Manager(r.room.clients[1]), {1});
  }));
  r.room.Frames(5);
  EXPECT_TRUE(EnemyRoom::Holds(*r.Manager(r.room.clients[2]), {}));
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("born points; nothing is made", LogLevel::Error));
}

TEST(EnemyManagerRoom, TheManagersCommandsAreTheHostsAlone) {
  EnemyRoom r;
  NetEnemyManager& host = r.HostManager();
  host.SendInstEnemy(0, kMonster);
  ASSERT_TRUE(r.room.Pump([&] { return r.EveryoneHolds({1}); }));
  LogCapture log;
  // A client's own copy: the layer sends nothing for an object it does not own.
  r.Manager(r.room.clients[0])->SendDoDamage(50, 0, false, 1, 0);
  // A modified client that sends the spawn command anyway.
  nettest::RawPeer raw(r.room);
  raw.Hello();
  eng::NetWriter args;
  args.WriteInt(5);
  args.WriteInt(0);
  args.WriteString(kMonster);
  raw.Send(nettest::CallFrame(eng::NetKind::Command, eng::CommandId("NetEnemyManager", "CmdInstEnemy"), r.managerId,
                              args));
  raw.Pump([] { return false; }, 0.5);
  EXPECT_EQ(host.netEnemyId, 1);
  EXPECT_TRUE(r.EveryoneHolds({1}));
  for (auto& client : r.room.clients) EXPECT_EQ(r.Manager(client)->FindEnemy(1)->currectHp, 50);
  EXPECT_GE(log.CountAt(LogLevel::Warning), 2u);
}

TEST(EnemyManagerRoom, InDefenceTheHostsNewEnemyGoesForTheHostsRoleAtOnce) {
  for (const NetFightingMode mode : {NetFightingMode::DedfMode, NetFightingMode::Survival}) {
    const bool defence = mode == NetFightingMode::DedfMode;
    SCOPED_TRACE(defence ? "defence" : "survival");
    EnemyRoom r;
    eng::Object& hostRole = r.room.host.engine->CreateObject("HostRole");
    LobbyManager::Instance().MakeOfflineMatch(&hostRole, 0, true);
    NetState::instan->netFightingMode = mode;
    r.HostManager().SendInstEnemy(0, kMonster);
    ASSERT_TRUE(r.room.Pump([&] { return EnemyRoom::Holds(r.HostManager(), {1}); }));
    auto& controller = static_cast<QuietEnemy&>(*r.HostManager().FindEnemy(1)->enemyController);
    EXPECT_EQ(controller.searched, defence ? std::vector<eng::Object*>{&hostRole} : std::vector<eng::Object*>{});
  }
}

class EnemyManagerAlone : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  eng::Engine engine;
};

TEST_F(EnemyManagerAlone, OutsideNetworkPlayAScenesManagerRemovesItselfAndTheRegistryStandsIn) {
  eng::Object& scene = engine.CreateObject("EnemyManager");
  scene.AddComponent<eng::NetIdentity>();
  scene.AddComponent<NetEnemyManager>();
  engine.RunFrame(0.02f);
  EXPECT_EQ(engine.Find("EnemyManager"), nullptr);
  EXPECT_FALSE(NetEnemyManager::instance);
  // The stand-in stands on an object of its own (the removed manager's
  // memory may be given to it, so addresses prove nothing).
  NetEnemyManager& registry = NetEnemyManager::Instance();
  EXPECT_EQ(registry.object().name(), "NetEnemyManager (offline)");
  EXPECT_EQ(&NetEnemyManager::Instance(), &registry) << "one registry until the next reset";
}

}  // namespace
}  // namespace enemynet
