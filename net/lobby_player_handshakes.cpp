// The room's handshakes: the host's Play, the lock of the ready buttons, the
// mode message, the start of the fight on every peer together, and the
// return to the room after the match, which reopens the ready buttons once
// every peer is back.
#include <string>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/net_lobby_manager.h"
#include "engine/net/net_runtime.h"
#include "engine/scene/scene_info.h"
#include "engine/scene/scene_manager.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/lobby_player.h"
#include "net/lobby_ui.h"
#include "net/net_state.h"

namespace {

constexpr float kModeToStartSeconds = 1.0f;
constexpr float kJumpDelaySeconds = 0.1f;
constexpr float kReturnStepSeconds = 0.5f;
// Counted from Play: the start has long completed by then, unless a room
// player left before it confirmed (see GamePlayer).
constexpr float kStartGiveUpSeconds = 5.0f;

bool NetworkedPeer(const eng::Engine& engine) {
  const auto* net = engine.FindModule<eng::NetRuntime>();
  return net && (net->serverActive() || net->clientActive());
}

bool AlreadyNetFighting() { return NetState::instan && NetState::instan->alreadyNetFighting; }

NetFightingMode FightingMode() { return NetState::instan ? NetState::instan->netFightingMode : NetFightingMode::NoNet; }

void ApplyMode(int sceneId, const char* level, GameMode mode, NetFightingMode netMode) {
  DataCenter& data = DataCenter::Instance();
  data.m_UserArgs.selcetLevelSceneID = sceneId;
  data.m_UserArgs.levelXmlName = level;
  data.m_GameArgs.Mode = mode;
  if (NetState::instan) NetState::instan->netFightingMode = netMode;
}

}  // namespace

// ---- Start of the fight ----------------------------------------------------

void LobbyPlayer::Play() { StartSequence(GamePlayer()); }

eng::Sequence LobbyPlayer::GamePlayer() {
  if (!isServer()) co_return;  // Play is the host's
  int ready = 0;
  for (eng::Object* o : engine().FindObjectsWithTag("T_LobbyPlayer")) {
    if (auto* p = o->GetComponent<eng::NetRoomPlayer>(); p && p->readyToBegin()) ++ready;
  }
  eng::NetLobbyManager* lobby = engine().FindObjectOfType<eng::NetLobbyManager>();
  const int players = lobby ? lobby->playerCount() : static_cast<int>(runtime()->connections().size());
  LobbyUI* ui = LobbyUI::Of(engine());
  if (ready != players) {
    if (ui) ui->SetInfoUI(Language::Instance().GetText("NetUI_NoToReadly"), [ui] { ui->CloseInfoUI(); });
    co_return;
  }
  if (ui && ui->btnPlayGame) ui->btnPlayGame->SetActive(false);
  SendBtnSetActive(false);
  switch (FightingMode()) {
    case NetFightingMode::Survival: SendSetSurNum(); break;
    case NetFightingMode::DedfMode: SendSetDefNum(); break;
    default: break;
  }
  co_await eng::Seconds(kModeToStartSeconds);
  SendReadyFighting();

  // A room player that leaves before it confirmed leaves the count one
  // short for good, with every ready button and Play hidden: give the
  // room back instead of hanging.
  co_await eng::Seconds(kStartGiveUpSeconds - kModeToStartSeconds);
  const bool jumped = lobby ? engine().Module<eng::SceneManager>().activeSceneName() != lobby->lobbyScene
                            : lobbyroom::FlagsOf(engine()).jumpSceneIng;
  if (jumped || !isServer()) co_return;
  eng::Log::Warning("LobbyPlayer: the fight did not start 5 s after Play; the room opens again");
  lobbyroom::FlagsOf(engine()).jumpSceneIng = false;
  for (LobbyPlayer* p : lobbyroom::RoomPlayersOf(engine())) p->okFighting = false;
  if (ui && ui->btnPlayGame) ui->btnPlayGame->SetActive(true);
  SendBtnSetActive(true);
}

void LobbyPlayer::SendBtnSetActive(bool _b) { Send<&LobbyPlayer::CmdBtnSetActive>(_b); }
void LobbyPlayer::SendSetSurNum() { Send<&LobbyPlayer::CmdSetSurNum>(); }
void LobbyPlayer::SendSetDefNum() { Send<&LobbyPlayer::CmdSetDefNum>(); }
void LobbyPlayer::SendReadyFighting() { Send<&LobbyPlayer::CmdReadyFighting_Server>(); }

void LobbyPlayer::CmdBtnSetActive(bool _b) { Send<&LobbyPlayer::RpcBtnSetActive>(_b); }
void LobbyPlayer::RpcBtnSetActive(bool _b) {
  eng::Log::Info(_b ? "LobbyPlayer: the ready buttons open" : "LobbyPlayer: the ready buttons close");
  KvEventCenter::Instance().SendEvent(ev::net_BtnSetActive, _b);
}

void LobbyPlayer::CmdSetSurNum() { Send<&LobbyPlayer::RpcSetSurNum>(); }
void LobbyPlayer::RpcSetSurNum() { ApplyMode(10, "Net1004", GameMode::Wifi_Survival, NetFightingMode::Survival); }
void LobbyPlayer::CmdSetDefNum() { Send<&LobbyPlayer::RpcSetDefNum>(); }
void LobbyPlayer::RpcSetDefNum() { ApplyMode(11, "Net2004", GameMode::Wifi_Defense, NetFightingMode::DedfMode); }

