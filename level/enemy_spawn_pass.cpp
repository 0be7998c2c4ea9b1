// The clock's hourly enemy pass, the airdrop wave and the daily difficulty
// step: odds rolls, caps, eligible rows and the born points left free.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/tags_layers.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "level/enemy_spawner_shared.h"
#include "level/spawner_tables.h"
#include "net/lobby_manager.h"

using spawner::Mode;

namespace {

bool AnyWithin(const eng::Vector3& at, float radius, const char* layer) {
  const int mask = eng::Engine::Current().tagsAndLayers().GetMask({layer});
  if (mask == 0) return false;
  return !eng::Physics::OverlapSphere(at, radius, mask).empty();
}

int PlayersInMatch() { return static_cast<int>(LobbyManager::Instance().netGamePlayerDic.size()); }

}  // namespace

void EnemyFactoryManager::CreateEnemy(int hours) { Pass(hours, false, "Enemy pass"); }

void EnemyFactoryManager::CreateEnemy2(int hours) { Pass(hours, true, "Airdrop wave"); }

void EnemyFactoryManager::Pass(int hours, bool airdropWave, const char* what) {
  // On a network client the pass does nothing at all: no roll is drawn and no summary is logged.
  if (spawner::IsNetClient()) return;
  // Restarted for each pass and raised by SpawnOrRelay, so the closing log line counts the enemies
  // of this pass only, relayed ones included.
  passSpawned_ = 0;
  for (std::size_t i = 0; i < enemyBormPoint.size(); ++i) {
    EnemyBormPoint* point = enemyBormPoint[i].get();
    if (!point) continue;
    // A player nearby keeps the whole point out of the pass, boss included.
    if (airdropWave ? isPlayerNearBoss(*point) : isPlayerNear(*point)) continue;
    createEnemyFunc(static_cast<int>(i), hours);
    // The boss roll sits here because createEnemyFunc leaves early at odd hours: at 23 no elite is
    // rolled, yet the boss still gets its chance.
    if (hours == 12 || hours == 23) UpdateEnemyBoss(static_cast<int>(i));
  }
  eng::Log::Info(std::string(what) + " at hour " + std::to_string(hours) + ": " + std::to_string(passSpawned_) +
                 " spawned");
}

// Range leaves out its upper bound, as the index draw in PickRow needs, so the roll is 1 to 99, or
// 1 to 199 in Wifi_Survival. Odds of 50 pass 50 of 99 draws in the other modes but 50 of 199
// there, about half the chance.
bool EnemyFactoryManager::isCreatEnemy(int Odds) {
  const int top = Mode() == GameMode::Wifi_Survival ? 200 : 100;
  return engine().random().Range(1, top) <= Odds;
}

bool EnemyFactoryManager::isPlayerNear(EnemyBormPoint& point) const {
  return AnyWithin(point.transform().position(), kPlayerNear, "L_Player");
}

// Enemies of the airdrop wave come only round a dropped crate, away from
// every player.
bool EnemyFactoryManager::isPlayerNearBoss(EnemyBormPoint& point) const {
  const eng::Vector3 at = point.transform().position();
  // True means "skip this point", and a missing crate gives it as well as a player who is too
  // close. An unknown L_Supply layer makes AnyWithin false, which also skips the point.
  return AnyWithin(at, kPlayerNearWave, "L_Player") || !AnyWithin(at, kSupplyNear, "L_Supply");
}

// Pass does not use this check; CreatFilmEnemy does, with a radius of its own.
bool EnemyFactoryManager::isPlayerNear2(EnemyBormPoint& point) const {
  return AnyWithin(point.transform().position(), kPlayerNearFilm, "L_Player");
}

// Only the rows eligible today are drawn, each with the same chance; none
// when no row is, and the kind is skipped this time.
const MonsterBornArgs* EnemyFactoryManager::PickRow(const std::vector<MonsterBornArgs>& list) {
  std::vector<const MonsterBornArgs*> eligible;
  for (const MonsterBornArgs& row : list) {
    // EndDay is exclusive: a row with StartDay 3 and EndDay 5 is drawn on days 3 and 4. The
    // pointers refer into the caller's list, so that list must not change while a picked row is in
    // use.
    if (row.StartDay <= dayTime && dayTime < row.EndDay) eligible.push_back(&row);
  }
  if (eligible.empty()) return nullptr;
  return eligible[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(eligible.size())))];
}

int EnemyFactoryManager::Cap(MonsterType kind) const {
  switch (kind) {
    case MonsterType::Elite:
      return eliteEnemyMaxNumber;
    case MonsterType::Boss:
      return boosEnemyMaxNumber;
    case MonsterType::Specia:
      return levelInfoArgs.SpeciaEnemyMaxNumber;
    case MonsterType::Ordinary:
      break;
  }
  // Ordinary, and a kind with no case above, gets the ordinary cap.
  return ordinaryEnemyMaxNumber;
}

