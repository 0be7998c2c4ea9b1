/*
 * Ties text names to three level components and to chosen members of each, all in one call on a
 * registry passed in by the caller. Names and member pointers are paired by hand, and each string
 * repeats its member's spelling exactly.
 */
#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "engine/audio/audio_source.h"
#include "level/gold.h"

void RegisterSpawnerComponents(eng::ComponentRegistry& registry) {
  // The key follows the class name, whose spelling differs from that of the header
  // enemy_born_point.h.
  registry.Register<EnemyBormPoint>("EnemyBormPoint")
      .Field("ponits", &EnemyBormPoint::ponits)
      .Field("bormIndex", &EnemyBormPoint::bormIndex);
  // Odds, maximums and running counts are bound alike. The calls form one chained expression, so a
  // further field goes before the closing semicolon.
  registry.Register<EnemyFactoryManager>("EnemyFactoryManager")
      .Field("enemyBormPoint", &EnemyFactoryManager::enemyBormPoint)
      .Field("dayTime", &EnemyFactoryManager::dayTime)
      .Field("ordinaryOdds", &EnemyFactoryManager::ordinaryOdds)
      .Field("eliteOdds", &EnemyFactoryManager::eliteOdds)
      .Field("bossOdds", &EnemyFactoryManager::bossOdds)
      .Field("speciaOdds", &EnemyFactoryManager::speciaOdds)
      .Field("currectOrdinaryEnemyNumber", &EnemyFactoryManager::currectOrdinaryEnemyNumber)
      .Field("currectEliteEnemyNumber", &EnemyFactoryManager::currectEliteEnemyNumber)
      .Field("currectBossEnemyNumber", &EnemyFactoryManager::currectBossEnemyNumber)
      .Field("currectSpeciaEnemyNumber", &EnemyFactoryManager::currectSpeciaEnemyNumber)
      .Field("role", &EnemyFactoryManager::role)
      .Field("ordinaryEnemyMaxNumber", &EnemyFactoryManager::ordinaryEnemyMaxNumber)
      .Field("eliteEnemyMaxNumber", &EnemyFactoryManager::eliteEnemyMaxNumber)
      .Field("boosEnemyMaxNumber", &EnemyFactoryManager::boosEnemyMaxNumber)
      .Field("filmIndex", &EnemyFactoryManager::filmIndex);
  // Forming &Gold::type needs access to the member, so fields bound here must stay accessible to
  // this function.
  registry.Register<Gold>("Gold")
      .Field("type", &Gold::type)
      .Field("goldNumber", &Gold::goldNumber)
      .Field("time", &Gold::time)
      .Field("isUnSpawn", &Gold::isUnSpawn)
      .Field("soundIndex", &Gold::soundIndex)
      .Field("audioFail", &Gold::audioFail);
}
