// One enemy out of its pool at a born point: the position in rotation, a
// whole random yaw, its target search, the subscriptions and the live list.
#include <string>

#include "effects/audio_mgr.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_world.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "level/enemy_mgr.h"
#include "level/enemy_spawner_shared.h"
#include "net/lobby_manager.h"
#include "net/net_enemy_manager.h"

using spawner::Fail;
using spawner::Mode;

// Turns an index into a born point, or into null with an error when the index is out of range or
// its entry is empty.
EnemyBormPoint* EnemyFactoryManager::BornPoint(int bornIndex) {
  // The negative test has to come before the cast: -1 as std::size_t would be a huge index.
  if (bornIndex < 0 || bornIndex >= static_cast<int>(enemyBormPoint.size()) ||
      !enemyBormPoint[static_cast<std::size_t>(bornIndex)]) {
    Fail("there is no born point " + std::to_string(bornIndex));
    return nullptr;
  }
  return enemyBormPoint[static_cast<std::size_t>(bornIndex)].get();
}

// Each successful call uses up a turn of the point's rotation, so it is no mere look-up.
eng::Object* EnemyFactoryManager::BornPosition(int bornIndex) {
  EnemyBormPoint* point = BornPoint(bornIndex);
  return point ? point->NextPoint() : nullptr;
}

// An enemy off the mesh could never move: a scene with a mesh has its born
// points on it. Without a mesh (yet) the agents wait for one, as ever.
bool EnemyFactoryManager::OnTheMesh(const eng::Vector3& at) {
  const eng::NavigationWorld& navigation = eng::Navigation();
  if (!navigation.hasMesh()) return true;
  eng::NavMeshHit hit;
  // Only the yes or no counts. The hit is dropped, and Place puts the enemy at the born position
  // itself, not at the nearest mesh point.
  return navigation.SamplePosition(at, kMeshReach, hit);
}

// The spawn functions of this file all come through here. The pool is checked before NextPoint, so
// a name without a pool does not use up a position.
EnemyBase* EnemyFactoryManager::Place(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info,
                                      Turn turn) {
  if (!PoolBase::Instance().m_Pools.contains(name)) {
    Fail("no pool for \"" + name + "\"; it is not spawned");
    return nullptr;
  }
  // From here on a failure has cost a turn: if this position is off the mesh, the next call tries
  // the following one.
  eng::Object* at = point.NextPoint();
  // NextPoint has already logged why there is none.
  if (!at) return nullptr;
  if (!OnTheMesh(at->transform().position())) {
    Fail("born point \"" + point.object().name() + "\" stands off the navigation mesh; \"" + name +
         "\" is not spawned there");
    return nullptr;
  }
  return TakeFromPool(name, info, at->transform(), turn);
}

EnemyBase* EnemyFactoryManager::TakeFromPool(const std::string& name, const MonsterArgs& info,
                                             const eng::Transform& at, Turn turn) {
  PoolBase& pools = PoolBase::Instance();
  const auto found = pools.m_Pools.find(name);
  if (found == pools.m_Pools.end()) {
    Fail("no pool for \"" + name + "\"; it is not spawned");
    return nullptr;
  }
  // The shared pointer is copied so that the pool outlives both Spawn and Unspawn, even if its
  // entry leaves the map meanwhile.
  const std::shared_ptr<PoolSub> pool = found->second;
  const eng::Ref<eng::Object> go = pool->Spawn(info, &at);
  EnemyBase* enemy = go ? go->GetComponent<EnemyBase>() : nullptr;
  // The controller is part of the test because the callers use enemyController without checking it
  // again.
  if (!enemy || !enemy->IsLife() || !enemy->enemyController) {
    // The enemy said why; nothing may count or target a copy that is not alive.
    Fail("\"" + name + "\" refused its spawn; it is not spawned");
    // The refused copy goes back to its pool instead of staying out unlisted and unsubscribed.
    if (go) pool->Unspawn(go);
    return nullptr;
  }
  // The yaw is set after the spawn and replaces the rotation the copy came with; x and z are 0, so
  // it stands upright. Turn::Keep makes no draw.
  if (turn == Turn::Random)
    go->transform().SetEulerAngles({0, static_cast<float>(KvRandomUtil::Instance().Range(0, 360)), 0});
  return enemy;
}

// Looks everything up from index and name, then picks the death callback by mode, so that a film
// level's enemies report to EnemyFilmDead.
EnemyBase* EnemyFactoryManager::spawnEnemy(int bornIndex, const std::string& name, eng::Object* player) {
  auto args = enemyInitInfoDic.find(name);
  if (args == enemyInitInfoDic.end()) {
    Fail("no spawn arguments for \"" + name + "\"; it is not spawned");
    return nullptr;
  }
  // Place makes this check too, but here it comes ahead of the born point, so a call lacking both
  // reports the pool alone.
  if (!PoolBase::Instance().m_Pools.contains(name)) {
    Fail("no pool for \"" + name + "\"; it is not spawned");
    return nullptr;
  }
  EnemyBormPoint* point = BornPoint(bornIndex);
  if (!point) return nullptr;
  EnemyBase* enemy = Place(*point, name, args->second);
  if (!enemy) return nullptr;
  enemy->enemyController->FindPlayer(player);
  Subscribe(*enemy, Mode() == GameMode::Film ? DeadGoesTo::Film : DeadGoesTo::Survival);
  EnemyMgr::Instance().OnEnemyActived(*enemy);
  return enemy;
}

