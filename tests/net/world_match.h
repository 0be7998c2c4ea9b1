// An offline match for the world and defence messages: the local player
// (network id 1) and its teammates (2, 3, ...), each with a role object
// tagged "Player", this device hosting or not. The bodies are called as the
// layer's readers call them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "actors/role_base.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "net/lobby_manager.h"
#include "net/net_catalogue.h"
#include "net/net_game_player.h"
#include "tests/support/fresh_singletons.h"

namespace worldtest {

class WorldMatch : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  WorldMatch() {
    engine.tagsAndLayers().AddTag("Player");
    netcat::ResetRefusals();
  }

  void Match(bool host, int peers = 1) {
    LobbyManager& lobby = LobbyManager::Instance();
    lobby.MakeOfflineMatch(&RoleObject(1), peers, host);
    for (auto& [id, player] : lobby.netGamePlayerDic) {
      if (!player->go) player->go = &RoleObject(id.value);
    }
  }

  static NetGamePlayer& Player(unsigned id) { return *LobbyManager::Instance().netGamePlayerDic.at({id}); }
  static RoleBase& Role(unsigned id) { return *Player(id).go->GetComponent<RoleBase>(); }
  static NetGamePlayer& Host() { return *LobbyManager::Instance().serverGamePlayer; }

  eng::Object& RoleObject(unsigned id) {
    eng::Object& go = engine.CreateObject("Role" + std::to_string(id));
    go.SetTag("Player");
    go.AddComponent<RoleBase>()._netId = eng::NetworkInstanceId{id};
    return go;
  }

  eng::Engine engine;
};

}  // namespace worldtest
