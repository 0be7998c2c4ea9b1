// The lobby window: its states, the scan for rooms, joining with its time
// limit, creating a room and the mode highlight.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/log.h"
#include "tests/net/lobby_room_fixture.h"

namespace lobbytest {
namespace {

class LobbyWindowTest : public LobbyRoomTest {
 protected:
  // A null reference counts as off, so a check for false doesn't prove that the part exists.
  static bool On(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }
  // Find's result is used unchecked, so the path must be one that kWindow builds, or a parent of
  // one.
  static eng::Object& Part(const LobbyPeer& p, std::string_view path) {
    return p.ui->object().transform().Find(path)->object();
  }
  static void Press(const LobbyPeer& p, std::string_view path) { Part(p, path).GetComponent<eng::Button>()->Press(); }
  static std::string Info(const LobbyPeer& p) { return Part(p, "InfoUI/ImgFg/textTip").GetComponent<eng::Text>()->text; }
  // Tells whether the info box can be closed by the player. It can't during a scan, but it can
  // while joining and after a failure.
  static bool InfoCloses(const LobbyPeer& p) { return Part(p, "InfoUI/ImgFg/BtnClose").activeSelf(); }
  // Frames with real pauses: discovery runs on real sockets.
  void RunWithSockets(double seconds) {
    // Game time and real time differ here: 1.3 seconds are 78 frames, which with their pauses may
    // take only some 23 ms. The pause gives the operating system time to deliver datagrams between
    // frames.
    for (int f = 0; f < seconds * 60; ++f) {
      room.Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
  }
  // `host` opens a room announced to the listener's port from `address`.
  void Announce(LobbyPeer& host, const std::string& address, const std::string& name, std::uint16_t port) {
    // Port, address and name are set first because CreateRoom starts the announcing with whatever
    // it finds.
    host.discover->broadcastPort = port;
    host.discover->listenAddress = address;
    host.ui->createRoomText->text = name;
    host.ui->CreateRoom();
    ASSERT_TRUE(host.discover->isBroadcasting());
  }
};

TEST_F(LobbyWindowTest, EachStateShowsItsParts) {
  struct Case {
    LobbyUI::Wnd wnd;
    bool window, lobbyPage, roomPage, cancelLobby, cancelRoom, play, scans;
  };
  const Case cases[] = {
      {LobbyUI::Wnd::AllClose, false, false, false, false, false, false, false},
      {LobbyUI::Wnd::Lobby, true, true, false, true, false, false, true},
      {LobbyUI::Wnd::Room_Server, true, false, true, false, true, true, false},
      {LobbyUI::Wnd::Room_Client, true, false, true, false, true, false, false},
  };
  LobbyUI& ui = *peers[1].ui;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wnd));
    // Discovery is stopped before each case, so isListening shows what this state started and not
    // what an earlier one left running.
    ui.StopUDP();
    ui.SetWnd(c.wnd);
    EXPECT_EQ(ui.wnd(), c.wnd);
    EXPECT_EQ(On(ui.lobbyUI), c.window);
    EXPECT_EQ(On(ui.downWnd), c.window);
    EXPECT_EQ(On(ui.lobbyWnd), c.lobbyPage);
    EXPECT_EQ(On(ui.roomWnd), c.roomPage);
    EXPECT_EQ(On(ui.btnCancelLobby), c.cancelLobby);
    EXPECT_EQ(On(ui.btnCancelRoom), c.cancelRoom);
    EXPECT_EQ(On(ui.btnPlayGame), c.play);
    EXPECT_EQ(peers[1].discover->isListening(), c.scans);
  }
}