// The kind is read from the spawned enemy's own arguments, the same field enemyDead receives
// through its arguments, and nothing is counted when the spawn failed.
EnemyBase* EnemyFactoryManager::SpawnCounted(int bornIndex, const std::string& name, eng::Object* player) {
  EnemyBase* enemy = spawnEnemy(bornIndex, name, player);
  if (!enemy) return nullptr;
  ++LiveCount(enemy->monsterArgs.eType);
  // An ordinary enemy raises its kind and its name by 1 each, a special one its kind only. A name
  // not yet in the map starts at 0.
  if (enemy->monsterArgs.eType != MonsterType::Specia) ++enemyCurrectNumberDic[name];
  return enemy;
}

EnemyBase* EnemyFactoryManager::spawnEnemy(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info) {
  return SpawnListed(point, name, info, Turn::Random);
}

EnemyBase* EnemyFactoryManager::spawnEnemyCopy(EnemyBormPoint& point, const std::string& name,
                                               const MonsterArgs& info) {
  return SpawnListed(point, name, info, Turn::Keep);
}

// No target is given and no live count is raised. As enemyDead lowers the count for each death, a
// caller that wants the caps to hold must do the raising.
EnemyBase* EnemyFactoryManager::SpawnListed(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info,
                                            Turn turn) {
  EnemyBase* enemy = Place(point, name, info, turn);
  if (!enemy) return nullptr;
  Subscribe(*enemy, DeadGoesTo::Survival);
  EnemyMgr::Instance().OnEnemyActived(*enemy);
  return enemy;
}

EnemyBase* EnemyFactoryManager::spawnEnemy(EnemyBormPoint& point, const std::string& name, const MonsterArgs& info,
                                           eng::Object* player) {
  return SpawnWithTarget(point, name, info, player, DeadGoesTo::Survival);
}

EnemyBase* EnemyFactoryManager::spawnFilmEnemy(EnemyBormPoint& point, const std::string& name,
                                               const MonsterArgs& info, eng::Object* player) {
  return SpawnWithTarget(point, name, info, player, DeadGoesTo::Film);
}

// Differs from SpawnListed in handing the controller its player at once and in letting the caller
// choose the death callback. It raises no live count either.
EnemyBase* EnemyFactoryManager::SpawnWithTarget(EnemyBormPoint& point, const std::string& name,
                                                const MonsterArgs& info, eng::Object* player, DeadGoesTo dead) {
  EnemyBase* enemy = Place(point, name, info);
  if (!enemy) return nullptr;
  enemy->enemyController->FindPlayer(player);
  Subscribe(*enemy, dead);
  EnemyMgr::Instance().OnEnemyActived(*enemy);
  return enemy;
}

// Index and name arrive from another peer, so both are checked first and answered with one error
// that shows the two values.
EnemyBase* EnemyFactoryManager::NetCreateZombie(int bornIndex, const std::string& name, int netId) {
  const auto args = enemyInitInfoDic.find(name);
  if (bornIndex < 0 || bornIndex >= static_cast<int>(enemyBormPoint.size()) ||
      !enemyBormPoint[static_cast<std::size_t>(bornIndex)] || args == enemyInitInfoDic.end()) {
    Fail("net_CreateZombie for born point " + std::to_string(bornIndex) + " and \"" + name +
         "\" names no born point or monster of this level; it is dropped");
    return nullptr;
  }
  EnemyBase* enemy = Place(*enemyBormPoint[static_cast<std::size_t>(bornIndex)], name, args->second);
  if (!enemy) return nullptr;
  // Registered only once the spawn has succeeded, so a refused copy leaves no network id behind.
  NetEnemyManager::Instance().RegisterEnemy(netId, *enemy);
  if (Mode() == GameMode::Wifi_Defense) {
    const auto& host = LobbyManager::Instance().serverGamePlayer;
    // Without a host player, or while that player has no object, the enemy is still spawned but is
    // given no target here.
    if (host && host->go) enemy->enemyController->FindPlayer(host->go.get());
  }
  Subscribe(*enemy, DeadGoesTo::Survival);
  EnemyMgr::Instance().OnEnemyActived(*enemy);
  return enemy;
}

// Called once per spawn, before the enemy is listed. A film enemy gets EnemyFilmDead in place of
// enemyDead, and a boss gets OnBossKilled after enemyDead, so its death is still counted once.
void EnemyFactoryManager::Subscribe(EnemyBase& enemy, DeadGoesTo dead) {
  using DeadCallback = decltype(enemy.Dead)::Callback;
  if (dead == DeadGoesTo::Film) {
    enemy.Dead.Add(DeadCallback::Bind(this, &EnemyFactoryManager::EnemyFilmDead));
  } else {
    enemy.Dead.Add(DeadCallback::Bind(this, &EnemyFactoryManager::enemyDead));
    if (dead == DeadGoesTo::Boss) enemy.Dead.Add(DeadCallback::Bind(this, &EnemyFactoryManager::OnBossKilled));
  }
  // Bound for every kind of death, as enemyDrop sorts out by mode what is scored and dropped.
  enemy.Drop.Add(decltype(enemy.Drop)::Callback::Bind(this, &EnemyFactoryManager::enemyDrop));
  // The lambda captures nothing, so unlike the callbacks bound above it does not depend on this
  // spawner.
  enemy.playSound.Add([](const std::string& id, const eng::Vector3& at) { AudioMgr::Instance().PlayAudio(id, at); });
}
