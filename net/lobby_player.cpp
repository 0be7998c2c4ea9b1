/*
 * Runs a room player from its start on a peer until it is destroyed. Init makes the room card,
 * enters the player in LobbyManager's list and hooks scene loads; after a short wait the owner
 * sends its role, weapons and speed tier. Those travel in two rounds: the host first checks and
 * passes them on, then picks the slot from its own list and sends everything again, and
 * RpcSyncData stores the result in the synchronised variables. Readiness and the host mark take a
 * shorter path of one command and one broadcast. The lobbyroom functions filter the shared list
 * down to one engine's players.
 */
#include "net/lobby_player.h"

#include <algorithm>
#include <utility>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "net/lobby_manager.h"
#include "net/lobby_ui.h"
#include "net/net_state.h"
#include "net/peer_values.h"

namespace {

constexpr float kSyncDelaySeconds = 0.1f;     // before the local room player sends its choices
constexpr float kServerLookupSeconds = 1.0f;  // then before it looks for the host's room player

// A table-row name a peer sent, or "" with a line in the log.
std::string RowOrEmpty(std::string value, bool (*isRow)(std::string_view), const char* what) {
  // An empty name passes without a log line, as it stands for no choice; a name that is no row
  // becomes empty too, so later code has just one such case to handle.
  if (value.empty() || isRow(value)) return value;
  eng::Log::Warning(std::string("LobbyPlayer: a room player's ") + what + " is no configured row; it is dropped");
  return {};
}

}  // namespace

namespace lobbyroom {

// Entries that are gone are skipped and the list order is kept, which matters because the host
// derives slots from positions in this result. The pointers are plain ones, so fetch them again
// after a wait instead of keeping them.
std::vector<LobbyPlayer*> RoomPlayersOf(const eng::Engine& engine) {
  std::vector<LobbyPlayer*> out;
  for (const eng::Ref<LobbyPlayer>& entry : LobbyManager::Instance().roomPlayerList) {
    if (LobbyPlayer* player = entry.get(); player && &player->engine() == &engine) out.push_back(player);
  }
  return out;
}

LobbyPlayer* MainRoomPlayerOf(const eng::Engine& engine) {
  for (LobbyPlayer* player : RoomPlayersOf(engine))
    if (player->isLocalPlayer()) return player;
  return nullptr;
}

LobbyPlayer* ServerRoomPlayerOf(const eng::Engine& engine) {
  for (LobbyPlayer* player : RoomPlayersOf(engine))
    if (player->checkServer) return player;
  return nullptr;
}

// The 2.5 centres four cards around 0: P1 stands at (1 - 2.5) * 310 = -465, P2 at -155, P3 at 155
// and P4 at 465.
float CardX(std::string_view slot) {
  const int number = peer::SlotNumber(slot);
  return number == 0 ? 0.0f : (static_cast<float>(number) - 2.5f) * kCardSpacing;
}

std::array<float, 4> StatFills(const RoleArgs& role) {
  return {(role.Hp - 110) / 110.0f, (role.Speed - 40) / 30.0f, (role.Vit - 90) / 80.0f, (role.Luk - 5) / 65.0f};
}

RoomFlags& FlagsOf(eng::Engine& engine) { return engine.Module<RoomFlags>(); }

}  // namespace lobbyroom

// ---- Lifecycle -------------------------------------------------------------

bool LobbyPlayer::OnSerialize(eng::NetWriter& writer, bool initial) {
  // Both parts are written into locals before the results are combined. Joined directly with ||,
  // the second write could be skipped and the reader would lose its place in the stream.
  const bool room = NetRoomPlayer::OnSerialize(writer, initial);
  const bool mine = LobbyPlayerVars::Write(*this, writer, initial, dirtyBits());
  return initial || mine || room;
}

void LobbyPlayer::OnDeserialize(eng::NetReader& reader, bool initial) {
  // Must read in the order OnSerialize wrote: the room player's own state, then this class's
  // variables.
  NetRoomPlayer::OnDeserialize(reader, initial);
  LobbyPlayerVars::Read(*this, reader, initial);
}

void LobbyPlayer::OnNetStart() {
  NetRoomPlayer::OnNetStart();
  StartSequence(Init());
}

void LobbyPlayer::OnStartLocalPlayer() {
  object().SetName("MeLobbyPlayer");
  // Marks this device as waiting in the room; LobbyManager::OnClientDisconnected picks its message
  // by this mark.
  if (LobbyUI* ui = LobbyUI::Of(engine())) ui->infoWndForNetClose = true;
  // A local room player that starts while a network fight is flagged goes straight into the return
  // handshake.
  if (NetState::instan && NetState::instan->alreadyNetFighting) StartSequence(SendOpenBtnBool());
}

