/*
 * Launches a volley: Fire detaches and places the launcher, then Open restarts its projectiles and
 * hands each one the launcher, whose OpenBoomAudio routes a burst's sound to the owner.
 */
#include "enemies/enemy_skill_a.h"

#include "enemies/ai_enemy_abs.h"
#include "enemies/enemy_effect.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

void EnemySkillA::Fire(AI_EnemyAbs& aie, int power) {
  // Left as a child, the launcher would drag its projectiles along with the enemy.
  transform().SetParent(nullptr, true);
  transform().SetPositionAndRotation(aie.transform().position(), aie.transform().rotation());
  object().SetActive(true);
  Open(power, &aie);
}

void EnemySkillA::Open(int hit, AI_EnemyAbs* aie) {
  // Once the owner is destroyed its handle reads empty, and the next opener takes over.
  if (!enemy) enemy = aie;
  if (effects.empty() && !reportedEmpty_) {
    reportedEmpty_ = true;
    eng::Log::Error("EnemySkillA on \"" + object().name() + "\": no projectiles to open");
  }
  for (const eng::Ref<EnemyEffect>& effect : effects) {
    if (!effect) continue;  // a projectile destroyed with its look
    effect->transform().SetLocalPosition(eng::vec3::zero);
    effect->object().SetActive(true);
    effect->Open(hit, attackType, enemyName, reclyTime, speed, hitEffectIndex, this);
  }
}

void EnemySkillA::OpenBoomAudio(eng::Transform& pos) {
  if (enemy) enemy->OpenBoomAudio(index, pos);
}
