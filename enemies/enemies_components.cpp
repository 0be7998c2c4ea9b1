#include "enemies/enemies_components.h"

#include "enemies/enemy_base.h"
#include "enemies/enemy_hp_manager.h"
#include "enemies/monster_hp.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/image.h"

void RegisterEnemiesComponents(eng::ComponentRegistry& registry) {
  registry.Register<EnemyBase>("EnemyBase")
      .Field("hitPos", &EnemyBase::hitPos)
      .Field("EnemyPoint", &EnemyBase::EnemyPoint)
      .Field("currectHp", &EnemyBase::currectHp)
      .Field("isInvincible", &EnemyBase::isInvincible);
  registry.Register<MonsterHp>("MonsterHp")
      .Field("hp", &MonsterHp::hp)
      .Field("bg1", &MonsterHp::bg1)
      .Field("bg2", &MonsterHp::bg2)
      .Field("restColor", &MonsterHp::restColor)
      .Field("endColor", &MonsterHp::endColor);
  registry.Register<EnemyHpManager>("EnemyHpManager").Field("enemyHPs", &EnemyHpManager::enemyHPs);
}
