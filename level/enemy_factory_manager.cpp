// The spawner's set-up for each kind of level: caps, spawn lists, pools and
// the spawn arguments of the template enemies.
#include "level/enemy_factory_manager.h"

#include <algorithm>
#include <set>

#include "app/data/data_center.h"
#include "app/data/define.h"
#include "app/data/fighting_networking.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "level/enemy_spawner_shared.h"
#include "level/spawner_tables.h"
#include "net/lobby_manager.h"

using spawner::Fail;
using spawner::Mode;

void EnemyFactoryManager::Init(const LevelInfoArgs& ess) {
  enemyInitInfoDic.clear();
  enemyMaxNumberDic.clear();
  enemyCurrectNumberDic.clear();
  role = eng::Ref<eng::Object>(LocalPlayer());
  levelInfoArgs = ess;
  dayTime = 0;
  currectOrdinaryEnemyNumber = currectEliteEnemyNumber = currectBossEnemyNumber = currectSpeciaEnemyNumber = 0;

  const bool network = FightingNetworking::Instance().isUnet;
  const LobbyManager& lobby = LobbyManager::Instance();
  if (const auto caps = spawner::StartCaps(network, static_cast<int>(lobby.netGamePlayerDic.size()))) {
    ordinaryEnemyMaxNumber = caps->ordinary;
    eliteEnemyMaxNumber = caps->elite;
    boosEnemyMaxNumber = caps->boss;
  }

  // The networked defence level keeps a list per room size.
  std::string key = ess.Name;
  if (network && key == "Net2004") key = "Net20040" + std::to_string(lobby.roomPlayerList.size());
  const DataCenter& data = DataCenter::Instance();
  ordinaryEnemyNameList = data.GetLevelMonsterList(key, "ordinary");
  eliteEnemyNameList = data.GetLevelMonsterList(key, "elite");
  boosEnemyNameList = data.GetLevelMonsterList(key, "boss");
  speciaEnemyNameList = data.GetLevelMonsterList(key, "specia");
  for (const auto* list : {&ordinaryEnemyNameList, &eliteEnemyNameList, &boosEnemyNameList, &speciaEnemyNameList}) {
    InitPoolList(*list);
  }
  // Film missions and boss challenges have no level rows for their monsters.
  const bool withLevel = Mode() != GameMode::Film && Mode() != GameMode::BossChallenge;
  ReadPooledEnemies(key, withLevel);
  if (withLevel) CheckRowsAgainstTemplates(key);
  InitGoldPools();
}

void EnemyFactoryManager::Init(const std::string& filmString, int enemyRandom) {
  filmIndex = 0;
  role = eng::Ref<eng::Object>(LocalPlayer());
  enemyInitInfoDic.clear();
  const std::optional<std::vector<std::string>> monsters = DataCenter::Instance().GetFilmMonsters(filmString);
  // A film without rows was reported by the data centre.
  filmEnemyName = monsters.value_or(std::vector<std::string>{});
  if (monsters && filmEnemyName.empty()) Fail("the film \"" + filmString + "\" names no monster; no film enemy comes");
  if (enemyRandom == 1) filmEnemyName = Shuffled(std::move(filmEnemyName));
  InitPoolList(filmEnemyName);
  ReadPooledEnemies(filmString, false);
  // A listed name without its template would fail at every turn of the list.
  const auto before = filmEnemyName.size();
  std::set<std::string> missing;
  std::erase_if(filmEnemyName, [&](const std::string& name) {
    if (enemyInitInfoDic.contains(name)) return false;
    missing.insert(name);
    return true;
  });
  for (const std::string& name : missing) {
    Fail("the film \"" + filmString + "\" lists \"" + name + "\", which has no template enemy; it is left out");
  }
  if (before != filmEnemyName.size() && filmEnemyName.empty()) {
    Fail("the film \"" + filmString + "\" has no monster left to spawn");
  }
  InitGoldPools();
}

void EnemyFactoryManager::Init(const std::string& bossLevelName) {
  filmIndex = 0;
  role = eng::Ref<eng::Object>(LocalPlayer());
  enemyInitInfoDic.clear();
  const DataCenter& data = DataCenter::Instance();
  std::vector<std::string> names;
  if (const auto monsters = data.BcmDic.find(bossLevelName); monsters != data.BcmDic.end()) {
    names.push_back(monsters->second.MonsterName);
  } else {
    Fail("the boss level \"" + bossLevelName + "\" has no monster row; no batch comes");
  }
  const std::string& level = data.m_UserArgs.levelXmlName;
  if (const auto boss = data.BossChallengeDic.find(level); boss != data.BossChallengeDic.end()) {
    names.push_back(boss->second.BossId);
  } else {
    Fail("the boss level \"" + level + "\" has no boss row; no boss comes");
  }
  InitPoolList(names);
  ReadPooledEnemies(bossLevelName, false);
  InitGoldPools();
}

