#include "level/enemy_factory_manager.h"

#include <algorithm>

#include "app/data/data_center.h"
#include "app/data/define.h"
#include "effects/audio_mgr.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_world.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "level/drop_mgr.h"
#include "level/enemy_born_point.h"
#include "level/enemy_mgr.h"

namespace {

GameMode Mode() { return DataCenter::Instance().m_GameArgs.Mode; }

void Lower(int& count) { count = std::max(0, count - 1); }

void Fail(const std::string& what) { eng::Log::Error("EnemyFactoryManager: " + what); }

}  // namespace

void EnemyFactoryManager::Init(const LevelInfoArgs& ess) {
  levelInfoArgs = ess;
  currectOrdinaryEnemyNumber = currectEliteEnemyNumber = currectBossEnemyNumber = currectSpeciaEnemyNumber = 0;
  enemyInitInfoDic.clear();
  enemyMaxNumberDic.clear();
  enemyCurrectNumberDic.clear();

  // The data centre reads the lists of a network "Net2004" game under the
  // room's player count itself.
  const std::string& key = ess.Name;
  const DataCenter& data = DataCenter::Instance();
  ordinaryEnemyNameList = data.GetLevelMonsterList(key, "ordinary");
  eliteEnemyNameList = data.GetLevelMonsterList(key, "elite");
  boosEnemyNameList = data.GetLevelMonsterList(key, "boss");
  speciaEnemyNameList = data.GetLevelMonsterList(key, "specia");
  for (const auto* list : {&ordinaryEnemyNameList, &eliteEnemyNameList, &boosEnemyNameList, &speciaEnemyNameList}) {
    InitPoolList(*list);
  }
  ReadPooledEnemies(ess.Name);
}

void EnemyFactoryManager::InitPoolList(const std::vector<MonsterBornArgs>& list) {
  for (const MonsterBornArgs& row : list) {
    PoolBase::Instance().RegisterNewPool(std::string(Define::P_EnemyPrefab) + row.MonsterName, 1);
  }
}

void EnemyFactoryManager::ReadPooledEnemies(const std::string& levelName) {
  // Film missions and boss challenges have no level rows for their monsters.
  const bool withLevel = Mode() != GameMode::Film && Mode() != GameMode::BossChallenge;
  for (eng::Object* go : engine().FindObjectsWithTag("T_Enemy")) {
    go->SetActive(false);
    EnemyBase* enemy = go->GetComponent<EnemyBase>();
    if (!enemy) {
      Fail("the pooled enemy \"" + go->name() + "\" has no EnemyBase; it is left out");
      continue;
    }
    MonsterArgs args = withLevel ? enemy->InitInfo(levelName) : enemy->InitInfo();
    // A name without a row was reported by the enemy; it has no arguments.
    if (args.Name.empty()) continue;
    const std::string name = args.Name;
    enemyMaxNumberDic[name] = args.MaxNumber;
    enemyCurrectNumberDic[name] = 0;
    enemyInitInfoDic[name] = std::move(args);
  }
}

eng::Object* EnemyFactoryManager::BornPosition(int bornIndex) {
  if (bornIndex < 0 || bornIndex >= static_cast<int>(enemyBormPoint.size()) ||
      !enemyBormPoint[static_cast<std::size_t>(bornIndex)]) {
    Fail("there is no born point " + std::to_string(bornIndex));
    return nullptr;
  }
  return enemyBormPoint[static_cast<std::size_t>(bornIndex)]->NextPoint();
}

// An enemy off the mesh could never move: a scene with a mesh has its born
// points on it. Without a mesh (yet) the agents wait for one, as ever.
bool EnemyFactoryManager::OnTheMesh(const eng::Vector3& at) {
  const eng::NavigationWorld& navigation = eng::Navigation();
  if (!navigation.hasMesh()) return true;
  eng::NavMeshHit hit;
  return navigation.SamplePosition(at, kMeshReach, hit);
}

