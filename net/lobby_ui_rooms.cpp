// The room list of the lobby window: the scan for room broadcasts, its rows,
// joining a room with its time limit, and creating and announcing a room.
#include <string>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/net_lobby_manager.h"
#include "engine/net/net_runtime.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/lobby_discover.h"
#include "net/lobby_ui.h"
#include "net/net_state.h"
#include "net/room_broadcast.h"

namespace {

std::string Text(std::string_view id) { return Language::Instance().GetText(id); }

// A missing child, or one without a text component, is passed over silently, so a row template may
// lack some of these labels.
void SetChildText(eng::Object& root, std::string_view path, const std::string& text) {
  eng::Transform* child = root.transform().Find(path);
  eng::Text* label = child ? child->object().GetComponent<eng::Text>() : nullptr;
  if (label) label->SetText(text);
}

}  // namespace

// ---- The scan ----------------------------------------------------------------

void LobbyUI::RecUDP() {
  LobbyDiscover* d = discover();
  if (!d) {
    eng::Log::Error("LobbyUI: no room discovery on the lobby object; no scan");
    return;
  }
  // A call during a running scan ends here, before it could clear the list or start a second
  // ScanEnds.
  if (d->isListening()) return;
  // This box has no action and so no close button; IsServer has to take it down when the scan
  // ends.
  SetInfoUI(Text("NetUI_RecRoom"));
  ClearRooms();
  // A failure is only logged. ScanEnds starts all the same, so after 1.2 s IsServer still closes
  // the box and brings the button back.
  if (!d->Initialize() || !d->StartAsClient()) eng::Log::Error("LobbyUI: the scan for rooms could not listen");
  StartSequence(ScanEnds());
  eng::Log::Info("开始扫描服务器！");
  if (RecBtn) RecBtn->SetActive(false);
  if (RecReplaceImg) RecReplaceImg->object().SetActive(true);
  inRotation = true;
}

eng::Sequence LobbyUI::ScanEnds() {
  co_await eng::Seconds(kScanSeconds);
  IsServer();
}

// Ends a scan: turns the heard senders into rows, then undoes what RecUDP set up. The branches
// decide only whether rows are built; the code after them runs in each case, so a failed or empty
// scan restores the window too.
void LobbyUI::IsServer() {
  LobbyDiscover* d = discover();
  const std::size_t senders = d ? d->broadcastsReceived().size() : 0;
  if (!d || !d->running()) {
    eng::Log::Info("LobbyDiscover().running为false");
  } else if (senders == 0) {
    eng::Log::Info("没有扫描到服务器,服务器数量为0！");
  } else if (!prefabRoom || !roomList) {
    eng::Log::Error("LobbyUI: no room row template \"_PreNet/Room\" or room list; the rooms found are not shown");
  } else {
    for (const eng::ReceivedBroadcast& sender : d->broadcastsReceived()) {
      eng::Object& row = eng::Instantiate(*prefabRoom, roomList.get());
      NetRoom* room = row.GetComponent<NetRoom>();
      if (!room) room = &row.AddComponent<NetRoom>();
      // The id is the row's index in allRoom, taken before the row is appended: the first row gets
      // 0, the second 1.
      room->id = static_cast<int>(allRoom.size());
      room->ip = sender.address;
      allRoom.emplace_back(&row);
      // A sender without an entry keeps its row, with just the id and address set; its names stay
      // empty and its player counts 0.
      if (const std::string* entry = d->rooms().Find(sender.address)) {
        const room::RoomEntry parsed = room::ParseEntry(*entry);
        room->sceneName = parsed.sceneName;
        room->roomName = parsed.roomName;
        room->nowPlayer = parsed.nowPlayer;
        room->maxPlayer = parsed.maxPlayer;
      } else {
        eng::Log::Info("有错误");
      }
    }
  }
  eng::Log::Info("扫描完毕！扫描到" + std::to_string(senders) + "个服务器！");
  // The flag holds the box open for one scan end only: it is used up here, and the next scan
  // closes the box as usual.
  if (infoWndDontClose)
    infoWndDontClose = false;
  else
    CloseInfoUI();
  StopUDP();
  if (RecBtn) RecBtn->SetActive(true);
  if (RecReplaceImg) {
    RecReplaceImg->object().SetActive(false);
    // The image goes back to no rotation, so the next scan does not start at the angle where this
    // one stopped.
    RecReplaceImg->SetLocalRotation(eng::kIdentity);
  }
  inRotation = false;
}

