/*
 * Ties C++ members to the text names by which templates fill fields and animation clips call
 * handlers. Each chain names a type, then its data through Field and its clip handlers through Op.
 * The free-standing components come first; RegisterEnemyControllers follows with the attack
 * record, the shared controller base and the kinds built on it.
 */
#include "enemies/enemies_components.h"

#include "enemies/ai_enemy_a.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/ai_enemy_c.h"
#include "enemies/ai_enemy_e.h"
#include "enemies/enemy_base.h"
#include "enemies/enemy_collider_attack.h"
#include "enemies/enemy_effect.h"
#include "enemies/enemy_hp_manager.h"
#include "enemies/enemy_skill_a.h"
#include "enemies/monster_hp.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/image.h"

// The quoted names are a contract with the stored data, odd spellings such as "reclyTime" and
// "isNotShpher" included. Renaming a C++ member is harmless as long as its string stays; changing
// the string cuts off the data that uses it.
void RegisterEnemiesComponents(eng::ComponentRegistry& registry) {
  // currectHp and isInvincible hold their template values only until OnSpawn overwrites them.
  // enemyController is not listed, because EnemyBase finds it on its own object.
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
  // The launcher that AI_Enemy_E binds as effect2. The attack power is not a field here, since
  // Fire receives it with each shot.
  registry.Register<EnemySkillA>("EnemySkillA")
      .Field("effects", &EnemySkillA::effects)
      .Field("attackType", &EnemySkillA::attackType)
      .Field("enemyName", &EnemySkillA::enemyName)
      .Field("reclyTime", &EnemySkillA::reclyTime)
      .Field("speed", &EnemySkillA::speed)
      .Field("hitEffectIndex", &EnemySkillA::hitEffectIndex)
      .Field("index", &EnemySkillA::index);
  // EffectS and EffectStartTrans are this component's own lists, separate from the controller's
  // fields of the same names.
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

  RegisterEnemyControllers(registry);
}

namespace {

// EnemySkillArgs is a plain record, one element of a controller's enemyskills, hence Record
// instead of Register. In the cone attack dic is the reach and angle the full cone, so 90 accepts
// less than 45 to either side. multiple scales the row's Power: 1.5 with a Power of 40 deals 60.
// Without a skillPos the reach is measured from the body and the burst sound is left out.
void RegisterSkillArgs(eng::ComponentRegistry& registry) {
  registry.Record<EnemySkillArgs>("EnemySkillArgs")
      .Field("skillPos", &EnemySkillArgs::skillPos)
      .Field("readyEffect", &EnemySkillArgs::readyEffect)
      .Field("effect", &EnemySkillArgs::effect)
      .Field("hitEffectIndex", &EnemySkillArgs::hitEffectIndex)
      .Field("dic", &EnemySkillArgs::dic)
      .Field("multiple", &EnemySkillArgs::multiple)
      .Field("angle", &EnemySkillArgs::angle)
      .Field("attactType", &EnemySkillArgs::attactType)
      .Field("snakTime", &EnemySkillArgs::snakTime)
      .Field("readyAttackAudio", &EnemySkillArgs::readyAttackAudio)
      .Field("boomAudio", &EnemySkillArgs::boomAudio);
}

}  // namespace