void EnemyFactoryManager::InitPoolList(const std::vector<MonsterBornArgs>& list) {
  for (const MonsterBornArgs& row : list) InitPool(std::string(Define::P_EnemyPrefab), row.MonsterName, 1);
}

void EnemyFactoryManager::InitPoolList(const std::vector<std::string>& list) {
  for (const std::string& name : list) InitPool(std::string(Define::P_EnemyPrefab), name, 1);
}

void EnemyFactoryManager::InitPool(const std::string& path, const std::string& name, int num) {
  // A template already registered keeps its pool.
  PoolBase::Instance().RegisterNewPool(path + name, num);
}

void EnemyFactoryManager::InitGoldPools() {
  for (int t = 0; t <= 8; ++t) {
    InitPool(spawner::kGoldFolder, std::string(spawner::GoldPoolName(static_cast<GoldType>(t))), 1);
  }
}

void EnemyFactoryManager::ReadPooledEnemies(const std::string& levelName, bool withLevel) {
  refusedTemplates_.clear();
  // The template enemies: the active ones tagged "T_Enemy" in the scene, and
  // the spawner template's own, which it holds inactive so that none wakes
  // its agent and controller before the level is set up.
  std::vector<eng::Object*> templates;
  for (eng::Object* go : engine().FindObjectsWithTag("T_Enemy")) {
    if (go->activeSelf()) templates.push_back(go);
  }
  for (EnemyBase* own : object().GetComponentsInChildren<EnemyBase>(true)) {
    eng::Object* go = &own->object();
    if (std::find(templates.begin(), templates.end(), go) == templates.end()) templates.push_back(go);
  }
  for (eng::Object* go : templates) {
    go->SetActive(false);
    EnemyBase* enemy = go->GetComponent<EnemyBase>();
    if (!enemy) {
      Fail("the template enemy \"" + go->name() + "\" has no EnemyBase; it is left out");
      refusedTemplates_.insert(std::string(go->baseName()));
      continue;
    }
    MonsterArgs args = withLevel ? enemy->InitInfo(levelName) : enemy->InitInfo();
    // A name without a row was reported by the enemy; it has no arguments.
    if (args.Name.empty()) {
      refusedTemplates_.insert(std::string(go->baseName()));
      continue;
    }
    const std::string name = args.Name;
    enemyMaxNumberDic[name] = args.MaxNumber;
    enemyCurrectNumberDic[name] = 0;
    enemyInitInfoDic[name] = std::move(args);
  }
}

// A row without its template can never spawn, and a template without a row
// is never asked for: each is one error, and the row leaves its list so the
// passes do not draw it hour after hour.
void EnemyFactoryManager::CheckRowsAgainstTemplates(const std::string& key) {
  std::set<std::string> listed;
  for (auto* list : {&ordinaryEnemyNameList, &eliteEnemyNameList, &boosEnemyNameList, &speciaEnemyNameList}) {
    std::set<std::string> reported;
    std::erase_if(*list, [&](const MonsterBornArgs& row) {
      listed.insert(row.MonsterName);
      if (enemyInitInfoDic.contains(row.MonsterName)) return false;
      // A template that was refused, or a pool the pool service could not
      // make, has had its error.
      const bool told = refusedTemplates_.contains(row.MonsterName) ||
                        !PoolBase::Instance().m_Pools.contains(row.MonsterName);
      if (!told && reported.insert(row.MonsterName).second) {
        Fail("the level " + key + " lists \"" + row.MonsterName + "\", which has no template enemy; it is left out");
      }
      return true;
    });
  }
  for (auto it = enemyInitInfoDic.begin(); it != enemyInitInfoDic.end();) {
    if (listed.contains(it->first)) {
      ++it;
      continue;
    }
    Fail("the template enemy \"" + it->first + "\" has no spawn row of a known kind in the level " + key +
         "; it is left out");
    enemyMaxNumberDic.erase(it->first);
    enemyCurrectNumberDic.erase(it->first);
    it = enemyInitInfoDic.erase(it);
  }
}

eng::Object* EnemyFactoryManager::LocalPlayer() const {
  if (FightingNetworking::Instance().isUnet) {
    const auto& local = LobbyManager::Instance().mainGamePlayer;
    return local ? local->go.get() : nullptr;
  }
  return engine().FindWithTag("Player");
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

void EnemyFactoryManager::DeadOrdinaryEnemy() { spawner::Lower(currectOrdinaryEnemyNumber); }
void EnemyFactoryManager::DeadEliteEnemyr() { spawner::Lower(currectEliteEnemyNumber); }
void EnemyFactoryManager::DeadBossEnemy() { spawner::Lower(currectBossEnemyNumber); }
void EnemyFactoryManager::DeadSwpeciaEnemy() { spawner::Lower(currectSpeciaEnemyNumber); }
