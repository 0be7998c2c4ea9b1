// The level's list of live enemies: an enemy joins when the spawner places it
// and leaves when its body is removed. The level subsystem's own enemy
// manager (its targets, its network mirror) replaces this stand-in.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "foundation/kv_singleton.h"

class EnemyBase;
class RoleBase;

class EnemyMgr : public KvSingleton<EnemyMgr> {
 public:
  // The fight's local player role, set by the level root when it makes the
  // role: the reference point of the enemy queries.
  void Init(RoleBase& rb);

  // Adds `enemy` unless it is already listed.
  void OnEnemyActived(EnemyBase& enemy);
  // Removes `enemy`; nothing when it is not listed.
  void OnEnemyDead(EnemyBase& enemy);
  bool Contains(const EnemyBase& enemy) const;

  // Live enemies, oldest first; a destroyed one reads as empty.
  std::vector<eng::Ref<EnemyBase>> enemyList;
  eng::Ref<RoleBase> theHero;
};
