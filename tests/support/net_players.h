// Player objects and room players for tests that stand a match up by hand,
// each on an object of its own in the current engine.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "net/lobby_player.h"
#include "net/net_game_player.h"

inline NetGamePlayer& TestGamePlayer(eng::NetworkInstanceId id = {}, eng::Ref<eng::Object> role = {}) {
  NetGamePlayer& player = eng::Engine::Current().CreateObject("TestGamePlayer").AddComponent<NetGamePlayer>();
  player.SetOfflineNetId(id);
  player.go = role;
  return player;
}

inline LobbyPlayer& TestLobbyPlayer() {
  return eng::Engine::Current().CreateObject("TestLobbyPlayer").AddComponent<LobbyPlayer>();
}
