// A room of the real player classes: one host and three clients in memory,
// each connection with its room player (slot "P" + connection + 1, role
// "C10001") and its player object (NetGamePlayer with SyncPosRot) spawned
// at its own pose, and the role template "Role/Prefabs/C10001" on every
// peer. The role and weapon rows are configured; nothing else of the game.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "net/lobby_manager.h"
#include "net/net_catalogue.h"
#include "net/net_game_player.h"
#include "net/sync_pos_rot.h"
#include "tests/net/net_room_fixture.h"
#include "tests/support/fresh_singletons.h"

namespace playertest {

using nettest::Peer;
using nettest::Room;
using nettest::Wire;

inline constexpr const char* kRole = "C10001";
inline constexpr const char* kOtherRole = "C10002";

inline eng::Vector3 BornPos(int connection) { return {10.0f * static_cast<float>(connection), 0, 3}; }

class PlayerRoom : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  PlayerRoom() : room(Wire::Memory) {
    netcat::RegisterAll();
    for (const char* role : {kRole, kOtherRole}) {
      RoleArgs row;
      row.Name = role;
      DataCenter::Instance().RoleArgsDic[role] = row;
    }
    for (const char* weapon : {"AK", "M4"}) {
      WeaponStaticArgs row;
      row.name = weapon;
      DataCenter::Instance().WeaponStaticArgsDic[weapon] = row;
    }
    FightingNetworking::Instance().isUnet = true;
    for (Peer* peer : room.all()) Templates(*peer);
  }

  ~PlayerRoom() override { LobbyManager::Instance().ClearMatch(); }

  static void Templates(Peer& peer) {
    peer.net->RegisterSpawnable("GamePlayer", [](eng::Engine& engine) -> eng::Object& {
      eng::Object& o = engine.CreateObject("GamePlayer");
      o.AddComponent<eng::NetIdentity>();
      o.AddComponent<NetGamePlayer>();
      o.AddComponent<SyncPosRot>();
      return o;
    });
    peer.net->RegisterSpawnable("RoomPlayer", [](eng::Engine& engine) -> eng::Object& {
      eng::Object& o = engine.CreateObject("RoomPlayer");
      o.AddComponent<eng::NetIdentity>();
      o.AddComponent<LobbyPlayer>();
      return o;
    });
    for (const char* role : {kRole, kOtherRole}) {
      const std::string path = std::string("Role/Prefabs/") + role;
      peer.net->RegisterSpawnable(path, [path](eng::Engine& engine) -> eng::Object& {
        eng::Object& o = engine.CreateObject(path);
        o.AddComponent<eng::NetIdentity>();
        return o;
      });
    }
  }

  // Every connection's room player and player object, on every peer.
  void StartMatch() {
    room.ConnectAll();
    LobbyManager& lobby = LobbyManager::Instance();
    for (int c = 0; c <= Room::kClients; ++c) {
      eng::Object* roomObject = room.host.net->SpawnFromTemplate("RoomPlayer", {}, eng::Quaternion{1, 0, 0, 0}, c);
      auto* roomPlayer = roomObject->GetComponent<LobbyPlayer>();
      roomPlayer->PlayerP = "P" + std::to_string(c + 1);
      roomPlayer->roleID = kRole;
      roomIds.push_back(roomPlayer->netId());
      eng::Object* player = room.host.net->SpawnFromTemplate("GamePlayer", BornPos(c), eng::Quaternion{1, 0, 0, 0}, c);
      playerIds.push_back(player->GetComponent<NetGamePlayer>()->netId());
    }
    ASSERT_TRUE(room.Pump([&] {
      for (Peer* peer : room.all())
        for (auto id : playerIds)
          if (!Room::CopyOn<NetGamePlayer>(*peer, id)) return false;
      return true;
    }));
    // The room players as the lobby lists them, every peer's copies.
    for (Peer* peer : room.all())
      for (auto id : roomIds) lobby.roomPlayerList.emplace_back(Room::CopyOn<LobbyPlayer>(*peer, id));
  }

  // Connection c's player object as `peer` holds it.
  NetGamePlayer* Player(Peer& peer, int c) { return Room::CopyOn<NetGamePlayer>(peer, playerIds.at(c)); }
  LobbyPlayer* RoomOf(Peer& peer, int c) { return Room::CopyOn<LobbyPlayer>(peer, roomIds.at(c)); }
  // The peer of connection c (0 the host).
  Peer& PeerOf(int c) { return c == 0 ? room.host : room.clients.at(c - 1); }

  // Every peer's copy of connection c's player object.
  std::vector<NetGamePlayer*> Copies(int c) {
    std::vector<NetGamePlayer*> out;
    for (Peer* peer : room.all()) out.push_back(Player(*peer, c));
    return out;
  }

  Room room;
  std::vector<eng::NetworkInstanceId> roomIds;
  std::vector<eng::NetworkInstanceId> playerIds;
};

}  // namespace playertest
