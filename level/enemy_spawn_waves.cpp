// The spawns that the level's own controllers time: defence waves dealt over
// the born points, film enemies in list order and the boss challenge's
// batches and boss.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "level/enemy_mgr.h"
#include "level/enemy_spawner_shared.h"

using spawner::Fail;

std::vector<std::string> EnemyFactoryManager::DefenceWave(int wave) const {
  std::vector<std::string> names;
  for (const auto* list : {&ordinaryEnemyNameList, &eliteEnemyNameList, &boosEnemyNameList}) {
    for (const MonsterBornArgs& row : *list) {
      if (row.StartDay != wave) continue;
      const auto cap = enemyMaxNumberDic.find(row.MonsterName);
      const int count = cap == enemyMaxNumberDic.end() ? 0 : cap->second;
      for (int k = 0; k < count; ++k) names.push_back(row.MonsterName);
    }
  }
  return names;
}

std::vector<std::string> EnemyFactoryManager::Shuffled(std::vector<std::string> list) const {
  std::vector<std::string> shuffled;
  shuffled.reserve(list.size());
  eng::Random& random = engine().random();
  while (!list.empty()) {
    const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())));
    shuffled.push_back(std::move(list[k]));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return shuffled;
}

// One dealt name: spawned here (single play), relayed (network host) or
// left to the host's word (network client). True when it counts as an
// enemy of the wave.
bool EnemyFactoryManager::Deal(const std::string& name, int bornIndex) {
  if (spawner::IsNetClient()) return true;
  if (spawner::IsNetHost()) {
    KvEventCenter::Instance().SendEvent(ev::net_CreateZombie, bornIndex, name);
    return true;
  }
  const auto args = enemyInitInfoDic.find(name);
  if (args == enemyInitInfoDic.end()) {
    Fail("no spawn arguments for \"" + name + "\"; it is not spawned");
    return false;
  }
  return spawnEnemy(*enemyBormPoint[static_cast<std::size_t>(bornIndex)], name, args->second, role.get()) !=
         nullptr;
}

// The shuffled wave over the born points in order, one name per position;
// the names beyond every position are left out.
std::vector<std::pair<std::string, int>> EnemyFactoryManager::Dealing(int wave) const {
  const std::vector<std::string> shuffled = Shuffled(DefenceWave(wave));
  std::vector<std::pair<std::string, int>> dealt;
  std::size_t a = 0;
  for (std::size_t b = 0; b < enemyBormPoint.size() && a < shuffled.size(); ++b) {
    if (!enemyBormPoint[b]) continue;
    const std::size_t handed = std::min(enemyBormPoint[b]->ponits.size(), shuffled.size() - a);
    for (std::size_t k = 0; k < handed; ++k) dealt.emplace_back(shuffled[a + k], static_cast<int>(b));
    a += handed;
  }
  return dealt;
}

// Only an enemy that came counts: the wave ends when its count is killed.
bool EnemyFactoryManager::DealOne(const std::pair<std::string, int>& dealt) {
  if (!Deal(dealt.first, dealt.second)) return false;
  KvEventCenter::Instance().SendEvent(ev::AddOneDefEnemy);
  return true;
}

namespace {
void LogWave(int wave, int came, std::size_t dealt) {
  eng::Log::Info("Defence wave " + std::to_string(wave) + ": " + std::to_string(came) + " of " +
                 std::to_string(dealt) + " dealt");
}
}  // namespace

void EnemyFactoryManager::CreateEnemyDef(int wave) {
  const auto dealing = Dealing(wave);
  int came = 0;
  for (const auto& dealt : dealing) came += DealOne(dealt) ? 1 : 0;
  LogWave(wave, came, dealing.size());
}

eng::Sequence EnemyFactoryManager::Net_CreateEnemyDef(int wave) {
  const auto dealing = Dealing(wave);
  if (dealing.empty()) co_return;
  // The whole wave comes out over about one second.
  const double gap = 1.0 / static_cast<double>(dealing.size());
  // The caller runs the wave on its own object, which may outlive this one.
  const eng::Ref<EnemyFactoryManager> self(this);
  int came = 0;
  for (const auto& dealt : dealing) {
    co_await eng::Seconds(gap);
    // The spawner or its born point gone with the scene: the wave stops.
    const auto b = static_cast<std::size_t>(dealt.second);
    if (!self || b >= enemyBormPoint.size() || !enemyBormPoint[b]) co_return;
    came += DealOne(dealt) ? 1 : 0;
  }
  LogWave(wave, came, dealing.size());
}

void EnemyFactoryManager::CreatFilmEnemy() {
  if (filmEnemyName.empty()) return;
  // Only the born points with no player near are drawn; with none free the
  // enemy waits for the next call.
  std::vector<EnemyBormPoint*> free;
  for (const eng::Ref<EnemyBormPoint>& point : enemyBormPoint) {
    if (point && !isPlayerNear2(*point)) free.push_back(point.get());
  }
  if (free.empty()) {
    eng::Log::Warning("EnemyFactoryManager: every born point has a player within " +
                      std::to_string(static_cast<int>(kPlayerNearFilm)) + " m; the film enemy comes later");
    return;
  }
  EnemyBormPoint& point =
      *free[static_cast<std::size_t>(KvRandomUtil::Instance().Range(0, static_cast<int>(free.size())))];
  if (filmIndex < 0 || filmIndex >= static_cast<int>(filmEnemyName.size())) filmIndex = 0;
  const std::string& name = filmEnemyName[static_cast<std::size_t>(filmIndex)];
  const auto args = enemyInitInfoDic.find(name);
  if (args != enemyInitInfoDic.end()) spawnFilmEnemy(point, name, args->second, role.get());
  filmIndex = (filmIndex + 1) % static_cast<int>(filmEnemyName.size());
}

void EnemyFactoryManager::CreateBossLevelMonster(const std::string& monsterId, int num) {
  const auto args = enemyInitInfoDic.find(monsterId);
  if (args == enemyInitInfoDic.end()) {
    Fail("no spawn arguments for \"" + monsterId + "\"; the batch is not spawned");
    return;
  }
  EnemyBormPoint* point = BornPoint(0);
  if (!point) return;
  int spawned = 0;
  for (int k = 0; k < num; ++k) {
    if (spawnEnemy(*point, monsterId, args->second)) ++spawned;
  }
  eng::Log::Info("Boss batch: " + std::to_string(spawned) + " of " + std::to_string(num) + " " + monsterId +
                 " spawned");
}

void EnemyFactoryManager::CreateBossLevelBoss(const std::string& bossid) {
  const auto args = enemyInitInfoDic.find(bossid);
  if (args == enemyInitInfoDic.end()) {
    Fail("no spawn arguments for the boss \"" + bossid + "\"; it is not spawned");
    return;
  }
  eng::Object* born = engine().FindWithTag("BossBornPoint");
  if (!born) {
    Fail("no object tagged BossBornPoint; the boss \"" + bossid + "\" is not spawned");
    return;
  }
  EnemyBase* boss = TakeFromPool(bossid, args->second, born->transform());
  if (!boss) return;
  Subscribe(*boss, DeadGoesTo::Boss);
  EnemyMgr::Instance().OnEnemyActived(*boss);
  eng::Log::Info("Boss " + bossid + " spawned");
}
