#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"

void RegisterSpawnerComponents(eng::ComponentRegistry& registry) {
  registry.Register<EnemyBormPoint>("EnemyBormPoint")
      .Field("ponits", &EnemyBormPoint::ponits)
      .Field("bormIndex", &EnemyBormPoint::bormIndex);
  registry.Register<EnemyFactoryManager>("EnemyFactoryManager")
      .Field("enemyBormPoint", &EnemyFactoryManager::enemyBormPoint);
}
