#include "net/lobby_manager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "net/net_state.h"

void LobbyManager::MakeOfflineMatch(eng::Ref<eng::Object> localRole, int peers, bool isHost) {
  if (peers < 0 || peers > kMaxPeers) {
    eng::Log::Error("LobbyManager: a match of " + std::to_string(peers) + " other players; clamped to 0 to " +
                    std::to_string(kMaxPeers));
    peers = std::clamp(peers, 0, kMaxPeers);
  }
  if (!isHost && peers == 0) {
    eng::Log::Error("LobbyManager: a client needs another player to host its match; one peer is added");
    peers = 1;
  }
  ClearMatch();
  for (int i = 0; i <= peers; ++i) {
    const eng::NetworkInstanceId id{static_cast<std::uint32_t>(i + 1)};
    auto player = std::make_shared<NetGamePlayer>(id, i == 0 ? localRole : eng::Ref<eng::Object>{});
    netGamePlayerDic[id] = player;
    roomPlayerList.push_back(std::make_shared<LobbyPlayer>(LobbyPlayer{"Player" + std::to_string(i + 1)}));
    if (i == 0) mainGamePlayer = player;
    if ((isHost && i == 0) || (!isHost && i == 1)) serverGamePlayer = player;
  }
  SetFlags(true, isHost);
}

void LobbyManager::CloseNet() {
  ++closeNetCalls;
  eng::Log::Info("LobbyManager: CloseNet");
}

void LobbyManager::SendReturnToLobby() {
  ++returnToLobbyCalls;
  eng::Log::Info("LobbyManager: SendReturnToLobby");
}

void LobbyManager::StopHost() {
  ++stopHostCalls;
  eng::Log::Info("LobbyManager: StopHost");
}

void LobbyManager::ClearMatch() {
  mainGamePlayer.reset();
  serverGamePlayer.reset();
  netGamePlayerDic.clear();
  roomPlayerList.clear();
  closeNetCalls = returnToLobbyCalls = stopHostCalls = 0;
  SetFlags(false, false);
}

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