void LobbyUI::ClearRooms() {
  if (roomList) {
    // The index climbs while children are destroyed, which reaches every row only as long as
    // Destroy leaves the child list unchanged during the loop.
    for (int n = 0; n < roomList->childCount(); ++n) eng::Destroy(roomList->GetChild(n).object());
  }
  allRoom.clear();
  if (LobbyDiscover* d = discover()) d->ClearRooms();
}

// Serves both directions: IsServer ends the listening with it, and SendUDP ends whatever is
// running before it announces.
void LobbyUI::StopUDP() {
  if (LobbyDiscover* d = discover(); d && d->running()) d->StopBroadcast();
}

// ---- Joining -----------------------------------------------------------------

void LobbyUI::JoinServer(const std::string& ip) {
  eng::NetLobbyManager* lobby = lobbyManager();
  if (!lobby) {
    eng::Log::Error("LobbyUI: no lobby manager on the lobby object; cannot join " + ip);
    return;
  }
  lobby->networkAddress = ip;
  // If the client does not start, client is null, JoinChecks never sees a connection and the
  // attempt runs into the time limit.
  client = lobby->StartClient() ? &lobby->runtime() : nullptr;
  // An earlier attempt's sequences must go before their handles are overwritten; its time limit
  // would otherwise stop the new client.
  CancelJoinChecks();
  panDuan_ = StartSequence(JoinChecks());
  timeChao_ = StartSequence(JoinLimit());
  SetInfoUI(Text("NetUI_Connection"), [this] { CloseNetAndInfo(); });
  // Counts each attempt, even one that later times out, whereas CreateRoom counts only a host that
  // started.
  ++DataCenter::Instance().m_UserArgs.playTimes;
}

// Tests first and waits afterwards, so a connection is noticed about 0.05 s after it stands, at
// most some 200 tests within the 10 s limit.
eng::Sequence LobbyUI::JoinChecks() {
  for (;;) {
    if (client && client->clientConnected()) {
      // Cleared before the call because PanDuan runs CancelJoinChecks, which would otherwise stop
      // the sequence it is being called from. JoinLimit does the same with its own handle.
      panDuan_ = {};  // this sequence ends here
      PanDuan();
      co_return;
    }
    co_await eng::Seconds(kJoinCheckSeconds);
  }
}

eng::Sequence LobbyUI::JoinLimit() {
  co_await eng::Seconds(kJoinLimitSeconds);
  timeChao_ = {};  // this sequence ends here
  TimeChao();
}

// The connected end of a join. Cancelling matters here for the time limit, which would otherwise
// stop the live client 10 s after the join began.
void LobbyUI::PanDuan() {
  SetWnd(Wnd::Room_Client);
  CloseInfoUI();
  CancelJoinChecks();
}

// The failed end of a join. Cancelling ends the polling, so a late connection cannot open the room
// page behind the timeout box.
void LobbyUI::TimeChao() {
  if (eng::NetLobbyManager* lobby = lobbyManager()) lobby->StopClient();
  SetInfoUI(Text("NetUI_ConnectionTimedOut"), [this] { CloseNetAndInfo(); });
  CancelJoinChecks();
}

// The handles are emptied after stopping, so a repeated call finds nothing to stop.
void LobbyUI::CancelJoinChecks() {
  if (panDuan_) StopSequence(panDuan_);
  if (timeChao_) StopSequence(timeChao_);
  panDuan_ = timeChao_ = {};
}

// The close action of the connecting, timeout and create-failed boxes. It does not know which of
// them called it, so it stops host and client alike.
void LobbyUI::CloseNetAndInfo() {
  if (eng::NetLobbyManager* lobby = lobbyManager()) {
    lobby->StopHost();
    lobby->StopClient();
  }
  SetWnd(Wnd::Lobby);
  CloseInfoUI();
  CancelJoinChecks();
}

