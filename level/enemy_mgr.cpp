/*
 * Tracks the active enemies by object identity, so one object is listed once at most. Distances
 * are measured from the hero given to Init, which must run before GetNearestEnemy can find one.
 */
#include "level/enemy_mgr.h"

#include <algorithm>

#include "actors/role_base.h"
#include "enemies/enemy_base.h"
#include "engine/core/transform.h"

void EnemyMgr::Init(RoleBase& rb) {
  theHero = &rb;
  enemyList.clear();
}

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

EnemyBase* EnemyMgr::GetNearestEnemy(float distance) {
  if (!theHero || enemyList.empty()) return nullptr;
  const eng::Vector3 from = theHero->transform().position();
  EnemyBase* nearest = nullptr;
  float limit = distance;
  for (const eng::Ref<EnemyBase>& entry : enemyList) {
    if (!entry) continue;
    const float d = eng::Distance(from, entry->transform().position());
    // The limit shrinks to each match: with 20 allowed and enemies at 12, 8 and 9, it goes 20, 12,
    // 8 and the 9 is passed over.
    if (d <= limit) {
      nearest = entry.get();
      limit = d;
    }
  }
  // Empty entries go after the loop, since erasing inside it would invalidate its iterators.
  std::erase_if(enemyList, [](const eng::Ref<EnemyBase>& e) { return !e; });
  return nearest;
}