void LobbyPlayer::OnDestroy() {
  if (lobbyPlayerUI) eng::Destroy(*lobbyPlayerUI);
  // Init sets this before it adds the scene hook and the list entry, so without it there is
  // nothing to take back. The card is destroyed in either case.
  if (!started_) return;
  // The scene manager and, below, the lobby manager may already be gone at shutdown, so both are
  // looked up without being required.
  if (auto* scenes = engine().FindModule<eng::SceneManager>())
    scenes->sceneLoaded.Remove(eng::Delegate<void(const eng::SceneInfo&)>::Bind(this, &LobbyPlayer::SceneCallBack));
  if (LobbyManager::HasInstance()) {
    std::erase_if(LobbyManager::Instance().roomPlayerList,
                  [this](const eng::Ref<LobbyPlayer>& entry) { return !entry || entry.get() == this; });
  }
}

eng::Sequence LobbyPlayer::Init() {
  started_ = true;
  LobbyUI* ui = LobbyUI::Of(engine());
  // A missing window or card template costs only the card: registration and the exchange of
  // choices go on without it.
  if (!ui || !ui->lobbyPlayerList) {
    eng::Log::Error("LobbyPlayer: no lobby window with a card list (LobbyUI/RoomWnd/LobbyPlayerList); no room card");
  } else if (auto card = engine().Module<eng::Resources>().LoadTemplate("_PreNet/LobbyPlayerUI")) {
    eng::Object& made = eng::Instantiate(*card, ui->lobbyPlayerList.get());
    made.SetActive(false);  // shown once it is filled
    lobbyPlayerUI = eng::Ref<eng::Object>(&made);
  } else {
    eng::Log::Error("LobbyPlayer: no room card template \"_PreNet/LobbyPlayerUI\"; the card stays out");
  }
  if (ui) StartSequence(MoveUnderLobby());
  engine().Module<eng::SceneManager>().sceneLoaded.Add(
      eng::Delegate<void(const eng::SceneInfo&)>::Bind(this, &LobbyPlayer::SceneCallBack));
  // Has to happen before the owner's choices arrive, because RpcClientSyncData looks this player
  // up in the list to find its slot.
  LobbyManager::Instance().roomPlayerList.emplace_back(this);
  StartSequence(InitUIInfo());
  SendServerLobbyPlayer();
  // Only the host's own room player listens to the play button, so one press calls Play once and
  // on the host alone.
  if (isServer() && isLocalPlayer() && ui && ui->btnPlayGame) {
    if (auto* play = ui->btnPlayGame->GetComponent<eng::Button>())
      play->onClick.AddListener(eng::Delegate<void()>::Bind(this, &LobbyPlayer::Play));
  }
  co_await eng::Seconds(kSyncDelaySeconds);
  // Each peer runs Init for every room player, but only the owner knows the choices. The player
  // name is sent empty.
  if (isLocalPlayer()) {
    const UserArgs& user = DataCenter::Instance().m_UserArgs;
    SendClientSyncData(user.currectRole, "", user.equWeapon[0], user.equWeapon[1],
                       lobbyroom::FlagsOf(engine()).recommendSpeen);
  }
  co_await eng::Seconds(kServerLookupSeconds);
  // Looked up about 1.1 seconds after the start, which leaves the host's mark time to arrive.
  GetServerLobbyPlayer();
}

// The layer marks a new room player persistent right after it spawned it,
// which it can only do for a root object: the move waits a frame.
eng::Sequence LobbyPlayer::MoveUnderLobby() {
  co_await eng::NextFrame();
  // The window is looked up again after the wait, since it may have gone in the meantime.
  if (LobbyUI* ui = LobbyUI::Of(engine())) object().transform().SetParent(&ui->object().transform(), false);
}

// ---- Senders ---------------------------------------------------------------

void LobbyPlayer::Ready() { Send<&LobbyPlayer::CmdReady>(); }

void LobbyPlayer::SendClientSyncData(const std::string& _roleID, const std::string& _playerName,
                                     const std::string& _HotWeaponId1, const std::string& _HotWeaponId2,
                                     int _recSpeedLv) {
  Send<&LobbyPlayer::CmdClientSyncData>(_roleID, _playerName, _HotWeaponId1, _HotWeaponId2, _recSpeedLv);
}

void LobbyPlayer::SendServerLobbyPlayer() {
  if (!isServer() || !isLocalPlayer()) return;
  // Set at once on the host and then broadcast. As checkServer is also a synchronised variable, a
  // peer that joins later gets it with the initial state.
  SetVar<&LobbyPlayer::checkServer>(true);
  Send<&LobbyPlayer::CmdServerLobbyPlayer>();
}

void LobbyPlayer::GetServerLobbyPlayer() {
  // When no room player carries the host mark yet, the earlier reference stays as it was.
  if (LobbyPlayer* host = lobbyroom::ServerRoomPlayerOf(engine()))
    lobbyroom::FlagsOf(engine()).serverRoomPlayer = eng::Ref<LobbyPlayer>(host);
}

void LobbyPlayer::SetReadyForFalse() { Send<&LobbyPlayer::CmdSetReadyForFalse>(); }

void LobbyPlayer::SendSyncData(const std::string& _playerP, const std::string& _roleID,
                               const std::string& _playerName, const std::string& _HotWeaponId1,
                               const std::string& _HotWeaponId2, int _recSpeedLv) {
  Send<&LobbyPlayer::CmdSyncData>(_playerP, _roleID, _playerName, _HotWeaponId1, _HotWeaponId2, _recSpeedLv);
}

