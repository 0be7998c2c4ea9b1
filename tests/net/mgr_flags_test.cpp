// The network flags through a connection and its end: the host's own client
// connecting, CloseNet, a stop this device asked for, and a lost connection.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/net/mgr_fixture.h"
#include "tests/support/net_players.h"

namespace mgrtest {
namespace {

class ManagerFlags : public LobbyDevice {
 protected:
  void Host() {
    ASSERT_NE(manager->StartHost(), nullptr);
    RunSeconds(0.2f);
  }
};

TEST_F(ManagerFlags, TheManagerStartsWithItsScenesAndIsTheGamesOne) {
  EXPECT_EQ(lobby().manager.get(), manager);
  EXPECT_TRUE(manager->object().persistent());
  EXPECT_TRUE(manager->lobbyScene.empty());
  RunSeconds(1.1f);
  EXPECT_EQ(manager->lobbyScene, "MainCity");
  EXPECT_EQ(manager->playScene, "Net1004");

  eng::LogCapture log;
  LobbyNetManager& second = engine.CreateObject("Another").AddComponent<LobbyNetManager>();
  EXPECT_EQ(lobby().manager.get(), manager);
  EXPECT_FALSE(second.live());
  EXPECT_TRUE(log.Contains("stays idle"));
}

TEST_F(ManagerFlags, TheHostsOwnClientConnectingMarksTheDeviceNetworked) {
  Host();
  EXPECT_TRUE(state->isNet);
  EXPECT_TRUE(state->isClient);
  EXPECT_FALSE(state->isServer);  // the lobby window sets it once the room is up
  EXPECT_EQ(journal, (std::vector<std::string>{"Set_IsUnet true", "Set_IsClient true"}));
  EXPECT_TRUE(FightingNetworking::Instance().isUnet);
}

TEST_F(ManagerFlags, CloseNetClearsTheThreeFlagsAndTellsTheGameInOrder) {
  state->isNet = state->isClient = state->isServer = true;
  lobby().CloseNet();
  EXPECT_FALSE(state->isNet);
  EXPECT_FALSE(state->isClient);
  EXPECT_FALSE(state->isServer);
  EXPECT_EQ(journal, (std::vector<std::string>{"Set_IsUnet false", "Set_IsClient false", "Set_IsServer false"}));
}

TEST_F(ManagerFlags, AStopThisDeviceAskedForIsNoLostConnection) {
  Host();
  lobby().roomPlayerList.emplace_back(&TestLobbyPlayer());
  journal.clear();
  lobby().StopHost();
  RunSeconds(0.2f);
  EXPECT_FALSE(engine.Module<eng::NetRuntime>().serverActive());
  EXPECT_FALSE(engine.Module<eng::NetRuntime>().clientActive());
  EXPECT_EQ(window->wnd(), LobbyUI::Wnd::None);  // no room list opened for it
  EXPECT_EQ(lobby().roomPlayerList.size(), 1u);
  EXPECT_TRUE(journal.empty());
}

TEST_F(ManagerFlags, ALostConnectionEmptiesTheRegistriesClearsTheFlagsAndOpensTheRoomList) {
  Host();
  lobby().MakeOfflineMatch({}, 2, false);
  state->isServer = true;
  journal.clear();
  eng::LogCapture log;
  manager->OnLobbyClientDisconnect();
  EXPECT_TRUE(lobby().roomPlayerList.empty());
  EXPECT_TRUE(lobby().netGamePlayerDic.empty());
  EXPECT_FALSE(lobby().mainGamePlayer);
  EXPECT_FALSE(lobby().serverGamePlayer);
  EXPECT_FALSE(lobby().mainRoomPlayer);
  EXPECT_FALSE(lobby().serverRoomPlayer);
  EXPECT_FALSE(state->isNet || state->isClient || state->isServer);
  EXPECT_EQ(journal, (std::vector<std::string>{"Set_IsUnet false", "Set_IsClient false", "Set_IsServer false"}));
  EXPECT_EQ(window->wnd(), LobbyUI::Wnd::Lobby);
  EXPECT_TRUE(log.Contains("info box"));
}

}  // namespace
}  // namespace mgrtest
