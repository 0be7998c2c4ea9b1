// Hurt and knock-back reactions, the attack start, the cone attack and the
// handlers the enemy's animation clips call.
#include <cmath>
#include <string>

#include "actors/role_base.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/core/tags_layers.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

void AI_EnemyAbs::Hit() {
  if (isAttackAniatmor() || isHurtAniatmor()) return;
  const int i = Variant(Info().RepelTypeNumber);
  if (myAnim) myAnim->SetTrigger(i == 0 ? std::string("Hurt") : "Hurt" + std::to_string(i));
}

void AI_EnemyAbs::Repel(eng::Transform& pos, float k) {
  if (isRepel) return;
  repelSpeed = k * 3;
  // Not normalised: the push grows with the distance to what hit.
  repelDis = transform().position() - pos.position();
  isRepel = true;
  StartSequence(RepelEnd());
  MoveStop();
}

eng::Sequence AI_EnemyAbs::RepelEnd() {
  co_await eng::Seconds(kRepelSeconds);
  isRepel = false;
  // The push re-enabled the collider of a body that died meanwhile.
  if (isDead && myCharCtrl) myCharCtrl->SetEnabled(false);
}

void AI_EnemyAbs::StartAttack() {
  ChangeState(StateTypeEnum::EA, Variant(Info().AttackTypeNumber));
  Attacktime = 0;
}

const EnemySkillArgs* AI_EnemyAbs::Skill(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < enemyskills.size()) return &enemyskills[index];
  eng::Log::Error("AI_EnemyAbs on \"" + object().name() + "\": no attack " + std::to_string(index) +
                  " in enemyskills; the clip's event is ignored");
  return nullptr;
}

void AI_EnemyAbs::SkillSpere(int index) {
  if (!roleTarget) return;
  const EnemySkillArgs* skill = Skill(index);
  if (!skill) return;
  const eng::Vector3 here = transform().position();
  if (skill->effect) {
    skill->effect->SetActive(true);
    if (EffectParentForNull) skill->effect->transform().SetParent(nullptr, true);
  }
  if (skill->snakTime > 0) KvEventCenter::Instance().SendEvent(ev::ShakeCamera_0f_1f, skill->snakTime, 1.0f, here);
  const eng::Vector3 centre = skill->skillPos ? skill->skillPos->position() : here;
  if (!skill->boomAudio.empty() && enemyBase && skill->skillPos) {
    enemyBase->PlayReadyOrAttackSound(skill->boomAudio, *skill->skillPos);
  }
  const eng::Vector3 forward = transform().forward();
  const float halfCone = skill->angle * 0.5f;
  // The reach is measured from the skill point, the cone from the body, as
  // the facing test that started the swing measures. Seen from the skill
  // point, which stands ahead of the feet and above them, a player pressed
  // against the enemy lies behind or below it and out of any cone: the
  // crowd that reaches a player would swing at it and never hit.
  RoleBase* role = FirstPlayerIn(centre, skill->dic, [&](const eng::Collider& c) {
    return eng::Angle(forward, c.transform().position() - here) < halfCone;
  });
  if (role) Strike(*role, *skill);
}

RoleBase* AI_EnemyAbs::FirstPlayerIn(const eng::Vector3& centre, float radius,
                                     const std::function<bool(const eng::Collider&)>& accepts) const {
  const int mask = eng::Engine::Current().tagsAndLayers().GetMask({playerLayer});
  for (eng::Collider* c : eng::Physics::OverlapSphere(centre, radius, mask)) {
    if (!c->object().CompareTag("Player")) continue;
    if (accepts && !accepts(*c)) continue;
    if (RoleBase* role = c->GetComponentInParent<RoleBase>()) return role;
  }
  return nullptr;
}

void AI_EnemyAbs::Strike(RoleBase& role, const EnemySkillArgs& skill) const {
  const MonsterArgs& info = Info();
  role.DoDamage(static_cast<int>(skill.multiple * static_cast<float>(info.Power)), info.Name, skill.hitEffectIndex,
                skill.attactType, 0);
}

void AI_EnemyAbs::Attack(int i) { SkillSpere(i); }

void AI_EnemyAbs::AttackMoveStart(float i) {
  attackMoveSpeed = i;
  isAttackMove = true;
}

void AI_EnemyAbs::AttackMoveEnd() { isAttackMove = false; }

void AI_EnemyAbs::HItDown() {}

void AI_EnemyAbs::PlayerReadyAttackSound(int index) {
  const EnemySkillArgs* skill = Skill(index);
  if (skill && !skill->readyAttackAudio.empty() && enemyBase) {
    enemyBase->PlayReadyOrAttackSound(skill->readyAttackAudio, transform());
  }
}

void AI_EnemyAbs::PlayReadySound(int c) { PlayerReadyAttackSound(c); }
void AI_EnemyAbs::ReadyAttackVidio(int i) { PlayerReadyAttackSound(i); }

void AI_EnemyAbs::PlayVoxSound() {
  if (roleTarget && enemyBase) enemyBase->PlayVoxSound();
}

void AI_EnemyAbs::ShakeBoss(float time) {
  if (roleTarget && dic < 30) KvEventCenter::Instance().SendEvent(ev::ShakeCamera_0f_1f, time, 0.5f, transform().position());
}

void AI_EnemyAbs::ResetTarget() { roleTarget = nullptr; }