TEST_F(LobbyWindowTest, AScanListsEachHostOnceWithItsRoom) {
  // The mode has to be set before the rooms are created: it decides the scene, "Net2004", that the
  // hosts announce and the rows carry.
  NetState::instan->netFightingMode = NetFightingMode::DedfMode;
  LobbyPeer& player = peers[1];
  eng::LogCapture log;
  player.ui->SetWnd(LobbyUI::Wnd::Lobby);
  ASSERT_TRUE(player.discover->isListening());
  EXPECT_EQ(Info(player), "Undefined text") << "the scanning text, NetUI_RecRoom";
  EXPECT_FALSE(InfoCloses(player));
  EXPECT_FALSE(On(player.ui->RecBtn));
  EXPECT_TRUE(player.ui->inRotation);
  // The listener was left to take any free port, so the number is known only once it listens.
  const std::uint16_t port = player.discover->listeningPort();
  // Both hosts run on one machine, and a separate loopback address for each makes them count as
  // two. The ";" in the name tests a character that mustn't reach the rows unchanged.
  Announce(peers[0], "127.0.0.2", "Alpha;1", port);
  Announce(peers[2], "127.0.0.3", "", port);
  EXPECT_EQ(peers[2].ui->roomName->text, kPlaceholder) << "an empty name takes the placeholder";
  EXPECT_EQ(peers[0].lobby->playScene, "Net2004");

  // Long enough for each host to announce itself more than once, so a list of two shows that
  // repeats add no rows.
  RunWithSockets(1.3);  // the hosts repeat every half second meanwhile
  ASSERT_EQ(player.ui->allRoom.size(), 2u);
  struct Row {
    const char* ip;
    std::string name;
  };
  // The literal is split because a hex escape takes all hex digits that follow, and the "1" would
  // otherwise become part of the last byte.
  const Row rows[] = {{"127.0.0.2", "Alpha\xEF\xBC\x9B" "1"}, {"127.0.0.3", kPlaceholder}};
  for (int n = 0; n < 2; ++n) {
    const NetRoom& row = *player.ui->allRoom[n]->GetComponent<NetRoom>();
    EXPECT_EQ(row.id, n);
    EXPECT_EQ(row.ip, rows[n].ip);
    EXPECT_EQ(row.sceneName, "Net2004");
    EXPECT_EQ(row.roomName, rows[n].name);
    EXPECT_EQ(row.nowPlayer, 1);
    EXPECT_EQ(row.maxPlayer, 4);
    EXPECT_EQ(player.ui->allRoom[n]->transform().Find("Image/RoomName")->object().GetComponent<eng::Text>()->text,
              rows[n].name);
  }
  EXPECT_TRUE(log.Contains("扫描完毕！扫描到2个服务器！"));
  // Nothing in the test stops the scan. It ends by itself within the run, closing the info box and
  // giving the rescan button back.
  EXPECT_FALSE(player.discover->running());
  EXPECT_FALSE(On(player.ui->infoUI));
  EXPECT_TRUE(On(player.ui->RecBtn));
  EXPECT_FALSE(player.ui->inRotation);

  // A rescan clears the rows first; a second press while it listens does nothing.
  log.Clear();
  // The first press hides nothing from the second: both call the handler, and the single log entry
  // since Clear shows that only one scan began.
  Press(player, "LobbyUI/LobbyWnd/Room/BtnRec");
  Press(player, "LobbyUI/LobbyWnd/Room/BtnRec");
  EXPECT_TRUE(player.ui->allRoom.empty());
  EXPECT_TRUE(player.discover->roomStrList().empty());
  EXPECT_EQ(log.Count("开始扫描服务器！"), 1u);
}

TEST_F(LobbyWindowTest, JoiningARowOpensTheRoomPageOnceConnected) {
  LobbyPeer& player = peers[1];
  ASSERT_NE(peers[0].lobby->StartHost(), nullptr);
  player.lobby->networkPort = room.host.net->serverPort();
  eng::Object& rowObject = player.engine().CreateObject("Row");
  NetRoom& row = rowObject.AddComponent<NetRoom>();
  row.ip = "127.0.0.1";
  row.sceneName = "Net2004";
  row.roomName = "Beta";
  const int plays = DataCenter::Instance().m_UserArgs.playTimes;
  row.JoinRoom();
  // The fixture starts in Survival, so this value can only have come from the row's scene name.
  // The joiner takes over the host's mode along with its scene.
  EXPECT_EQ(NetState::instan->netFightingMode, NetFightingMode::DedfMode);
  EXPECT_EQ(player.lobby->playScene, "Net2004");
  EXPECT_EQ(player.ui->roomName->text, "Beta");
  EXPECT_EQ(Info(player), "Undefined text") << "the joining text, NetUI_Connection";
  EXPECT_TRUE(InfoCloses(player));
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.playTimes, plays + 1);
  ASSERT_TRUE(room.Pump([&] { return player.ui->wnd() == LobbyUI::Wnd::Room_Client; }));
  EXPECT_FALSE(On(player.ui->infoUI));
  eng::LogCapture log;
  // Runs past the ten-second limit on joining. Had the connection not cancelled that timer, it
  // would fire within this span and drop the client.
  room.Run(11);
  EXPECT_EQ(player.ui->wnd(), LobbyUI::Wnd::Room_Client) << "the time limit was called off";
  EXPECT_TRUE(player.lobby->runtime().clientConnected());
}