// The host only sends the event and counts the enemy at once; single play needs a born point,
// spawn arguments and a successful spawnEnemy. Callers raise their live counts only on true.
bool EnemyFactoryManager::SpawnOrRelay(int i, const std::string& name) {
  if (spawner::IsNetHost()) {
    KvEventCenter::Instance().SendEvent(ev::net_CreateZombie, i, name);
  } else {
    EnemyBormPoint* point = BornPoint(i);
    const auto args = enemyInitInfoDic.find(name);
    if (!point || args == enemyInitInfoDic.end()) return false;
    if (!spawnEnemy(*point, name, args->second)) return false;
  }
  ++passSpawned_;
  return true;
}

void EnemyFactoryManager::SpawnAttempt(int i, const MonsterBornArgs& row, MonsterType kind) {
  const std::string& name = row.MonsterName;
  // A name with no entry in either table reads as 0, so a monster without a maximum is refused
  // here (0 >= 0) and never spawns.
  if (enemyCurrectNumberDic[name] >= enemyMaxNumberDic[name]) return;
  // A spawn that failed holds no slot.
  if (!SpawnOrRelay(i, name)) return;
  ++LiveCount(kind);
  ++enemyCurrectNumberDic[name];
}

// A social monster brings up to three more of its kind to the same point.
void EnemyFactoryManager::SocialSpawns(int i, const MonsterBornArgs& row, MonsterType kind) {
  if (row.IsSocial <= 0 || LiveCount(kind) >= Cap(kind)) return;
  const int more = engine().random().Range(1, 4);
  // The cap is tested again before each spawn because SpawnAttempt raises the live count. With 8
  // alive, a cap of 10 and a draw of 3, two come and the loop stops. A refused attempt still uses
  // up its turn, so the loop ends even when nothing spawns.
  for (int k = 0; k < more && LiveCount(kind) < Cap(kind); ++k) SpawnAttempt(i, row, kind);
}

// Each kind has its own roll, so one point can give an ordinary, a special and an elite enemy in
// the same hour.
void EnemyFactoryManager::createEnemyFunc(int i, int hours) {
  if (isCreatEnemy(ordinaryOdds) && currectOrdinaryEnemyNumber < ordinaryEnemyMaxNumber) {
    if (const MonsterBornArgs* row = PickRow(ordinaryEnemyNameList)) {
      SpawnAttempt(i, *row, MonsterType::Ordinary);
      SocialSpawns(i, *row, MonsterType::Ordinary);
    }
  }
  // Special enemies have no cap of their own name and raise no name count.
  if (isCreatEnemy(speciaOdds) && currectSpeciaEnemyNumber < levelInfoArgs.SpeciaEnemyMaxNumber) {
    if (const MonsterBornArgs* row = PickRow(speciaEnemyNameList)) {
      if (SpawnOrRelay(i, row->MonsterName)) ++currectSpeciaEnemyNumber;
    }
  }
  // Odd hours draw no elite roll at all.
  if (hours % 2 != 0) return;
  if (isCreatEnemy(eliteOdds) && currectEliteEnemyNumber < eliteEnemyMaxNumber) {
    if (const MonsterBornArgs* row = PickRow(eliteEnemyNameList)) {
      SpawnAttempt(i, *row, MonsterType::Elite);
      SocialSpawns(i, *row, MonsterType::Elite);
    }
  }
}

void EnemyFactoryManager::UpdateEnemyBoss(int i) {
  if (!isCreatEnemy(bossOdds) || currectBossEnemyNumber >= boosEnemyMaxNumber) return;
  if (const MonsterBornArgs* row = PickRow(boosEnemyNameList)) SpawnAttempt(i, *row, MonsterType::Boss);
}

void EnemyFactoryManager::AddOdds(int m_DayTime) {
  // PickRow compares the rows with this day, so the new day's rows become eligible from here on.
  dayTime = m_DayTime;
  const GameMode mode = Mode();
  const int players = PlayersInMatch();
  const spawner::OddsStep step = spawner::OddsStepFor(mode, players);
  // The ceiling is tested before the step is added, so the odds can pass it once: with a ceiling
  // of 50 and a step of 5, 50 becomes 55 and then stays.
  if (ordinaryOdds <= step.ordinaryCeiling) ordinaryOdds += step.ordinary;
  if (eliteOdds <= step.eliteCeiling) eliteOdds += step.elite;
  if (bossOdds <= step.bossCeiling) bossOdds += step.boss;
  // On a day without caps of its own, the three maximums keep their earlier values.
  if (const auto caps = spawner::DayCaps(m_DayTime, mode, players)) {
    ordinaryEnemyMaxNumber = caps->ordinary;
    eliteEnemyMaxNumber = caps->elite;
    boosEnemyMaxNumber = caps->boss;
  }
  eng::Log::Info("Day step " + std::to_string(m_DayTime) + ": caps " + std::to_string(ordinaryEnemyMaxNumber) + "/" +
                 std::to_string(eliteEnemyMaxNumber) + "/" + std::to_string(boosEnemyMaxNumber) + ", odds " +
                 std::to_string(ordinaryOdds) + "/" + std::to_string(eliteOdds) + "/" + std::to_string(bossOdds));
}
