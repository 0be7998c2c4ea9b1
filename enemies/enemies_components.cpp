#include "enemies/enemies_components.h"

#include "enemies/enemy_base.h"
#include "enemies/enemy_collider_attack.h"
#include "enemies/enemy_effect.h"
#include "enemies/enemy_hp_manager.h"
#include "enemies/enemy_skill_a.h"
#include "enemies/monster_hp.h"
#include "engine/physics/collider.h"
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
  registry.Register<EnemySkillA>("EnemySkillA")
      .Field("effects", &EnemySkillA::effects)
      .Field("attackType", &EnemySkillA::attackType)
      .Field("enemyName", &EnemySkillA::enemyName)
      .Field("reclyTime", &EnemySkillA::reclyTime)
      .Field("speed", &EnemySkillA::speed)
      .Field("hitEffectIndex", &EnemySkillA::hitEffectIndex)
      .Field("index", &EnemySkillA::index);
  registry.Register<EnemyEffect>("EnemyEffect")
      .Field("effectA", &EnemyEffect::effectA)
      .Field("effectB", &EnemyEffect::effectB)
      .Field("isAuto", &EnemyEffect::isAuto)
      .Field("dic", &EnemyEffect::dic)
      .Field("isNotShpher", &EnemyEffect::isNotShpher)
      .Field("effectHid", &EnemyEffect::effectHid)
      .Field("enemyBulletType", &EnemyEffect::enemyBulletType)
      .Field("effectB2", &EnemyEffect::effectB2)
      .Field("EffectS", &EnemyEffect::EffectS)
      .Field("EffectStartTrans", &EnemyEffect::EffectStartTrans);
  // A template may bind the contact's collider itself; nothing else does.
  registry.Register<EnemyColliderAttack>("EnemyColliderAttack").Field("sc", &EnemyColliderAttack::sc);
}
