// The return to the main city: after a network match the fight ends, the
// main-city view is built, the window of this device's role opens and the
// player objects are forgotten; on every load the network counters and the
// pools are reset; 1.5 s later the match is over for good.
#include <gtest/gtest.h>

#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "net/lobby_player.h"
#include "tests/net/mgr_fixture.h"

namespace mgrtest {
namespace {

// The tests set up NetState, the registries and the FightingNetworking counters by hand, trigger
// the return and compare the same state afterwards. LoadMainCity goes through the I_MainCity
// sequence, while the table of roles calls MainCityLoaded directly. Checks placed right after
// LoadMainCity, with no frame run between, require the sequence to do its first part within
// StartSequence itself. Frames are run only for what is delayed: the end of the match and the wait
// for role data.
class MainCityReturn : public LobbyDevice {
 protected:
  void LoadMainCity() { manager->StartSequence(LobbyManager::I_MainCity()); }
  // Every value differs from its reset value (100123 against 100000, 4 against 0), so a load that
  // skipped the reset would be noticed.
  void DirtyCounters() {
    FightingNetworking& net = FightingNetworking::Instance();
    net.netGuid = 100123;
    net.oliNetNum = net.AiNetNum = net.allPlayerNum = 4;
  }
};

TEST_F(MainCityReturn, TheFirstLoadResetsTheCountersAndModeAndOpensNoWindow) {
  DirtyCounters();
  state->jumpSceneIng = true;
  journal.clear();
  LoadMainCity();
  const FightingNetworking& net = FightingNetworking::Instance();
  EXPECT_EQ(net.netGuid, 100000);
  EXPECT_EQ(net.oliNetNum + net.AiNetNum + net.allPlayerNum, 0);
  EXPECT_EQ(state->netFightingMode, NetFightingMode::Survival);
  EXPECT_FALSE(state->jumpSceneIng);
  EXPECT_FALSE(state->updateOpenBtn);
  EXPECT_EQ(window->wnd(), LobbyUI::Wnd::AllClose);
  EXPECT_TRUE(journal.empty());
}

TEST_F(MainCityReturn, AfterAMatchTheFightEndsAndOnlyThePlayerObjectsAreForgotten) {
  // Two others plus the local player give the three room players counted below, and the last
  // argument makes this device the host.
  lobby().MakeOfflineMatch({}, 2, true);
  for (const auto& room : lobby().roomPlayerList) room->okFighting = true;
  FightingNetworking::Instance().allRoleDic[eng::NetworkInstanceId{1}] = {};
  DirtyCounters();
  eng::Time::SetTimeScale(0);
  journal.clear();
  LoadMainCity();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"OnLeaveFightingScene", "EndFighting", "Net_OnSceneLoadOver_0i 3"}));
  EXPECT_TRUE(lobby().netGamePlayerDic.empty());
  EXPECT_FALSE(lobby().mainGamePlayer);
  EXPECT_FALSE(lobby().serverGamePlayer);
  ASSERT_EQ(lobby().roomPlayerList.size(), 3u);  // the room stays for the next match
  for (const auto& room : lobby().roomPlayerList) EXPECT_FALSE(room->okFighting);
  EXPECT_TRUE(state->updateOpenBtn);
  EXPECT_TRUE(FightingNetworking::Instance().allRoleDic.empty());
  EXPECT_EQ(FightingNetworking::Instance().netGuid, 100000);

  // The two runs bracket the 1.5 s delay: the flag must still be set after about 1.4 s and be
  // clear by about 1.6 s.
  RunSeconds(1.4f);
  EXPECT_TRUE(state->alreadyNetFighting);
  RunSeconds(0.2f);
  EXPECT_FALSE(state->alreadyNetFighting);
}

TEST_F(MainCityReturn, EachRoleReopensItsOwnWindow) {
  struct Case {
    const char* name;
    bool isServer;
    bool isNet;
    bool clientBackBattle;
    LobbyUI::Wnd window;
  };
  const Case cases[] = {
      {"host", true, true, false, LobbyUI::Wnd::Room_Server},
      {"client returned by the host", false, true, false, LobbyUI::Wnd::Room_Client},
      {"client sent back to the room list", false, true, true, LobbyUI::Wnd::Lobby},
      {"client that left the match", false, false, false, LobbyUI::Wnd::AllClose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one device, so the window is closed first; otherwise the Lobby window of the
    // third row would still be open in the fourth, which expects none.
    window->SetWnd(LobbyUI::Wnd::AllClose);
    state->alreadyNetFighting = true;
    state->isServer = c.isServer;
    state->isNet = c.isNet;
    state->clientBackBattle = c.clientBackBattle;
    // These flags are kept per engine, apart from the fields of the same names in NetState, and
    // start opposite to what the load must leave.
    lobbyroom::RoomFlags& room = lobbyroom::FlagsOf(engine);
    room.updateOpenBtn = false;
    room.jumpSceneIng = true;
    lobby().MainCityLoaded();
    EXPECT_EQ(window->wnd(), c.window);
    EXPECT_FALSE(state->clientBackBattle);
    // The room reopens its ready buttons and can start another match.
    EXPECT_TRUE(room.updateOpenBtn);
    EXPECT_FALSE(room.jumpSceneIng);
  }
}

class RoleDataWait : public LobbyDevice {};

TEST_F(RoleDataWait, TheFightStartsOnceEveryPlayerObjectHasItsRoleData) {
  lobby().MakeOfflineMatch({}, 1, true);
  state->alreadyNetFighting = false;
  journal.clear();
  manager->StartSequence(LobbyManager::I_NetSurMode());
  RunSeconds(0.5f);
  // The match has two player objects, so this completes one of two; the sequence must go on
  // waiting until the loop below completes both.
  lobby().netGamePlayerDic.begin()->second->finishInfo = true;  // the other's data are still missing
  RunSeconds(0.5f);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(state->alreadyNetFighting);
  for (auto& [id, player] : lobby().netGamePlayerDic) player->finishInfo = true;
  RunSeconds(0.2f);
  EXPECT_TRUE(state->alreadyNetFighting);
  EXPECT_EQ(journal, (std::vector<std::string>{"Net_OnSceneLoadOver_0i 666", "OnFightingSceneLoadOver"}));
  RunSeconds(0.5f);
  EXPECT_EQ(journal.size(), 2u);  // once
}

}  // namespace
}  // namespace mgrtest
