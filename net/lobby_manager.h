// The lobby's registries and the network game's shared operations. The
// persistent lobby object's LobbyNetManager (net/lobby_net_manager.h) is the
// networking layer's manager and fills these; gameplay reaches them here,
// through Instance(), also in tests and offline matches where no manager
// object exists.
//
// The registries hold references only: the networking layer makes and
// destroys the room players and player objects, which add and remove
// themselves.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/game_enums.h"
#include "engine/base/ref.h"
#include "engine/core/network_id.h"
#include "engine/core/sequence.h"
#include "foundation/kv_singleton.h"
#include "net/insertion_ordered_map.h"
#include "net/lobby_player.h"
#include "net/net_game_player.h"

namespace eng {
class Object;
}
class LobbyNetManager;

class LobbyManager : public KvSingleton<LobbyManager> {
 public:
  static constexpr int kMaxPeers = 3;  // a match holds four players at most

  // ---- Registries ----
  // Every player object of the play scene on this peer by network id, in
  // the order they registered here.
  InsertionOrderedMap<eng::NetworkInstanceId, eng::Ref<NetGamePlayer>> netGamePlayerDic;
  eng::Ref<NetGamePlayer> mainGamePlayer;    // the local player object
  eng::Ref<NetGamePlayer> serverGamePlayer;  // the host's, as seen on this peer
  // Every room player in the order they started on this peer; on the host a
  // room player's place here gives its slot.
  std::vector<eng::Ref<LobbyPlayer>> roomPlayerList;
  eng::Ref<LobbyPlayer> mainRoomPlayer;    // the local room player
  eng::Ref<LobbyPlayer> serverRoomPlayer;  // the host's room player

  // The networking layer's manager on the persistent lobby object, or none
  // (tests and offline matches).
  eng::Ref<LobbyNetManager> manager;

  // Registration by the player objects and room players themselves. A
  // player object arriving under an id already known takes that id's place
  // in the arrival order; a removal is honoured only for the object
  // registered (a late destroy of an old copy leaves its successor), and
  // clears the local and host references that named it.
  void AddGamePlayer(eng::NetworkInstanceId id, NetGamePlayer& player);
  void RemoveGamePlayer(eng::NetworkInstanceId id, const NetGamePlayer& player);
  // A room player joins the end of the list once; its removal keeps the
  // others' order (which gives the host's slots).
  void AddRoomPlayer(LobbyPlayer& room);
  void RemoveRoomPlayer(const LobbyPlayer& room);

  void ClearAllPlayer();   // both halves of the registries
  void ClearGamePlayer();  // the player objects only

  // ---- Leaving a network game ----
  // Clears NetState's isNet, isClient and isServer and raises "Set_IsUnet",
  // "Set_IsClient" and "Set_IsServer" with false, in that order.
  void CloseNet();
  // The host sends every connected peer back to the room.
  void SendReturnToLobby();
  // Stops this device's networking, host and client. A stop asked for here
  // is no lost connection: the lost-connection reaction does not run.
  void StopHost();
  void StopClient();
  // How often each was asked for since the last ClearMatch (the results
  // screen's tests read them).
  int closeNetCalls = 0;
  int returnToLobbyCalls = 0;
  int stopHostCalls = 0;

  // ---- Reactions to the networking layer ----
  void OnClientConnected();
  // The connection to the host was lost: the room list opens with why.
  void OnClientDisconnected();
  void OnClientLeftLobby();
  // Set while this device stops its own networking.
  bool stoppingOnPurpose = false;

  // ---- The speed tier ----
  // 7 minus the lower of the processor class (from MHz) and the memory class
  // (from MB); 1 is the best tier. A frequency of 0 (unknown) gives 6.
  static RecommendSpeen SpeedTier(int processorMHz, int memoryMB);
  // Logs the device's figures and stores its tier in NetState::instan.
  void InitRecommendSpeen();

  // ---- Scene loads ----
  // What every load of the main city does at once (the first part of the
  // return to the main city); I_MainCity then waits 1.5 s before clearing
  // alreadyNetFighting.
  void MainCityLoaded();
  static eng::Sequence I_MainCity();
  // A play scene loaded: in a network game the fight manager may start.
  void PlaySceneLoaded(std::string_view scene);
  // The role-data wait at the start of a network fight (run on the fight
  // manager's object): ticks every 0.1 s until every player object has its
  // role data, sending the local ones again every 6th tick, then starts the
  // fight on this peer.
  static eng::Sequence I_NetSurMode();
  static eng::Sequence I_NetDefMode();

  // ---- Relay bookkeeping ----
  // Sends the relay issued, by event name, since the last ClearMatch.
  std::map<std::string, int, std::less<>> relayedSends;
  int RelayedSends(std::string_view event) const;

  // ---- Offline matches ----
  // An offline stand-in of a match, for tests and the testing aids: the
  // local player (network id 1, role object `localRole`) and `peers` other
  // players (ids 2, 3, ...; no role objects), each in the dictionary and the
  // room; the host's player object is the local one when `isHost`, else the
  // first peer. The network flags follow: FightingNetworking's isUnet,
  // isServer and isClient, and those of NetState::instan when there is one.
  // Peers outside 0 to 3, or a client without a peer to host, are logged and
  // clamped. Replaces any earlier match.
  void MakeOfflineMatch(eng::Ref<eng::Object> localRole, int peers, bool isHost);
  // Forgets the match: no players, no room, no host object, no network flags.
  void ClearMatch();

 private:
  void SetFlags(bool networked, bool isHost);
  static eng::Sequence RoleDataWait();
  // The objects an offline match made for its players.
  std::vector<eng::Ref<eng::Object>> offlineObjects_;
};
