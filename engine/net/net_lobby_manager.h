// The lobby manager base: a persistent component that runs a room of up to
// `maxPlayers` through the lobby scene and the play scene. The host makes a
// room player per connection in the lobby; once every room player is ready
// to begin (and there are at least `minPlayers`), every peer loads the play
// scene, where each connection gets one player object it owns. Returning to
// the lobby destroys the player objects, clears the flags and hands the room
// players back while the peers are still in the play scene.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/base/ref.h"
#include "engine/net/net_runtime.h"

namespace eng {

class NetRoomPlayer;
class Object;

class NetLobbyManager : public Component, public NetListener {
 public:
  std::string lobbyScene;
  std::string playScene;
  std::string offlineScene = "MainCity";
  int maxPlayers = 4;
  int minPlayers = 1;
  std::string networkAddress = "127.0.0.1";
  int networkPort = 0;
  std::string roomPlayerTemplate;
  std::string gamePlayerTemplate;
  std::vector<std::string> spawnPrefabs;  // other spawnable templates

  // The host's local client, or nullptr when the host cannot start.
  NetRuntime* StartHost(bool localClient = true);
  bool StartClient();
  void StopHost();
  void StopClient();
  void ServerReturnToLobby();

  // Host: connections with a hello; client: the room players it holds.
  int playerCount() const;
  // Host: the room player of each connection; client: those it holds.
  std::vector<NetRoomPlayer*> roomPlayers() const;
  NetRuntime& runtime() const;

  // Callbacks for the game.
  virtual void OnLobbyClientConnect() {}
  virtual void OnLobbyClientDisconnect() {}
  virtual void OnLobbyClientExit() {}
  virtual void OnLobbyServerPlayersReady();

  void Awake() override;
  void OnDestroy() override;

  // NetListener.
  std::optional<DisconnectReason> OnServerAdmit(int connection) override;
  void OnServerDisconnect(int connection) override;
  void OnServerAddPlayer(int connection) override;
  void OnServerReadyToBegin(int connection, bool ready) override;
  void OnClientConnect() override;
  void OnClientDisconnect(DisconnectReason reason) override;
  void OnClientSceneChanged(const std::string& scene) override;
  void OnClientReady(const std::string& scene) override;

 private:
  void RegisterSpawnables();
  bool HostInLobby() const;
  void CheckReadyToBegin();

  std::map<int, Ref<Object>> roomPlayers_;  // host: by connection
  std::map<int, Ref<Object>> gamePlayers_;
  std::string clientScene_;
};

}  // namespace eng