void LobbyPlayer::CmdReadyFighting_Server() { Send<&LobbyPlayer::RpcReadyFighting_Server>(); }
void LobbyPlayer::RpcReadyFighting_Server() { StartSequence(SendReadyFighting_Client()); }

eng::Sequence LobbyPlayer::SendReadyFighting_Client() {
  if (okFighting) co_return;
  if (LobbyPlayer* mine = lobbyroom::MainRoomPlayerOf(engine())) mine->Send<&LobbyPlayer::CmdReadyFighting_Client>();
  co_return;
}

void LobbyPlayer::CmdReadyFighting_Client() { Send<&LobbyPlayer::RpcReadyFighting_Client>(); }

void LobbyPlayer::RpcReadyFighting_Client() {
  okFighting = true;
  if (!isServer()) return;
  const std::vector<LobbyPlayer*> room = lobbyroom::RoomPlayersOf(engine());
  std::size_t confirmed = 0;
  for (const LobbyPlayer* p : room) confirmed += p->okFighting ? 1 : 0;
  lobbyroom::RoomFlags& flags = lobbyroom::FlagsOf(engine());
  if (confirmed != room.size() || flags.jumpSceneIng) return;
  flags.jumpSceneIng = true;
  StartSequence(JumpScene());
}

eng::Sequence LobbyPlayer::JumpScene() {
  co_await eng::Seconds(kJumpDelaySeconds);
  for (LobbyPlayer* p : lobbyroom::RoomPlayersOf(engine())) p->okFighting = false;
  // The layer takes the ready-to-begin message from the host's own room
  // player; this one may be any peer's copy.
  if (LobbyPlayer* mine = lobbyroom::MainRoomPlayerOf(engine())) mine->SendReadyToBeginMessage(true);
}

// ---- Return to the room ------------------------------------------------------

void LobbyPlayer::SceneCallBack(const eng::SceneInfo& scene) {
  if (scene.name != "MainCity" || !AlreadyNetFighting()) return;
  ResetCardAfterMatch();
  // A client's command for another peer's room player would only be
  // refused by the layer; the host's clears every room player.
  if (isServer() || hasAuthority()) Send<&LobbyPlayer::CmdSetReadyForFalse>();
}

eng::Sequence LobbyPlayer::SendOpenBtnBool() {
  theBack = false;
  co_await eng::Seconds(kReturnStepSeconds);
  if (!NetworkedPeer(engine())) co_return;
  if (!isServer()) {
    while (!openReadyBtn_03) {
      if (!NetworkedPeer(engine())) co_return;  // the host went away meanwhile
      eng::Log::Info("副机还在发送着");
      Send<&LobbyPlayer::CmdOpenBtnBool02>();
      co_await eng::Seconds(kReturnStepSeconds);
    }
    eng::Log::Info("副机可以准备按钮了");
    Send<&LobbyPlayer::CmdOpenBtnBool>();
    theBack = true;
    co_return;
  }
  co_await eng::Seconds(kReturnStepSeconds);
  // First phase: until every room player is back in the room.
  for (;;) {
    if (!NetworkedPeer(engine())) co_return;
    const std::vector<LobbyPlayer*> room = lobbyroom::RoomPlayersOf(engine());
    bool stopped = false;
    for (i = 0; i < static_cast<int>(room.size()); ++i) {
      if (!room[static_cast<std::size_t>(i)]->openReadyBtn_02) {
        Send<&LobbyPlayer::CmdOpenBtnBool02>();
        stopped = true;
        break;
      }
      eng::Log::Info(std::to_string(i) + "号: True");
    }
    if (!stopped) break;
    eng::Log::Info("主机房间玩家停止发送信息");
    co_await eng::Seconds(kReturnStepSeconds);
  }
  // Second phase: until the host has seen every room player back.
  for (break02 = false; !break02;) {
    if (!NetworkedPeer(engine())) co_return;
    bool waiting = false;
    for (const LobbyPlayer* p : lobbyroom::RoomPlayersOf(engine())) waiting = waiting || !p->openReadyBtn_03;
    if (!waiting) {
      Send<&LobbyPlayer::CmdOpenBtnBool>();
      theBack = true;
      break02 = true;
      break;
    }
    Send<&LobbyPlayer::CmdOpenBtnBool03>();
    co_await eng::Seconds(kReturnStepSeconds);
  }
}

void LobbyPlayer::CmdOpenBtnBool() { SetVar<&LobbyPlayer::openReadyBtn>(true); }
void LobbyPlayer::CmdOpenBtnBool02() { SetVar<&LobbyPlayer::openReadyBtn_02>(true); }
void LobbyPlayer::CmdOpenBtnBool03() { Send<&LobbyPlayer::RpcOpenBtnBool03>(); }

void LobbyPlayer::RpcOpenBtnBool03() {
  LobbyPlayer* mine = lobbyroom::MainRoomPlayerOf(engine());
  if (!mine) return;
  eng::Log::Info("副机收到消息");
  mine->Send<&LobbyPlayer::CmdOpenBtnBool03_02>();
}

void LobbyPlayer::CmdOpenBtnBool03_02() { Send<&LobbyPlayer::RpcOpenBtnBool03_02>(); }
void LobbyPlayer::RpcOpenBtnBool03_02() { SetVar<&LobbyPlayer::openReadyBtn_03>(true); }