// The controllers: the base's template fields and the handlers its clips
// call, then each kind's own. PlayVoxSound is the controller's handler only:
// EnemyBase::PlayVoxSound is what it calls, so a clip's growl plays once.
void RegisterEnemyControllers(eng::ComponentRegistry& registry) {
  // Describes the record before enemyskills, the field whose elements it is.
  RegisterSkillArgs(registry);
  // Handlers such as Attack, ReayEffect and PlayReadySound take an index into enemyskills;
  // AttackMoveStart takes a speed and ShakeBoss a time. PlayReadySound and ReadyAttackVidio do the
  // same work, so clips may use either name. HItDown has an empty body, but stays listed so that a
  // clip's event finds a handler. EffectS and EffectStartTrans must be filled in the same order,
  // as ReturnEffectHome pairs them by index.
  registry.Register<AI_EnemyAbs>("AI_EnemyAbs")
      .Field("enemyskills", &AI_EnemyAbs::enemyskills)
      .Field("eca", &AI_EnemyAbs::eca)
      .Field("minMap", &AI_EnemyAbs::minMap)
      .Field("deadEffect", &AI_EnemyAbs::deadEffect)
      .Field("eyeEffect", &AI_EnemyAbs::eyeEffect)
      .Field("showEffect", &AI_EnemyAbs::showEffect)
      .Field("EffectParentForNull", &AI_EnemyAbs::EffectParentForNull)
      .Field("EffectS", &AI_EnemyAbs::EffectS)
      .Field("EffectStartTrans", &AI_EnemyAbs::EffectStartTrans)
      .Field("playerLayer", &AI_EnemyAbs::playerLayer)
      .Op("Attack", &AI_EnemyAbs::Attack)
      .Op("AttackMoveStart", &AI_EnemyAbs::AttackMoveStart)
      .Op("AttackMoveEnd", &AI_EnemyAbs::AttackMoveEnd)
      .Op("OpenAttackCollider", &AI_EnemyAbs::OpenAttackCollider)
      .Op("CloseAttackCollider", &AI_EnemyAbs::CloseAttackCollider)
      .Op("HItDown", &AI_EnemyAbs::HItDown)
      .Op("ReayEffect", &AI_EnemyAbs::ReayEffect)
      .Op("CloseReayEffect", &AI_EnemyAbs::CloseReayEffect)
      .Op("CloseAttackEffect", &AI_EnemyAbs::CloseAttackEffect)
      .Op("PlayReadySound", &AI_EnemyAbs::PlayReadySound)
      .Op("ReadyAttackVidio", &AI_EnemyAbs::ReadyAttackVidio)
      .Op("PlayVoxSound", &AI_EnemyAbs::PlayVoxSound)
      .Op("ShakeBoss", &AI_EnemyAbs::ShakeBoss)
      .Op("ResetTarget", &AI_EnemyAbs::ResetTarget);
  // Base names the entry registered just above, so only this kind's own members are listed.
  // readyEffect here belongs to the controller and is not the readyEffect of an attack record.
  registry.Register<AI_Enemy_A>("AI_Enemy_A")
      .Base<AI_EnemyAbs>()
      .Field("readyEffect", &AI_Enemy_A::readyEffect)
      .Field("readyUIEffect", &AI_Enemy_A::readyUIEffect)
      .Field("bommEffect", &AI_Enemy_A::bommEffect)
      .Field("smr", &AI_Enemy_A::smr)
      .Field("red", &AI_Enemy_A::red)
      .Field("effect2", &AI_Enemy_A::effect2)
      .Field("effect2R", &AI_Enemy_A::effect2R)
      .Field("EffectDuYe01Pos_50001", &AI_Enemy_A::EffectDuYe01Pos_50001)
      .Field("EffectDuYe01_50001", &AI_Enemy_A::EffectDuYe01_50001)
      .Field("EffectDuYe02_50001", &AI_Enemy_A::EffectDuYe02_50001)
      .Field("EffectDuYeEndPos", &AI_Enemy_A::EffectDuYeEndPos)
      .Field("timeOrSpeed", &AI_Enemy_A::timeOrSpeed)
      .Field("startPos", &AI_Enemy_A::startPos)
      .Field("EffectJinCiUI_50001", &AI_Enemy_A::EffectJinCiUI_50001)
      .Field("EffectJinCi_50001", &AI_Enemy_A::EffectJinCi_50001)
      .Field("jinCiAgainTime", &AI_Enemy_A::jinCiAgainTime)
      .Field("jinCi_UiToAttackTime", &AI_Enemy_A::jinCi_UiToAttackTime)
      .Field("chuansongTime", &AI_Enemy_A::chuansongTime)
      .Field("chuansongEffectA", &AI_Enemy_A::chuansongEffectA)
      .Field("chuansongEffectB", &AI_Enemy_A::chuansongEffectB)
      .Op("LongAttack", &AI_Enemy_A::LongAttack)
      .Op("Attack2_50010", &AI_Enemy_A::Attack2_50010)
      .Op("Attack3_50010", &AI_Enemy_A::Attack3_50010);
  // This kind adds fields but no clip handler of its own.
  registry.Register<AI_Enemy_C>("AI_Enemy_C")
      .Base<AI_EnemyAbs>()
      .Field("readyEffect", &AI_Enemy_C::readyEffect)
      .Field("effectA", &AI_Enemy_C::effectA)
      .Field("effectAPos", &AI_Enemy_C::effectAPos)
      .Field("startPos", &AI_Enemy_C::startPos)
      .Field("effectB", &AI_Enemy_C::effectB)
      .Field("timeOrSpeed", &AI_Enemy_C::timeOrSpeed)
      .Field("isCurve", &AI_Enemy_C::isCurve);
  // effect1, effect1Boom and effect2 are checked when an attack starts, and the attack is skipped
  // without them; effect2R may stay empty. BoomSpere and OpenBoomAudio are not listed as handlers,
  // because they need a transform that code passes in.
  registry.Register<AI_Enemy_E>("AI_Enemy_E")
      .Base<AI_EnemyAbs>()
      .Field("effect1", &AI_Enemy_E::effect1)
      .Field("effect1Boom", &AI_Enemy_E::effect1Boom)
      .Field("effect2", &AI_Enemy_E::effect2)
      .Field("effect2R", &AI_Enemy_E::effect2R)
      .Op("Attack1", &AI_Enemy_E::Attack1)
      .Op("Attack2", &AI_Enemy_E::Attack2);
}
