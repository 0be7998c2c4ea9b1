/*
 * Runs a room on top of NetRuntime, whose listener it becomes. When a scene is ready,
 * OnClientReady asks for a player; on the host OnServerAddPlayer spawns a room player in the lobby
 * or a game player elsewhere, and records it by connection. Ready flags come in through
 * OnServerReadyToBegin, and once all room players have theirs set the host changes to the play
 * scene. ServerReturnToLobby takes the game players away and brings the kept room players back
 * into use.
 */
#include "engine/net/net_lobby_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_room_player.h"
#include "engine/scene/scene_manager.h"

namespace eng {

NetRuntime& NetLobbyManager::runtime() const { return engine().Module<NetRuntime>(); }

void NetLobbyManager::Awake() { runtime().SetListener(this); }

void NetLobbyManager::OnDestroy() {
  // This lookup allows for a missing runtime, which runtime() does not.
  if (NetRuntime* r = engine().FindModule<NetRuntime>()) r->SetListener(nullptr);
}

void NetLobbyManager::RegisterSpawnables() {
  NetRuntime& r = runtime();
  for (const std::string* name : {&roomPlayerTemplate, &gamePlayerTemplate}) {
    // Names already registered are skipped, so the host or client can be started again.
    if (!name->empty() && !r.IsSpawnable(*name)) r.RegisterSpawnableTemplate(*name);
  }
  for (const std::string& name : spawnPrefabs) {
    if (!r.IsSpawnable(name)) r.RegisterSpawnableTemplate(name);
  }
}

NetRuntime* NetLobbyManager::StartHost(bool localClient) {
  RegisterSpawnables();
  runtime().SetListener(this);
  if (!runtime().StartServer(networkAddress, static_cast<std::uint16_t>(networkPort), localClient)) return nullptr;
  clientScene_ = engine().Module<SceneManager>().activeSceneName();
  return &runtime();
}

bool NetLobbyManager::StartClient() {
  RegisterSpawnables();
  runtime().SetListener(this);
  // OnClientSceneChanged compares against this to tell whether the client has left the lobby.
  clientScene_ = engine().Module<SceneManager>().activeSceneName();
  return runtime().StartClient(networkAddress, static_cast<std::uint16_t>(networkPort));
}

void NetLobbyManager::StopHost() {
  runtime().StopServer();
  roomPlayers_.clear();
  gamePlayers_.clear();
}

void NetLobbyManager::StopClient() { runtime().StopClient(); }

int NetLobbyManager::playerCount() const {
  NetRuntime& r = runtime();
  if (r.serverActive()) return static_cast<int>(r.connections().size());
  // A client counts the room players it holds: it knows of no connection.
  return static_cast<int>(roomPlayers().size());
}

std::vector<NetRoomPlayer*> NetLobbyManager::roomPlayers() const {
  std::vector<NetRoomPlayer*> out;
  NetRuntime& r = runtime();
  if (r.serverActive()) {
    // Entries whose object is gone, or has no NetRoomPlayer, are passed over, so the result can be
    // shorter than the map.
    for (auto& [id, object] : roomPlayers_) {
      if (Object* o = object.get()) {
        if (auto* p = o->GetComponent<NetRoomPlayer>()) out.push_back(p);
      }
    }
    return out;
  }
  for (NetIdentity* identity : r.objects()) {
    if (auto* p = identity->object().GetComponent<NetRoomPlayer>()) out.push_back(p);
  }
  return out;
}

bool NetLobbyManager::HostInLobby() const {
  return lobbyScene.empty() || engine().Module<SceneManager>().activeSceneName() == lobbyScene;
}

std::optional<DisconnectReason> NetLobbyManager::OnServerAdmit(int) {
  // With maxPlayers at 4, a list of 4 connections refuses and one of 3 goes on to the scene check.
  if (static_cast<int>(runtime().connections().size()) >= maxPlayers) return DisconnectReason::RoomFull;
  // Being in the lobby is not enough: the runtime's scene name must also match the scene that is
  // active here.
  if (!HostInLobby() || runtime().networkSceneName() != engine().Module<SceneManager>().activeSceneName()) {
    return DisconnectReason::NotInLobby;
  }
  return std::nullopt;
}

void NetLobbyManager::OnServerDisconnect(int connection) {
  // The runtime destroyed the connection's objects on every peer.
  roomPlayers_.erase(connection);
  gamePlayers_.erase(connection);
}

void NetLobbyManager::OnServerAddPlayer(int connection) {
  NetRuntime& r = runtime();
  bool inLobby = HostInLobby();
  auto& players = inLobby ? roomPlayers_ : gamePlayers_;
  const std::string& name = inLobby ? roomPlayerTemplate : gamePlayerTemplate;
  // A repeated request from a connection that still has its player does nothing. `count` goes
  // first because operator[] would insert an entry.
  if (players.count(connection) && players[connection]) return;
  if (name.empty()) return;
  Object* made = nullptr;
  if (inLobby) {
    // The first slot no room player holds.
    int slot = 0;
    // Slots that were given up are used again: with 0 and 2 held, the loop tries 0 and stops at 1.
    while (std::any_of(roomPlayers_.begin(), roomPlayers_.end(), [&](auto& entry) {
      Object* o = entry.second.get();
      NetRoomPlayer* p = o ? o->GetComponent<NetRoomPlayer>() : nullptr;
      return p && p->slot() == slot;
    })) {
      ++slot;
    }
    made = r.SpawnFromTemplate(name, Vector3{0, 0, 0}, Quaternion{1, 0, 0, 0}, connection);
    if (made) {
      // The room player has to survive the change to the play scene, as ServerReturnToLobby resets
      // and hands back this same object.
      made->MarkPersistent();
      if (auto* p = made->GetComponent<NetRoomPlayer>()) p->SetSlot(slot);  // reaches clients as state
    }
  } else {
    made = r.SpawnFromTemplate(name, Vector3{0, 0, 0}, Quaternion{1, 0, 0, 0}, connection);
  }
  // A failed spawn records nothing, so a later request can try again.
  if (made) players[connection] = Ref<Object>(made);
}

void NetLobbyManager::OnServerReadyToBegin(int connection, bool ready) {
  auto it = roomPlayers_.find(connection);
  Object* o = it == roomPlayers_.end() ? nullptr : it->second.get();
  NetRoomPlayer* player = o ? o->GetComponent<NetRoomPlayer>() : nullptr;
  if (!player) {
    Log::Warning("Net: ready to begin from connection " + std::to_string(connection) + ", which has no room player");
    return;
  }
  player->SetReadyToBegin(ready);
  CheckReadyToBegin();
}

void NetLobbyManager::CheckReadyToBegin() {
  if (!HostInLobby()) return;
  auto players = roomPlayers();
  // Room players are counted here, not connections: one without a room player neither helps to
  // reach minPlayers nor holds the start back.
  if (static_cast<int>(players.size()) < minPlayers) return;
  if (!std::all_of(players.begin(), players.end(), [](NetRoomPlayer* p) { return p->readyToBegin(); })) return;
  OnLobbyServerPlayersReady();
}

void NetLobbyManager::OnLobbyServerPlayersReady() {
  if (!playScene.empty()) runtime().ServerChangeScene(playScene);
}

void NetLobbyManager::ServerReturnToLobby() {
  NetRuntime& r = runtime();
  if (!r.serverActive()) {
    Log::Error("Net: return to the lobby without a running server");
    return;
  }
  for (auto& [id, object] : gamePlayers_) {
    if (Object* o = object.get()) r.Unspawn(*o);
  }
  gamePlayers_.clear();
  for (NetRoomPlayer* p : roomPlayers()) {
    // Flags left set would let the first ready message back in the lobby start the next game,
    // whatever the others had chosen.
    p->SetReadyToBegin(false);
    if (NetIdentity* identity = p->identity()) r.HandBack(*identity);
  }
  if (!lobbyScene.empty()) r.ServerChangeScene(lobbyScene);
}

void NetLobbyManager::OnClientConnect() { OnLobbyClientConnect(); }

void NetLobbyManager::OnClientDisconnect(DisconnectReason) {
  OnLobbyClientDisconnect();
  StopClient();
  // A host that loses its own client keeps its scene, since its server is still running.
  if (!runtime().serverActive() && !offlineScene.empty()) engine().Module<SceneManager>().LoadScene(std::string_view(offlineScene));
}

void NetLobbyManager::OnClientSceneChanged(const std::string& scene) {
  // Going from the lobby to the play scene counts as leaving; going on from there to a third scene
  // does not, because clientScene_ is no longer the lobby.
  bool leftLobby = !lobbyScene.empty() && clientScene_ == lobbyScene && scene != lobbyScene;
  clientScene_ = scene;
  if (leftLobby) OnLobbyClientExit();
}

void NetLobbyManager::OnClientReady(const std::string& scene) {
  NetRuntime& r = runtime();
  // An empty lobbyScene makes any scene count as the lobby, as in HostInLobby, so the playScene
  // branch needs a named lobby.
  if (scene == lobbyScene || lobbyScene.empty()) {
    // A room player once: it is kept across scenes.
    bool haveOwn = false;
    for (NetIdentity* identity : r.objects()) {
      if (identity->isLocalPlayer() && identity->object().GetComponent<NetRoomPlayer>()) haveOwn = true;
    }
    if (!haveOwn) r.SendAddPlayer();
  } else if (scene == playScene) {
    // No search for an own player here: the room player is still held, and the game player is made
    // in addition to it.
    r.SendAddPlayer();
  }
}

}  // namespace eng
