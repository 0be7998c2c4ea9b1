/*
 * Stateless steering for enemies that fight at a distance; what it reads and changes lives in the
 * controller passed in. SetUp prepares the agent and animator, DecisionStep then chooses between
 * chasing, attacking and standing, and Burst deals the damage through the controller's Strike.
 */
#include "enemies/enemy_ranged.h"

#include "actors/role_base.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace enemy_ranged {
namespace {

constexpr int kGrowlEveryFrames = 150;
constexpr float kGrowlWithin = 16;

}  // namespace

void SetUp(AI_EnemyAbs& ai, const MonsterArgs& info) {
  if (ai.enemyNav) {
    ai.enemyNav->stoppingDistance = info.AttackRange;
    // A row with MoveSpeed 25 gives an agent speed of 2.5.
    ai.enemyNav->speed = info.MoveSpeed * 0.1f;
    ai.enemyNav->angularSpeed = info.AngleSpeed;
  }
  if (ai.myAnim && ai.myAnim->isActiveAndEnabled()) ai.myAnim->SetEnabled(false);
}

void DecisionStep(AI_EnemyAbs& ai, const eng::Ref<eng::Object>& readyEffect) {
  if (!ai.RunDecisionStep()) return;
  if (!ai.InAttackRange()) {
    // Three cases out of range: a repelled or lunging enemy is halted, one in its attack clip is
    // left as it is, and otherwise it chases.
    if (ai.isRepel || ai.isAttackMove) {
      ai.MoveStop();
      return;
    }
    if (ai.isAttackAniatmor()) return;
    ai.MoveToTarget(ai.roleTarget->transform().position());
    // The growl needs a step that runs on a multiple of 150: frame 300 qualifies, 301 does not.
    if (ai.dic < kGrowlWithin && eng::Time::frameCount() % kGrowlEveryFrames == 0) ai.PlayVoxSound();
    return;
  }
  if (ai.AttackAngle() && ai.Attacktime > ai.enemyInfo.AttackRate) {
    if (readyEffect) readyEffect->SetActive(true);
    // While the cool-down still runs, a facing enemy falls to this branch and stands still.
    ai.StartAttack();
  } else if (ai.isAttackAniatmor() || ai.AttackAngle()) {
    ai.MoveStop();
  }
  // A lunge the attack clip left on ends with the attack.
  if (!ai.isAttackAniatmor() && ai.isAttackMove) ai.isAttackMove = false;
}

void Burst(AI_EnemyAbs& ai, const EnemySkillArgs& skill, const eng::Transform& pos) {
  // The sound does not depend on a hit; it plays even when no player is in the radius.
  if (!skill.boomAudio.empty() && ai.enemyBase) ai.enemyBase->PlayReadyOrAttackSound(skill.boomAudio, pos);
  if (RoleBase* role = ai.FirstPlayerIn(pos.position(), skill.dic)) ai.Strike(*role, skill);
}

void DestroyIfDetached(const eng::Transform& enemy, const eng::Ref<eng::Object>& look) {
  if (look && !look->transform().IsChildOf(enemy)) eng::Destroy(*look);
}

}  // namespace enemy_ranged
