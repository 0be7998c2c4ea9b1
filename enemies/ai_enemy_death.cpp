// Death and removal: the death pose, the body's sinking and its return to
// the pool (or its end once its kind has run past its last day).
#include "app/data/data_center.h"
#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_base.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/character_controller.h"
#include "engine/tween/transform_tweens.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"

void AI_EnemyAbs::Dead() {
  isDead = true;
  if (myAnim) myAnim->SetBool("IsDead", true);
  if (minMap) minMap->SetActive(false);
  if (enemyNav) enemyNav->SetEnabled(false);
  if (myCharCtrl) myCharCtrl->SetEnabled(false);
  isAttackMove = false;
  ChangeState(StateTypeEnum::ED, Variant(Info().DeadTypeNumber));
}

void AI_EnemyAbs::Deading() {
  if (deadEffect) deadEffect->SetActive(true);
  const GameArgs& game = DataCenter::Instance().m_GameArgs;
  StartSequence(DeadIe(game.Mode == GameMode::Film || game.GameDay < Info().EndDay));
}

eng::Sequence AI_EnemyAbs::DeadIe(bool asd) {
  if (enemyBase) enemyBase->SubNumber();
  co_await eng::Seconds(kBodyLies);
  // The body sinks through the floor for the whole second wait.
  eng::tween::MoveY(transform(), -1.5f, kBodySinks);
  co_await eng::Seconds(kBodySinks);
  RemoveBody(asd);
}

void AI_EnemyAbs::RemoveBody(bool toPool) {
  const std::string name = Info().Name;
  if (toPool) {
    PoolBase::Instance().SubUnSpawn(name, eng::Ref<eng::Object>(&object()));
  } else {
    PoolBase::Instance().DestoryPool(name);
    eng::Destroy(object());
  }
}

int AI_EnemyAbs::Variant(int count) {
  // A row with no variants (or a bad count) plays the plain animation.
  return count > 0 ? KvRandomUtil::Instance().Range(0, count) : 0;
}
