// The offline stand-in of a match (tests and the testing aids).
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "net/lobby_manager.h"
#include "net/net_state.h"

void LobbyManager::MakeOfflineMatch(eng::Ref<eng::Object> localRole, int peers, bool isHost) {
  // The range is settled before the host rule below, so a client match asked for with -1 peers
  // becomes 0 and then 1.
  if (peers < 0 || peers > kMaxPeers) {
    eng::Log::Error("LobbyManager: a match of " + std::to_string(peers) + " other players; clamped to 0 to " +
                    std::to_string(kMaxPeers));
    peers = std::clamp(peers, 0, kMaxPeers);
  }
  if (!isHost && peers == 0) {
    eng::Log::Error("LobbyManager: a client needs another player to host its match; one peer is added");
    peers = 1;
  }
  // Runs ahead of the engine check, so an earlier match is forgotten even when no new one can be
  // made.
  ClearMatch();
  if (!eng::Engine::HasCurrent()) {
    eng::Log::Error("LobbyManager: an offline match needs a running engine");
    return;
  }
  eng::Engine& engine = eng::Engine::Current();
  // Index 0 is the local player, hence one pass more than there are peers. A client match with 2
  // peers makes ids 1 to 3 in slots P1 to P3, and id 2 is the host.
  for (int i = 0; i <= peers; ++i) {
    const eng::NetworkInstanceId id{static_cast<std::uint32_t>(i + 1)};
    eng::Object& holder = engine.CreateObject("OfflineGamePlayer" + std::to_string(i + 1));
    offlineObjects_.emplace_back(&holder);
    NetGamePlayer& player = holder.AddComponent<NetGamePlayer>();
    player.SetOfflineNetId(id);
    if (i == 0) player.go = localRole;
    AddGamePlayer(id, player);
    LobbyPlayer& room = holder.AddComponent<LobbyPlayer>();
    room.PlayerP = "P" + std::to_string(i + 1);
    AddRoomPlayer(room);
    if (i == 0) {
      mainGamePlayer = &player;
      mainRoomPlayer = &room;
    }
    if ((isHost && i == 0) || (!isHost && i == 1)) {
      serverGamePlayer = &player;
      serverRoomPlayer = &room;
    }
  }
  SetFlags(true, isHost);
}

void LobbyManager::ClearMatch() {
  // The registries are emptied before the holders are destroyed, so they never name an object on
  // its way out. A holder that has already gone is skipped below.
  ClearAllPlayer();
  for (const eng::Ref<eng::Object>& holder : offlineObjects_)
    if (holder) eng::Destroy(*holder);
  offlineObjects_.clear();
  closeNetCalls = returnToLobbyCalls = stopHostCalls = 0;
  relayedSends.clear();
  SetFlags(false, false);
}

// In a networked match exactly one of isServer and isClient is true; without a network both are
// false. Unlike CloseNet, this raises no events.
void LobbyManager::SetFlags(bool networked, bool isHost) {
  FightingNetworking& net = FightingNetworking::Instance();
  net.isUnet = networked;
  net.isServer = networked && isHost;
  net.isClient = networked && !isHost;
  if (const eng::Ref<NetState> state = NetState::instan) {
    state->isNet = networked;
    state->alreadyNetFighting = networked;
    state->isServer = net.isServer;
    state->isClient = net.isClient;
  }
}
