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

namespace eng {
class Object;
}

class OilFactoryManager;
class PropFactoryManager;
class SupplyFactory;
class TrapFactoryManager;

// One connection's player: its network id and its role object. The host's
// player object keeps the world objects of the match under their network
// ids, and the counters that give the next ids.
struct NetGamePlayer {
  NetGamePlayer() = default;
  NetGamePlayer(eng::NetworkInstanceId id, eng::Ref<eng::Object> role) : netId(id), go(std::move(role)) {}

  eng::NetworkInstanceId netId{};
  eng::Ref<eng::Object> go;
  // The level's spawners on this peer, set by the network set-up.
  eng::Ref<PropFactoryManager> propFactoryManager;
  eng::Ref<OilFactoryManager> oilFactoryManager;
  eng::Ref<TrapFactoryManager> trapFactoryManager;
  eng::Ref<SupplyFactory> supplyFactory;
  std::map<int, eng::Ref<eng::Object>> allDrop;  // pick-ups
  std::map<int, eng::Ref<eng::Object>> allOil;   // barrels
  std::map<int, eng::Ref<eng::Object>> allTrap;  // traps
  int netPropID = 0;
  int netOilID = 0;
  int netTrapID = 0;
  // Synchronised: this player's first set-up half is done.
  bool okInitSurModel02 = false;
  bool okInitDefModel02 = false;
};

// One player in the room.
struct LobbyPlayer {
  std::string name;
};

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

  std::shared_ptr<NetGamePlayer> mainGamePlayer;
  std::map<eng::NetworkInstanceId, std::shared_ptr<NetGamePlayer>> netGamePlayerDic;
  std::vector<std::shared_ptr<LobbyPlayer>> roomPlayerList;
  // The host's player object as seen on this peer.
  std::shared_ptr<NetGamePlayer> serverGamePlayer;

 private:
  void SetFlags(bool networked, bool isHost);
};
