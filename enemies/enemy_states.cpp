/*
 * Turns state changes into animator parameters: movement is a flag held from entry to exit, attack
 * and death are triggers.
 */
#include "enemies/enemy_states.h"

#include <string>

#include "engine/animation/animator.h"

namespace {

// Variant 1 gives "Attack1", not the plain name. A controller lacking that trigger only logs a
// warning.
void SetVariantTrigger(eng::Animator* animator, const std::string& name, int variant) {
  if (animator) animator->SetTrigger(variant == 0 ? name : name + std::to_string(variant));
}

}  // namespace

void EnemyMoveState::OnEnter(int /*i*/) {
  if (absAnimator) absAnimator->SetBool("Move", true);
}

void EnemyMoveState::OnExit() {
  if (absAnimator) absAnimator->SetBool("Move", false);
}

void EnemyAttackState::OnEnter(int i) { SetVariantTrigger(absAnimator.get(), "Attack", i); }

void EnemyDeadState::OnEnter(int i) { SetVariantTrigger(absAnimator.get(), "Dead", i); }
