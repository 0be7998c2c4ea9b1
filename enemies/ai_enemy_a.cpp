// Set-up at every spawn, the decision step and the straight shots.
#include "enemies/ai_enemy_a.h"

#include <algorithm>
#include <string>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "enemies/enemy_base.h"
#include "enemies/enemy_skill_a.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"

namespace {

// The role a self-destruct burst never hurts.
constexpr std::string_view kSparedRole = "C10010";

// The chase destination is refreshed on every 20th frame only: a path
// search per enemy and step is what a crowd cannot afford.
constexpr int kChasePeriod = 20;
// The growl is heard only this close.
constexpr float kGrowlRange = 16;

}  // namespace

void AI_Enemy_A::InitController(const MonsterArgs& info) {
  AI_EnemyAbs::InitController(info);
  KillFuse();
  if (enemyNav) {
    enemyNav->stoppingDistance = info.AttackRange;
    if (info.eType == MonsterType::Boss) {
      enemyNav->speed = info.MoveSpeed * 0.1f;
      enemyNav->angularSpeed = info.AngleSpeed;
    } else {
      // A crowd of one kind would otherwise walk and turn in step.
      eng::Random& random = engine().random();
      enemyNav->speed = info.MoveSpeed * 0.1f + random.Range(-0.2f, 0.2f);
      enemyNav->angularSpeed = info.AngleSpeed + static_cast<float>(random.Range(-20, 30));
    }
    angleSpeed = enemyNav->angularSpeed * 0.01f;
  }
  if (myAnim) {
    if (info.IsFirstAttack == 1) myAnim->SetTrigger("Attack");
    if (myAnim->isActiveAndEnabled()) {
      if (info.IsHide == 1) {
        if (eyeEffect) eyeEffect->SetActive(false);
        myAnim->SetTrigger("Hide");
      } else {
        // A frozen pose until a target wakes it: idle crowds cost nothing.
        myAnim->SetEnabled(false);
      }
    }
  }
  if (info.IsSelfBoom == 1) PrepareSelfBoom();
}

bool AI_Enemy_A::IsTeleportBoss() const { return Info().Name == "50010" || Info().Name == "51010"; }
bool AI_Enemy_A::IsSecondBurstKind() const { return Info().Name == "50009" || Info().Name == "51009"; }

void AI_Enemy_A::BeforeTargetTest() {
  if (IsTeleportBoss()) ChuansongUpdate_50010();
}

// The entrance plays out before any decision.
bool AI_Enemy_A::WaitsForEntrance() const { return myAnim && myAnim->IsName("Show", 0); }

void AI_Enemy_A::FixedUpdate() {
  if (!RunDecisionStep()) return;
  if (!InAttackRange()) {
    if (isRepel || isAttackMove) {
      MoveStop();
      return;
    }
    if (isAttackAniatmor()) return;
    const int frame = eng::Time::frameCount();
    if (frame % kChasePeriod == 0) MoveToTarget(roleTarget->transform().position());
    if (dic < kGrowlRange && soundTime > 0 && frame % soundTime == 0) PlayVoxSound();
    return;
  }
  // The cool-down is tested first, so the facing test (which turns the
  // enemy) runs once per step while cooling down and twice once it is over.
  if (Attacktime > Info().AttackRate && AttackAngle()) {
    AttackNow();
  } else if (AttackAngle() || isAttackAniatmor()) {
    MoveStop();
  }
  if (isAttackMove && !isAttackAniatmor()) isAttackMove = false;
}

void AI_Enemy_A::AttackNow() {
  const int count = Info().AttackTypeNumber;
  const int drawn = count > 0 ? KvRandomUtil::Instance().Range(0, count) : 0;
  if (IsTeleportBoss()) {
    ChangeAttackState50010(drawn);
  } else {
    EnterAttack(drawn);
  }
  Attacktime = 0;
}

void AI_Enemy_A::EnterAttack(int variant) {
  if (static_cast<std::size_t>(variant) < enemyskills.size()) {
    ChangeState(StateTypeEnum::EA, variant);
    return;
  }
  // That variant's clip would strike with an attack the template lacks:
  // the enemy waits out another cool-down instead.
  if (warnedVariant_) return;
  warnedVariant_ = true;
  eng::Log::Error("AI_Enemy_A on \"" + object().name() + "\": enemyskills has " + std::to_string(enemyskills.size()) +
                  " attacks but variant " + std::to_string(variant) + " was chosen; that attack is skipped");
}

const EnemySkillArgs* AI_Enemy_A::SkillFor(int index, const char* use) {
  if (index >= 0 && static_cast<std::size_t>(index) < enemyskills.size()) return &enemyskills[index];
  eng::Log::Error("AI_Enemy_A on \"" + object().name() + "\": enemyskills has no attack " + std::to_string(index) +
                  " for " + use + "; it is skipped");
  return nullptr;
}

void AI_Enemy_A::HurtFirstPlayer(const eng::Vector3& centre, const EnemySkillArgs& skill, bool spare) {
  testSpherePos = centre;
  testSphereDic = skill.dic;
  RoleBase* role = FirstPlayerIn(centre, skill.dic);
  if (!role) return;
  // Copies are named "<template>(Clone)": the spared role is known by its
  // template's name.
  if (spare && role->object().baseName() == kSparedRole) return;
  Strike(*role, skill);
}

void AI_Enemy_A::LongAttack(int index) {
  if (!effect2) {
    eng::Log::Error("AI_Enemy_A on \"" + object().name() + "\": effect2 is not bound; the volley is skipped");
    return;
  }
  if (const EnemySkillArgs* skill = SkillFor(index, "the volley's sound")) {
    if (!skill->readyAttackAudio.empty() && enemyBase) enemyBase->PlayReadyOrAttackSound(skill->readyAttackAudio, transform());
  }
  if (effect2R) effect2R->SetActive(true);
  // Fire leaves the enemy's hierarchy, stands at the enemy's pose and
  // opens every projectile with the row's power.
  effect2->Fire(*this, Info().Power);
}

void AI_Enemy_A::OpenBoomAudio(int index, eng::Transform& pos) {
  const EnemySkillArgs* skill = SkillFor(index, "a projectile's burst sound");
  if (skill && !skill->boomAudio.empty() && enemyBase) enemyBase->PlayReadyOrAttackSound(skill->boomAudio, pos);
}

void AI_Enemy_A::NetSendDeading() {
  if (FightingNetworking::Instance().isServer) KvEventCenter::Instance().SendEvent(ev::net_enemyA_Deading, enemyNetId());
}

void AI_Enemy_A::Deading() {
  NetSendDeading();
  StartDeath();
}

void AI_Enemy_A::NetDeading() { StartDeath(); }