// ---- Hosting -----------------------------------------------------------------

void LobbyUI::CreateRoom() {
  eng::NetLobbyManager* lobby = lobbyManager();
  client = lobby ? lobby->StartHost() : nullptr;
  if (!client) {
    SetInfoUI(Text("NetUI_CreateFail"), [this] { CloseNetAndInfo(); });
    return;
  }
  ++DataCenter::Instance().m_UserArgs.playTimes;
  SetWnd(Wnd::Room_Server);
  SendUDP();
  if (NetState::instan) NetState::instan->isServer = true;
  KvEventCenter::Instance().SendEvent(ev::Set_IsServer, true);
}

void LobbyUI::SendUDP() {
  // Any scan or earlier announcement ends before the discovery is initialised again as the sender.
  StopUDP();
  LobbyDiscover* d = discover();
  if (!d || !d->Initialize()) {
    eng::Log::Error("LobbyUI: the room cannot be announced: no room discovery ready");
    return;
  }
  std::string name = createRoomText ? createRoomText->text : "";
  // With nothing typed, the placeholder's text becomes the room name and is written back into the
  // input, so the field, the title and the broadcast agree.
  if (name.empty()) {
    eng::Transform* placeholder = object().transform().Find("LobbyUI/LobbyWnd/Room/InputFieldCreate/Placeholder");
    eng::Text* text = placeholder ? placeholder->object().GetComponent<eng::Text>() : nullptr;
    if (text) name = text->text;
    if (createRoomText) createRoomText->text = name;
  }
  const NetFightingMode mode = NetState::instan ? NetState::instan->netFightingMode : NetFightingMode::NoNet;
  // Survival announces "Net1004" and DedfMode "Net2004", each with one player present. Other modes
  // leave broadcastData and playScene as they were.
  if (mode == NetFightingMode::Survival || mode == NetFightingMode::DedfMode) {
    const std::string scene = mode == NetFightingMode::DedfMode ? "Net2004" : "Net1004";
    eng::NetLobbyManager* lobby = lobbyManager();
    InitRoomInfo(scene, name, 1, lobby ? lobby->maxPlayers : 4);
    if (lobby) lobby->playScene = scene;
  }
  if (roomName) roomName->SetText(name);
  if (d->StartAsServer()) eng::Log::Info("开始发送广播!");
}

// The parameter roomName hides the member of that name, the title label, inside this body.
void LobbyUI::InitRoomInfo(const std::string& sceneName, const std::string& roomName, int nowPlayer,
                           int maxPlayer) {
  if (LobbyDiscover* d = discover()) d->broadcastData = room::BroadcastText(sceneName, roomName, nowPlayer, maxPlayer);
}

// ---- A row of the list ---------------------------------------------------------

void NetRoom::Start() {
  SetChildText(object(), "Image/RoomName", roomName);
  SetChildText(object(), "BtnJoin/Text", Text("NetUI_TxJoinRoom"));
  if (eng::Transform* join = object().transform().Find("BtnJoin")) {
    if (auto* button = join->object().GetComponent<eng::Button>())
      button->onClick.AddListener(eng::Delegate<void()>::Bind(this, &NetRoom::JoinRoom));
  }
}

void NetRoom::JoinRoom() {
  LobbyUI* ui = LobbyUI::Of(engine());
  if (!ui) return;
  if (ui->roomName) ui->roomName->SetText(roomName);
  // Only the two play scenes of network play choose the mode.
  eng::NetLobbyManager* lobby = ui->lobbyManager();
  // The reverse of the choice in SendUDP: the announced scene sets the joining peer's mode and
  // play scene. Another scene name changes neither, and the join still goes ahead.
  if (sceneName == "Net1004" || sceneName == "Net2004") {
    const bool survival = sceneName == "Net1004";
    if (NetState::instan)
      NetState::instan->netFightingMode = survival ? NetFightingMode::Survival : NetFightingMode::DedfMode;
    if (lobby) lobby->playScene = sceneName;
  }
  const std::string address = ip;  // the rows go below, this one too
  ui->JoinServer(address);
  ui->ClearRooms();
}
