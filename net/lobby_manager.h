// The lobby's view of the players in a network game, as far as gameplay
// reads it: the local player's network player object and every player's by
// network id. The lobby fills it when players join and leave; outside
// network play both are empty.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/network_id.h"
#include "foundation/kv_singleton.h"
#include "net/insertion_ordered_map.h"
#include "net/lobby_player.h"
#include "net/net_game_player.h"

namespace eng {
class Object;
}

class LobbyManager : public KvSingleton<LobbyManager> {
 public:
  static constexpr int kMaxPeers = 3;  // a match holds four players at most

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

  // Leaving a match. Until the network layer does them they are recorded
  // (counted and logged), so that the results and options can be checked.
  void CloseNet();
  void SendReturnToLobby();
  void StopHost();
  int closeNetCalls = 0;
  int returnToLobbyCalls = 0;
  int stopHostCalls = 0;

  eng::Ref<NetGamePlayer> mainGamePlayer;
  // Every player object of the match by network id, in the order they
  // registered on this peer.
  InsertionOrderedMap<eng::NetworkInstanceId, eng::Ref<NetGamePlayer>> netGamePlayerDic;
  std::vector<eng::Ref<LobbyPlayer>> roomPlayerList;
  // The host's player object as seen on this peer.
  eng::Ref<NetGamePlayer> serverGamePlayer;

 private:
  void SetFlags(bool networked, bool isHost);
  // The objects an offline match made for its players.
  std::vector<eng::Ref<eng::Object>> offlineObjects_;
};
