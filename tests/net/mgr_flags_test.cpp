// The network flags through a connection and its end: the host's own client
// connecting, CloseNet, a stop this device asked for, and a lost connection.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/net/mgr_fixture.h"
#include "engine/platform/device.h"
#include "engine/scene/scene_manager.h"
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
  EXPECT_EQ(engine.device().sleepTimeout(), eng::Device::kNeverSleep);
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
  EXPECT_EQ(window->wnd(), LobbyUI::Wnd::AllClose);  // no room list opened for it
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

namespace mgrtest {
namespace {

// A client's way out of a match, by itself or by losing its host: both end
// in the main city with every flag and registry clear; only a lost
// connection opens the room list.
class ClientLeaves : public LobbyDevice {
 protected:
  void JoinAMatch() {
    Join();
    lobby().roomPlayerList.emplace_back(&TestLobbyPlayer());
    state->alreadyNetFighting = true;  // the play scene was entered
    journal.clear();
  }
  const std::string& scene() { return engine.Module<eng::SceneManager>().activeSceneName(); }
};

TEST_F(ClientLeaves, AClientJoiningIsNetworkedButNoHost) {
  Join();
  EXPECT_TRUE(state->isNet && state->isClient);
  EXPECT_FALSE(state->isServer);
}

TEST_F(ClientLeaves, LeavingByItselfReachesTheMainCityWithNoWindowAndCleansUp) {
  JoinAMatch();
  lobby().CloseNet();
  lobby().StopHost();
  RunSeconds(0.2f);
  EXPECT_EQ(scene(), "MainCity");
  EXPECT_EQ(window->wnd(), LobbyUI::Wnd::AllClose);
  EXPECT_EQ(journal, (std::vector<std::string>{"Set_IsUnet false", "Set_IsClient false", "Set_IsServer false",
                                               "OnLeaveFightingScene", "EndFighting", "Net_OnSceneLoadOver_0i 3"}));
  RunSeconds(1.6f);
  EXPECT_FALSE(state->alreadyNetFighting);
}

TEST_F(ClientLeaves, LosingTheHostOpensTheRoomListInTheMainCity) {
  JoinAMatch();
  host.Module<eng::NetRuntime>().StopServer();
  RunSeconds(0.3f);
  EXPECT_EQ(scene(), "MainCity");
  EXPECT_TRUE(lobby().roomPlayerList.empty());
  EXPECT_FALSE(state->isNet || state->isClient || state->isServer);
  EXPECT_EQ(window->wnd(), LobbyUI::Wnd::Lobby);
}

}  // namespace
}  // namespace mgrtest

namespace mgrtest {
namespace {

class HostReturns : public LobbyDevice {};

TEST_F(HostReturns, TheHostsReturnToTheRoomLoadsTheMainCityAndReopensItsRoom) {
  RunSeconds(1.1f);  // the lobby and play scenes are set
  ASSERT_NE(manager->StartHost(), nullptr);
  RunSeconds(0.2f);  // the host's own client connects
  state->isServer = true;
  state->alreadyNetFighting = true;
  journal.clear();
  lobby().SendReturnToLobby();
  RunSeconds(0.3f);
  EXPECT_EQ(engine.Module<eng::SceneManager>().activeSceneName(), "MainCity");
  EXPECT_EQ(window->wnd(), LobbyUI::Wnd::Room_Server);
  EXPECT_TRUE(state->isNet && state->isServer);  // the room goes on
  EXPECT_EQ(journal, (std::vector<std::string>{"OnLeaveFightingScene", "EndFighting", "Net_OnSceneLoadOver_0i 3"}));
}

TEST_F(HostReturns, AReturnWithoutARunningHostChangesNothing) {
  eng::LogCapture log;
  lobby().SendReturnToLobby();
  RunSeconds(0.1f);
  EXPECT_TRUE(log.Contains("without a running server"));
  EXPECT_TRUE(engine.Module<eng::SceneManager>().activeSceneName().empty());
}

}  // namespace
}  // namespace mgrtest
