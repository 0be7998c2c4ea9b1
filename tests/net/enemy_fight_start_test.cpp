// The network fight start: the role-data wait begins once every room
// player's object has started on this peer, and ends on the tick on which
// the last player's role data shows, building the level root once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/ui_level.h"
#include "net/lobby_manager.h"
#include "net/net_fighting_manager.h"
#include "net/net_state.h"
#include "tests/support/fresh_singletons.h"

namespace {

class FightStart : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  FightStart() {
    state = &engine.CreateObject("NetState").AddComponent<NetState>();
    state->isNet = state->isServer = true;
    state->netFightingMode = NetFightingMode::Survival;
    KvEventCenter::Instance().AddListener(ev::Net_OnSceneLoadOver_0i, [this](int n) { heard.push_back(n); });
    KvEventCenter::Instance().AddListener(ev::OnFightingSceneLoadOver, [this] { heard.push_back(0); });
  }

  // A match of `players` in a room of `room` room players, in the play scene.
  NetFightingManager& Match(int players, int room) {
    LobbyManager& lobby = LobbyManager::Instance();
    lobby.MakeOfflineMatch({}, players - 1, true);
    state->alreadyNetFighting = false;  // the offline match marks itself running
    while (static_cast<int>(lobby.roomPlayerList.size()) < room)
      lobby.roomPlayerList.emplace_back(&engine.CreateObject("Late").AddComponent<LobbyPlayer>());
    NetFightingManager& manager = engine.CreateObject("NetFightingManager").AddComponent<NetFightingManager>();
    manager.isGameStart = true;
    return manager;
  }

  static std::vector<NetGamePlayer*> Players() {
    std::vector<NetGamePlayer*> out;
    for (auto& [id, player] : LobbyManager::Instance().netGamePlayerDic) out.push_back(player.get());
    return out;
  }

  // One tick of the role-data wait.
  void Tick() { engine.RunFrame(static_cast<float>(NetFightingManager::kTick)); }

  eng::Engine engine;
  NetState* state = nullptr;
  std::vector<int> heard;  // 666 for the level root's build, 0 for the fight scene's
};

TEST_F(FightStart, TheWaitBeginsOnlyOnceEveryRoomPlayersObjectHasStarted) {
  struct Case {
    const char* what;
    int players, room, started;
    bool begins;
  };
  for (const Case& c : {Case{"all four started", 4, 4, 4, true}, Case{"three of four started", 4, 4, 3, false},
                        Case{"three player objects for four room players", 3, 4, 3, false},
                        Case{"a match of one", 1, 1, 1, true}}) {
    SCOPED_TRACE(c.what);
    NetFightingManager& manager = Match(c.players, c.room);
    std::vector<NetGamePlayer*> players = Players();
    for (int i = 0; i < c.started; ++i) players[static_cast<std::size_t>(i)]->isInstMyself = true;
    for (NetGamePlayer* p : players) p->finishInfo = true;
    heard.clear();
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(manager.isGameStart, !c.begins);
    EXPECT_EQ(heard, (c.begins ? std::vector<int>{666, 0} : std::vector<int>{}));
    EXPECT_EQ(state->alreadyNetFighting, c.begins);
    eng::Destroy(manager.object());
    engine.RunFrame(0.02f);
  }
}

TEST_F(FightStart, TheWaitEndsOnTheTickTheLastRoleDataShowsAndBuildsTheLevelOnce) {
  Match(2, 2);
  std::vector<NetGamePlayer*> players = Players();
  for (NetGamePlayer* p : players) p->isInstMyself = true;
  engine.RunFrame(0.02f);  // the start: the first wait begins
  for (int tick = 1; tick <= 12; ++tick) {
    if (tick == 2) players[0]->finishInfo = true;
    if (tick == 9) players[1]->finishInfo = true;
    Tick();
    EXPECT_EQ(heard.empty(), tick < 9) << "tick " << tick;
  }
  EXPECT_EQ(heard, (std::vector<int>{666, 0}));
}

TEST_F(FightStart, AnotherModeClearsTheStartAndBeginsNothing) {
  state->netFightingMode = NetFightingMode::NoNet;
  NetFightingManager& manager = Match(2, 2);
  for (NetGamePlayer* p : Players()) p->isInstMyself = p->finishInfo = true;
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_FALSE(manager.isGameStart);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(state->alreadyNetFighting);
}

TEST_F(FightStart, OutsideNetworkPlayAPlayScenesManagerRemovesItselfAndTheLevelRootsStays) {
  state->isNet = false;
  eng::Object& scene = engine.CreateObject("NetFightingManager");
  scene.AddComponent<NetFightingManager>();
  eng::Object& root = engine.CreateObject("UILevel");
  root.AddComponent<UILevel>();
  NetFightingManager& own = root.AddComponent<NetFightingManager>();
  engine.RunFrame(0.02f);
  EXPECT_EQ(engine.Find("NetFightingManager"), nullptr);
  EXPECT_EQ(NetFightingManager::instance.get(), &own);
}

}  // namespace