EnemyBase* EnemyFactoryManager::spawnEnemy(int bornIndex, const std::string& name, eng::Object* player) {
  auto args = enemyInitInfoDic.find(name);
  if (args == enemyInitInfoDic.end()) {
    Fail("no spawn arguments for \"" + name + "\"; it is not spawned");
    return nullptr;
  }
  PoolBase& pools = PoolBase::Instance();
  if (!pools.m_Pools.contains(name)) {
    Fail("no pool for \"" + name + "\"; it is not spawned");
    return nullptr;
  }
  eng::Object* point = BornPosition(bornIndex);
  if (!point) return nullptr;
  if (!OnTheMesh(point->transform().position())) {
    Fail("born point " + std::to_string(bornIndex) + " stands off the navigation mesh; \"" + name +
         "\" is not spawned there");
    return nullptr;
  }
  const std::shared_ptr<PoolSub> pool = pools.m_Pools.find(name)->second;
  const eng::Ref<eng::Object> go = pool->Spawn(args->second, &point->transform());
  EnemyBase* enemy = go ? go->GetComponent<EnemyBase>() : nullptr;
  if (!enemy || !enemy->IsLife() || !enemy->enemyController) {
    // The enemy said why; nothing may count or target a copy that is not alive.
    Fail("\"" + name + "\" refused its spawn; it is not spawned");
    if (go) pool->Unspawn(go);
    return nullptr;
  }
  go->transform().SetEulerAngles({0, static_cast<float>(KvRandomUtil::Instance().Range(0, 360)), 0});
  enemy->enemyController->FindPlayer(player);
  Subscribe(*enemy);
  EnemyMgr::Instance().OnEnemyActived(*enemy);
  return enemy;
}

EnemyBase* EnemyFactoryManager::SpawnCounted(int bornIndex, const std::string& name, eng::Object* player) {
  EnemyBase* enemy = spawnEnemy(bornIndex, name, player);
  if (!enemy) return nullptr;
  ++LiveCount(enemy->monsterArgs.eType);
  if (enemy->monsterArgs.eType != MonsterType::Specia) ++enemyCurrectNumberDic[name];
  return enemy;
}

void EnemyFactoryManager::Subscribe(EnemyBase& enemy) {
  const auto dead = Mode() == GameMode::Film ? &EnemyFactoryManager::EnemyFilmDead : &EnemyFactoryManager::enemyDead;
  enemy.Dead.Add(decltype(enemy.Dead)::Callback::Bind(this, dead));
  enemy.Drop.Add(decltype(enemy.Drop)::Callback::Bind(this, &EnemyFactoryManager::enemyDrop));
  enemy.playSound.Add([](const std::string& id, const eng::Vector3& at) { AudioMgr::Instance().PlayAudio(id, at); });
}

int& EnemyFactoryManager::LiveCount(MonsterType type) {
  switch (type) {
    case MonsterType::Elite:
      return currectEliteEnemyNumber;
    case MonsterType::Boss:
      return currectBossEnemyNumber;
    case MonsterType::Specia:
      return currectSpeciaEnemyNumber;
    case MonsterType::Ordinary:
      break;
  }
  return currectOrdinaryEnemyNumber;
}

void EnemyFactoryManager::enemyDead(const MonsterArgs& args, const eng::Ref<eng::Object>& go) {
  Lower(LiveCount(args.eType));
  if (go) {
    if (EnemyBase* enemy = go->GetComponent<EnemyBase>()) EnemyMgr::Instance().OnEnemyDead(*enemy);
  }
  const GameMode mode = Mode();
  if (mode == GameMode::Defense || mode == GameMode::Wifi_Defense || mode == GameMode::BossChallenge) return;
  // Never below 0: a count below it would let more of the name live than its cap.
  auto count = enemyCurrectNumberDic.find(args.Name);
  if (count != enemyCurrectNumberDic.end()) Lower(count->second);
}

void EnemyFactoryManager::EnemyFilmDead(const MonsterArgs& /*args*/, const eng::Ref<eng::Object>& go) {
  if (go) {
    if (EnemyBase* enemy = go->GetComponent<EnemyBase>()) EnemyMgr::Instance().OnEnemyDead(*enemy);
  }
  KvEventCenter::Instance().SendEvent(ev::KillOneFileEnemy);
}

void EnemyFactoryManager::enemyDrop(const eng::Ref<eng::Transform>& at, const MonsterArgs& args) {
  const GameMode mode = Mode();
  if (mode == GameMode::Defense || mode == GameMode::Wifi_Survival || mode == GameMode::Wifi_Defense) return;
  if (args.eType == MonsterType::Specia) return;
  if (mode == GameMode::Survival) {
    KvEventCenter::Instance().SendEvent(ev::AddKillNumber_0i, args.Level);
  } else if (mode == GameMode::BossChallenge && args.eType != MonsterType::Boss) {
    KvEventCenter::Instance().SendEvent(ev::BossLevelAddKillNumber_0i, 2);
  }
  if (at) DropMgr::Instance().EnemyDropEx(at->position(), args);
}
