// The level's list of active enemies: an enemy joins when a spawner (or the
// network layer) places it and leaves when its death callback arrives. The
// list outlives scenes and is emptied at each level set-up.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "foundation/kv_singleton.h"

class EnemyBase;
class RoleBase;

class EnemyMgr : public KvSingleton<EnemyMgr> {
 public:
  // The start-up hook every manager has stays callable, and does nothing
  // here: the list is set up from the role, by the overload below.
  using KvSingleton<EnemyMgr>::Init;

  // The fight's local player role, set by the level root when it makes the
  // role: the reference point of the enemy queries. Empties the list.
  void Init(RoleBase& rb);

  // Adds `enemy` unless it is already listed.
  void OnEnemyActived(EnemyBase& enemy);
  // Removes `enemy`; nothing when it is not listed.
  void OnEnemyDead(EnemyBase& enemy);
  bool Contains(const EnemyBase& enemy) const;
  // The listed enemy nearest the hero within `distance` (of two at the same
  // distance the later one); none without a hero or enemies. Destroyed
  // entries are dropped on the way.
  EnemyBase* GetNearestEnemy(float distance);

  // Active enemies, oldest first; a destroyed one reads as empty.
  std::vector<eng::Ref<EnemyBase>> enemyList;
  eng::Ref<RoleBase> theHero;
};
