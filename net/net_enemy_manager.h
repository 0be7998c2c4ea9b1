// The network enemy objects, as far as the enemy actor receives them today:
// which enemy a network id names on this peer, and the host's damage replay.
// The multiplayer subsystem's own NetEnemyManager (spawning by message,
// state, target and death relays) replaces this file under the same names.
#pragma once

#include <map>

#include "engine/base/ref.h"
#include "foundation/kv_singleton.h"

class EnemyBase;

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

 private:
  std::map<int, eng::Ref<EnemyBase>> enemies_;
};