TEST_F(LobbyWindowTest, AJoinWithoutAnAnswerEndsAfterTenSeconds) {
  LobbyPeer& player = peers[1];
  ASSERT_NE(peers[0].lobby->StartHost(), nullptr);
  // The server is running but its port gives no answer, so the client neither connects nor fails
  // at once and only the time limit can end the attempt.
  room.network.SetSilenced(room.host.net->serverPort(), true);
  player.lobby->networkPort = room.host.net->serverPort();
  player.ui->JoinServer("127.0.0.1");
  // The two runs bracket the limit: at 9.9 s the client is still trying, at 10.1 s it has been
  // stopped.
  room.Run(9.9);
  EXPECT_TRUE(player.lobby->runtime().clientActive());
  EXPECT_NE(player.ui->wnd(), LobbyUI::Wnd::Room_Client);
  room.Run(0.2);
  EXPECT_FALSE(player.lobby->runtime().clientActive());
  EXPECT_TRUE(On(player.ui->infoUI));
  EXPECT_TRUE(InfoCloses(player));
  // Its close button goes back to the room list, which scans again.
  Press(player, "InfoUI/ImgFg/BtnClose");
  EXPECT_EQ(player.ui->wnd(), LobbyUI::Wnd::Lobby);
  EXPECT_TRUE(player.discover->isListening());
  EXPECT_FALSE(On(player.ui->infoUI));
}

TEST_F(LobbyWindowTest, ARoomThatCannotStartSaysSoAndALeaverClosesTheNet) {
  LobbyPeer& host = peers[0];
  peers[1].ui->SetWnd(LobbyUI::Wnd::Lobby);  // a host needs a real port: a listener's
  host.discover->broadcastPort = peers[1].discover->listeningPort();
  host.ui->SetWnd(LobbyUI::Wnd::Lobby);
  Press(host, "LobbyUI/LobbyWnd/Room/BtnCreat");
  ASSERT_EQ(host.ui->wnd(), LobbyUI::Wnd::Room_Server);
  EXPECT_TRUE(NetState::instan->isServer);
  EXPECT_TRUE(host.discover->isBroadcasting());
  // A second host on the same peer cannot start.
  host.ui->CreateRoom();
  EXPECT_TRUE(On(host.ui->infoUI));
  EXPECT_TRUE(InfoCloses(host));
  EXPECT_EQ(Info(host), "Undefined text") << "NetUI_CreateFail";

  // Leaving goes back one step at a time: the room's cancel button stops the server and the
  // announcing and returns to the list, and the list's own button closes the window and ends the
  // scan.
  Press(host, "LobbyUI/DownWnd/BtnCancelRoom");
  EXPECT_FALSE(host.lobby->runtime().serverActive());
  EXPECT_FALSE(host.discover->isBroadcasting());
  EXPECT_EQ(host.ui->wnd(), LobbyUI::Wnd::Lobby);
  Press(host, "LobbyUI/DownWnd/BtnCancelLobby");
  EXPECT_EQ(host.ui->wnd(), LobbyUI::Wnd::AllClose);
  EXPECT_FALSE(host.discover->running());
  EXPECT_EQ(LobbyManager::Instance().closeNetCalls, 2);
}

TEST_F(LobbyWindowTest, TheModeHighlightStartsOnSurvival) {
  LobbyPeer& player = peers[1];
  auto highlighted = [&](const char* mode) {
    return Part(player, std::string("LobbyUI/LobbyWnd/Room/GameMode/") + mode + "/ImgChoice").activeSelf();
  };
  NetState::instan->netFightingMode = NetFightingMode::NoNet;
  // A closed window may still draw the highlight, falling back to Survival, but it must leave the
  // stored NoNet alone. Opening the Lobby state is what stores Survival.
  player.ui->SetWnd(LobbyUI::Wnd::AllClose);
  player.ui->RecChoiceBtnBg();
  EXPECT_EQ(NetState::instan->netFightingMode, NetFightingMode::NoNet) << "a closed window stores no mode";
  EXPECT_TRUE(highlighted("SurMode"));
  player.ui->SetWnd(LobbyUI::Wnd::Lobby);
  EXPECT_EQ(NetState::instan->netFightingMode, NetFightingMode::Survival);
  EXPECT_TRUE(highlighted("SurMode"));
  EXPECT_FALSE(highlighted("DefMode"));
  Press(player, "LobbyUI/LobbyWnd/Room/GameMode/DefMode");
  EXPECT_EQ(NetState::instan->netFightingMode, NetFightingMode::DedfMode);
  EXPECT_FALSE(highlighted("SurMode"));
  EXPECT_TRUE(highlighted("DefMode"));
}

TEST_F(LobbyWindowTest, AnotherSceneClosesTheWindow) {
  LobbyUI& ui = *peers[1].ui;
  ui.SetWnd(LobbyUI::Wnd::Room_Client);
  // Loading "MainCity" again must leave the window as it is; only a scene with another name closes
  // it. The window lives on a persistent object, so it survives both loads and its state can be
  // read afterwards.
  peers[1].engine().Module<eng::SceneManager>().LoadScene(std::string_view("MainCity"));
  room.Frames(2);
  EXPECT_EQ(ui.wnd(), LobbyUI::Wnd::Room_Client);
  peers[1].engine().Module<eng::SceneManager>().LoadScene(std::string_view("Lobby"));
  room.Frames(2);
  EXPECT_EQ(ui.wnd(), LobbyUI::Wnd::AllClose);
}

}  // namespace
}  // namespace lobbytest
