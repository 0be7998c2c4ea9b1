// The network enemy objects: which enemy a network id names on this peer,
// the creation of a host's enemy by message ("net_CreateZombie") and the
// host's damage replay. The state, target and death relays come with the
// multiplayer subsystem's own NetEnemyManager, under the same names.
#pragma once

#include <map>
#include <string>

#include "engine/base/ref.h"
#include "foundation/kv_singleton.h"

class EnemyBase;
class EnemyFactoryManager;

class NetEnemyManager : public KvSingleton<NetEnemyManager> {
 public:
  // The enemy takes `netId` as its _netId and is known under it.
  void RegisterEnemy(int netId, EnemyBase& enemy);
  void ForgetEnemy(int netId);
  // The enemy known under `netId` on this peer, or none.
  EnemyBase* FindEnemy(int netId) const;

  // The host's "net_enemy_DoDamage" arriving on a peer: every peer that is
  // not the host replays it on the enemy of that id. An id this peer does
  // not know (a message that outran the spawn, or a removed enemy) is
  // logged and skipped.
  void RpcDoDamage(int _beforeHp, int _nowHp, bool _isCrit, int netId, int AttackType);

  // "net_CreateZombie"(born-point index, monster name) arriving on a peer:
  // the enemy gets the next enemy id (FightingNetworking.AiNetNum) and is
  // made from the pool of that name at the next position of that born point
  // of enemyFactoryManger, its death, drop and sound callbacks on that
  // spawner and itself among EnemyMgr's live enemies; in network defence it
  // hunts the host's player. A missing spawner, a born point it lacks or a
  // name without a pool is logged and nothing is made. The enemy, or none.
  EnemyBase* RpcCreateZombie(int bornIndex, const std::string& name);

  // The enemy spawner of this peer; set by the level root's network set-up.
  eng::Ref<EnemyFactoryManager> enemyFactoryManger;

 private:
  std::map<int, eng::Ref<EnemyBase>> enemies_;
};
