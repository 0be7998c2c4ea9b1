#include "level/enemy_mgr.h"

#include <algorithm>

#include "actors/role_base.h"
#include "enemies/enemy_base.h"

void EnemyMgr::Init(RoleBase& rb) { theHero = &rb; }

void EnemyMgr::OnEnemyActived(EnemyBase& enemy) {
  if (!Contains(enemy)) enemyList.emplace_back(enemy);
}

void EnemyMgr::OnEnemyDead(EnemyBase& enemy) {
  auto it = std::find_if(enemyList.begin(), enemyList.end(),
                         [&](const eng::Ref<EnemyBase>& e) { return e.get() == &enemy; });
  if (it != enemyList.end()) enemyList.erase(it);
}

bool EnemyMgr::Contains(const EnemyBase& enemy) const {
  return std::any_of(enemyList.begin(), enemyList.end(),
                     [&](const eng::Ref<EnemyBase>& e) { return e.get() == &enemy; });
}
