#include "net/net_enemy_manager.h"

#include <string>

#include "app/data/fighting_networking.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "level/enemy_factory_manager.h"
#include "net/lobby_manager.h"
#include "app/data/data_center.h"

void NetEnemyManager::RegisterEnemy(int netId, EnemyBase& enemy) {
  enemy._netId = netId;
  enemies_[netId] = &enemy;
}

void NetEnemyManager::ForgetEnemy(int netId) { enemies_.erase(netId); }

EnemyBase* NetEnemyManager::FindEnemy(int netId) const {
  const auto it = enemies_.find(netId);
  return it == enemies_.end() ? nullptr : it->second.get();
}

void NetEnemyManager::RpcDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int netId, int AttackType) {
  if (FightingNetworking::Instance().isServer) return;
  EnemyBase* enemy = FindEnemy(netId);
  if (!enemy) {
    eng::Log::Error("NetEnemyManager: no enemy with net id " + std::to_string(netId) + "; damage replay skipped");
    return;
  }
  enemy->NetDoDamage(_beforeHp, _nowHp, _isCrit, AttackType);
}

EnemyBase* NetEnemyManager::RpcCreateZombie(int bornIndex, const std::string& name) {
  const std::string what = "NetEnemyManager: \"net_CreateZombie\"(" + std::to_string(bornIndex) + ", \"" + name + "\")";
  if (!enemyFactoryManger) {
    eng::Log::Error(what + " with no enemy spawner; nothing is made");
    return nullptr;
  }
  if (bornIndex < 0 || bornIndex >= static_cast<int>(enemyFactoryManger->enemyBormPoint.size())) {
    eng::Log::Error(what + ": the spawner has " + std::to_string(enemyFactoryManger->enemyBormPoint.size()) +
                    " born points; nothing is made");
    return nullptr;
  }
  // Network defence: the enemies go for the host's player.
  eng::Object* target = nullptr;
  if (DataCenter::Instance().m_GameArgs.Mode == GameMode::Wifi_Defense) {
    const auto& host = LobbyManager::Instance().serverGamePlayer;
    if (host && host->go) target = host->go.get();
  }
  EnemyBase* enemy = enemyFactoryManger->spawnEnemy(bornIndex, name, target);
  if (!enemy) return nullptr;  // the spawner logged why
  RegisterEnemy(FightingNetworking::Instance().AiNetNum++, *enemy);
  return enemy;
}
