// The networking layer's lobby manager of the game: a component of the one
// persistent lobby object (with the lobby window and the room discovery),
// registered as "LobbyManager". It fills LobbyManager::Instance(), answers
// the layer's client callbacks, runs the return to the main city on every
// load of it, and registers the relay of the "net_" events
// (net/net_relay.h). The first one made is the game's; a later one does
// nothing.
#pragma once

#include "engine/net/net_lobby_manager.h"
#include "engine/scene/scene_info.h"

class LobbyNetManager : public eng::NetLobbyManager {
 public:
  static constexpr const char* kLobbyScene = "MainCity";
  static constexpr const char* kSurvivalScene = "Net1004";
  static constexpr const char* kDefenceScene = "Net2004";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The lobby scene "MainCity", the play scene "Net1004".
  void InitScene();
  // Whether this is the game's manager (the first one made).
  bool live() const;

  void OnLobbyClientConnect() override;
  void OnLobbyClientDisconnect() override;
  void OnLobbyClientExit() override;

 private:
  void SceneCallBack(const eng::SceneInfo& scene);
  bool inited_ = false;
};