// ---- Messages --------------------------------------------------------------

void LobbyPlayer::CmdClientSyncData(std::string _roleID, std::string _playerName, std::string _HotWeaponId1,
                                    std::string _HotWeaponId2, int _recSpeedLv) {
  // The names become sprite paths and table keys on every peer: only rows
  // of the tables travel on.
  _roleID = RowOrEmpty(std::move(_roleID), peer::IsRoleRow, "role");
  _HotWeaponId1 = RowOrEmpty(std::move(_HotWeaponId1), peer::IsWeaponRow, "first weapon");
  _HotWeaponId2 = RowOrEmpty(std::move(_HotWeaponId2), peer::IsWeaponRow, "second weapon");
  Send<&LobbyPlayer::RpcClientSyncData>(_roleID, _playerName, _HotWeaponId1, _HotWeaponId2, _recSpeedLv);
}

void LobbyPlayer::RpcClientSyncData(std::string _roleID, std::string _playerName, std::string _HotWeaponId1,
                                    std::string _HotWeaponId2, int _recSpeedLv) {
  // Only the host goes on, since the slot must come from one list; other peers may have seen the
  // players start in a different order.
  if (!isServer()) return;
  // The slot is the place in the host's room list, given once: a leaver
  // does not move the others.
  const std::vector<LobbyPlayer*> room = lobbyroom::RoomPlayersOf(engine());
  // Positions count from 0 and slots from 1, so the third player in the list gets "P3". A player
  // not in the list gets an empty slot.
  const auto at = std::find(room.begin(), room.end(), this);
  const std::string slot = at == room.end() ? "" : "P" + std::to_string(at - room.begin() + 1);
  Send<&LobbyPlayer::CmdSyncData>(slot, _roleID, _playerName, _HotWeaponId1, _HotWeaponId2, _recSpeedLv);
}

void LobbyPlayer::CmdSyncData(std::string _playerP, std::string _roleID, std::string _playerName,
                              std::string _HotWeaponId1, std::string _HotWeaponId2, int _recSpeedLv) {
  Send<&LobbyPlayer::RpcSyncData>(_playerP, _roleID, _playerName, _HotWeaponId1, _HotWeaponId2, _recSpeedLv);
}

void LobbyPlayer::RpcSyncData(std::string _playerP, std::string _roleID, std::string _playerName,
                              std::string _HotWeaponId1, std::string _HotWeaponId2, int _recSpeedLv) {
  SetVar<&LobbyPlayer::PlayerP>(_playerP);
  // The rows are checked again here because SendSyncData reaches CmdSyncData without passing the
  // check in CmdClientSyncData.
  SetVar<&LobbyPlayer::roleID>(RowOrEmpty(std::move(_roleID), peer::IsRoleRow, "role"));
  SetVar<&LobbyPlayer::playerName>(_playerName);
  SetVar<&LobbyPlayer::HotWeaponId1>(RowOrEmpty(std::move(_HotWeaponId1), peer::IsWeaponRow, "first weapon"));
  SetVar<&LobbyPlayer::HotWeaponId2>(RowOrEmpty(std::move(_HotWeaponId2), peer::IsWeaponRow, "second weapon"));
  SetVar<&LobbyPlayer::recSpeedLv>(_recSpeedLv);
}

// The host works out the new value once and sends it, so every peer stores the same result instead
// of flipping its own copy.
void LobbyPlayer::CmdReady() { Send<&LobbyPlayer::RpcReady>(!readyToBegin()); }

void LobbyPlayer::RpcReady(bool r) {
  SetReadyToBegin(r);
  SetVar<&LobbyPlayer::isReady>(r);
  // Called after both ready flags are set, so it works from the new state. The count below
  // includes this player for the same reason; the second of three to get ready logs "2 of 3
  // ready".
  InitReady();
  const std::vector<LobbyPlayer*> room = lobbyroom::RoomPlayersOf(engine());
  const auto ready = std::count_if(room.begin(), room.end(), [](const LobbyPlayer* p) { return p->readyToBegin(); });
  eng::Log::Info("LobbyPlayer: " + PlayerP + (r ? " ready; " : " not ready; ") + std::to_string(ready) + " of " +
                 std::to_string(room.size()) + " ready");
}

void LobbyPlayer::CmdSetReadyForFalse() {
  // The host sends this as it loads the room scene, when its clients (its
  // own too) are not ready and miss client calls; the variable reaches
  // them as state all the same.
  SetVar<&LobbyPlayer::isReady>(false);
  Send<&LobbyPlayer::RpcSetReadyForFalse>();
}

// Clears isReady alone; readyToBegin, which CmdReady toggles from, is not touched here.
void LobbyPlayer::RpcSetReadyForFalse() { SetVar<&LobbyPlayer::isReady>(false); }

void LobbyPlayer::CmdServerLobbyPlayer() { Send<&LobbyPlayer::RpcServerLobbyPlayer>(); }

void LobbyPlayer::RpcServerLobbyPlayer() { SetVar<&LobbyPlayer::checkServer>(true); }
