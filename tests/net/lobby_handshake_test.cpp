// The room's handshakes between a host and its clients: Play, the start of
// the fight on every peer together, a leaver during the start, and the
// return to the room that reopens the ready buttons.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/net/lobby_room_fixture.h"

namespace lobbytest {
namespace {

class LobbyHandshakeTest : public LobbyRoomTest {
 protected:
  std::string SceneOf(const LobbyPeer& p) { return p.engine().Module<eng::SceneManager>().activeSceneName(); }
  bool AllIn(const std::string& scene, int count = 4) {
    for (int i = 0; i < count; ++i)
      if (SceneOf(peers[i]) != scene) return false;
    return true;
  }
  void PressPlay() { peers[0].ui->btnPlayGame->GetComponent<eng::Button>()->Press(); }
  std::string InfoText(const LobbyPeer& p) {
    eng::Transform* tip = p.ui->infoUI->transform().Find("ImgFg/textTip");
    return tip->object().GetComponent<eng::Text>()->text;
  }
};

TEST_F(LobbyHandshakeTest, PlayWithAPlayerNotReadyOnlySaysSo) {
  OpenRoom(2);
  ListenBtnSetActive();
  peers[0].mine()->Ready();
  peers[1].mine()->Ready();
  ASSERT_TRUE(room.Pump([&] { return peers[0].copyOf(peers[1])->readyToBegin(); }));
  PressPlay();
  EXPECT_TRUE(peers[0].ui->infoUI->activeSelf());
  EXPECT_EQ(InfoText(peers[0]), "NetUI_NoToReadly");
  room.Run(1.5);
  EXPECT_TRUE(peers[0].ui->btnPlayGame->activeSelf());
  EXPECT_EQ(btn.hidden, 0);
  EXPECT_TRUE(AllIn("MainCity", 3));
  // The info box's close button hides it.
  peers[0].ui->infoUI->transform().Find("ImgFg/BtnClose")->object().GetComponent<eng::Button>()->Press();
  EXPECT_FALSE(peers[0].ui->infoUI->activeSelf());
}

TEST_F(LobbyHandshakeTest, PlayLocksTheRoomSetsTheModeAndJumpsEveryPeerOnce) {
  OpenRoom();
  ListenBtnSetActive();
  ReadyAll(4);
  eng::LogCapture log;
  PressPlay();
  EXPECT_FALSE(peers[0].ui->btnPlayGame->activeSelf());
  ASSERT_TRUE(room.Pump([&] { return btn.hidden == 4; }));
  const DataCenter& data = DataCenter::Instance();
  EXPECT_EQ(data.m_UserArgs.selcetLevelSceneID, 10);
  EXPECT_EQ(data.m_UserArgs.levelXmlName, "Net1004");
  EXPECT_EQ(data.m_GameArgs.Mode, GameMode::Wifi_Survival);
  EXPECT_TRUE(AllIn("MainCity")) << "the start waits a second after the mode";
  ASSERT_TRUE(room.Pump([&] { return AllIn("Play"); }, 3));
  room.Run(4);  // past the host's check 5 s after Play
  EXPECT_EQ(log.Count("Loaded scene 1 Play"), 4u) << "one jump, whatever the confirmations' timing";
  EXPECT_TRUE(lobbyroom::FlagsOf(peers[0].engine()).jumpSceneIng);
  for (const LobbyPlayer* p : peers[0].room()) EXPECT_FALSE(p->okFighting) << "the host cleared it for the next start";
  EXPECT_EQ(btn.shown, 0) << "a fight that started keeps the room locked";
  EXPECT_FALSE(peers[0].ui->btnPlayGame->activeSelf());
}

TEST_F(LobbyHandshakeTest, AStartLeftOneConfirmationShortGivesTheRoomBack) {
  OpenRoom();
  ListenBtnSetActive();
  ReadyAll(4);
  // The last client still holds a confirmation of an earlier start: it
  // does not confirm this one, and then it leaves.
  peers[3].copyOf(peers[0])->okFighting = true;
  PressPlay();
  room.Run(1.5);
  EXPECT_TRUE(AllIn("MainCity"));
  peers[3].lobby->StopClient();
  ASSERT_TRUE(room.Pump([&] { return peers[0].room().size() == 3; }));
  EXPECT_EQ(btn.shown, 0);
  ASSERT_TRUE(room.Pump([&] { return btn.shown == 3; }, 4));
  EXPECT_TRUE(peers[0].ui->btnPlayGame->activeSelf());
  EXPECT_FALSE(lobbyroom::FlagsOf(peers[0].engine()).jumpSceneIng);
  for (const LobbyPlayer* p : peers[0].room()) EXPECT_FALSE(p->okFighting);
  EXPECT_TRUE(AllIn("MainCity", 3));
}

TEST_F(LobbyHandshakeTest, TheReturnReopensTheReadyButtonsOnceEveryPeerIsBack) {
  OpenRoom();
  BtnEvents& events = ListenBtnSetActive();
  // What the lobby manager does on "net_BtnSetActive"(false): every room
  // player's return flags go down.
  KvEventCenter::Instance().AddListener(ev::net_BtnSetActive, [](bool shown) {
    if (shown) return;
    for (const eng::Ref<LobbyPlayer>& p : LobbyManager::Instance().roomPlayerList)
      if (p) p->openReadyBtn = p->openReadyBtn_02 = p->openReadyBtn_03 = false;
  });
  ReadyAll(4);
  PressPlay();
  ASSERT_TRUE(room.Pump([&] { return AllIn("Play"); }, 3));
  NetState::instan->alreadyNetFighting = true;

  eng::LogCapture log;
  peers[0].lobby->ServerReturnToLobby();
  for (const LobbyPeer& p : peers) lobbyroom::FlagsOf(p.engine()).updateOpenBtn = true;
  ASSERT_TRUE(room.Pump([&] { return AllIn("MainCity"); }));
  room.Frames(2);
  EXPECT_EQ(events.shown, 0) << "not before every room player is back";
  // Every card is reset on every peer as the room reopens.
  for (const LobbyPeer& viewer : peers) {
    for (LobbyPlayer* p : viewer.room()) {
      EXPECT_EQ(ChildText(*p, "Fg/BtnReady/Text"), "NetUI_ReadyBtnReady");
      if (p->isLocalPlayer()) continue;
      EXPECT_TRUE(Shown(*p, "Fg/TxNoReady"));
      EXPECT_FALSE(Shown(*p, "Fg/TxReady"));
    }
  }
  ASSERT_TRUE(room.Pump([&] { return events.shown == 4; }, 6));
  for (const LobbyPeer& p : peers) {
    EXPECT_FALSE(lobbyroom::FlagsOf(p.engine()).updateOpenBtn);
    EXPECT_TRUE(p.mine()->theBack);
    for (const LobbyPlayer* q : p.room()) {
      EXPECT_TRUE(q->openReadyBtn && q->openReadyBtn_02 && q->openReadyBtn_03);
      EXPECT_FALSE(q->isReady) << "peer " << (&p - &peers[0]);
    }
  }
  EXPECT_EQ(log.Count("副机可以准备按钮了"), 3u);
  EXPECT_GE(log.Count("副机收到消息"), 4u);
  room.Run(1);
  EXPECT_EQ(events.shown, 4) << "the reopening is sent once";
}

}  // namespace
}  // namespace lobbytest
