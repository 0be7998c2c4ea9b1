#include "net/net_enemy_manager.h"

#include <string>

#include "app/data/fighting_networking.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"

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
