#include "enemies/enemies_components.h"

#include "enemies/enemy_base.h"
#include "engine/resources/component_registry.h"

void RegisterEnemiesComponents(eng::ComponentRegistry& registry) {
  registry.Register<EnemyBase>("EnemyBase")
      .Field("hitPos", &EnemyBase::hitPos)
      .Field("currectHp", &EnemyBase::currectHp)
      .Field("isInvincible", &EnemyBase::isInvincible);
}
