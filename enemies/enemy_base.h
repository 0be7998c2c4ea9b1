// The enemy actor, as far as the player's shots and the enemies' attacks
// need it today: the single entry for damage, the life and invincibility
// tests, and the aiming point on the body. The enemies subsystem's own
// EnemyBase replaces this file (configuration row, buffs, health bar, death
// road, network replay) without touching actors/ or effects/.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Transform;
}

class EnemyBase : public eng::Component {
 public:
  // Host-side damage: ignored on a networked client, once dead, while
  // invincible and for a damage below 1 (a hit never heals). A critical hit
  // takes twice `damage`. Hit points stop at 0.
  // `wallop`, `pos` (the knock-back source), the camera shake and
  // `AttackType` are for the full enemy.
  virtual void DoDamage(int damage, int wallop, eng::Transform* pos, float shakeTime, float shakeValue, bool isCrit,
                        int AttackType);
  virtual bool GetisInvincible() const { return isInvincible; }
  bool IsLife() const { return currectHp > 0; }

  eng::Ref<eng::Transform> hitPos;  // template: the aiming point on the body
  int currectHp = 0;                // template: hit points; 0 or less means dead
  bool isInvincible = false;
};
