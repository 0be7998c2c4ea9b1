// The controller's looks: the skills' wind-up and attack effects with their
// home poses, the glowing eyes, and the animator's entrance and death tests.
#include "enemies/ai_enemy_abs.h"
#include "engine/core/sequence.h"

void AI_EnemyAbs::ReayEffect(int) {}
void AI_EnemyAbs::CloseReayEffect(int) {}
void AI_EnemyAbs::CloseAttackEffect(int) {}
eng::Sequence AI_EnemyAbs::I_CloseReayEffect(int) { co_return; }
eng::Sequence AI_EnemyAbs::I_CloseAttackEffect(int) { co_return; }
void AI_EnemyAbs::OpenEyeEffect() {}
void AI_EnemyAbs::CloseEyeEffect() {}
bool AI_EnemyAbs::isShowAnimator() const { return false; }
bool AI_EnemyAbs::isDeadAniatmor() const { return false; }
