// Small helpers the spawner's files share: the game mode, the network role,
// the log line of a refused step and a count that never goes below 0.
#pragma once

#include <algorithm>
#include <string>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/game_enums.h"
#include "engine/base/log.h"

namespace spawner {

// The folder of the coin and gem templates.
inline constexpr const char* kGoldFolder = "Prop/Prefabs/";

inline GameMode Mode() { return DataCenter::Instance().m_GameArgs.Mode; }
inline bool IsDefence(GameMode mode) { return mode == GameMode::Defense || mode == GameMode::Wifi_Defense; }

// A network client decides no spawn: the host's word makes its enemies.
inline bool IsNetClient() {
  const FightingNetworking& net = FightingNetworking::Instance();
  return net.isUnet && !net.isServer;
}
inline bool IsNetHost() {
  const FightingNetworking& net = FightingNetworking::Instance();
  return net.isUnet && net.isServer;
}

inline void Lower(int& count) { count = std::max(0, count - 1); }

inline void Fail(const std::string& what) { eng::Log::Error("EnemyFactoryManager: " + what); }

}  // namespace spawner
