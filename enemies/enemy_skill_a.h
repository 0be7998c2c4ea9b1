// An enemy's launcher: a child of the enemy's template holding its straight
// projectiles as its own children. At the shooting moment of an attack the
// controller fires it: the launcher leaves the enemy's hierarchy, stands at
// the enemy's position and rotation and opens every projectile with the
// enemy's attack power. The projectiles then fly on their own.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Transform;
}
class AI_EnemyAbs;
class EnemyEffect;

class EnemySkillA : public eng::Component {
 public:
  // Detaches the launcher (keeping its world pose), places it at `aie`'s
  // position and rotation, activates it and opens it with `power`.
  void Fire(AI_EnemyAbs& aie, int power);
  // Starts every projectile from the launcher with damage `hit`. The first
  // controller to open the launcher stays its owner.
  void Open(int hit, AI_EnemyAbs* aie);
  // A projectile burst at `pos`: the owner plays this attack's burst sound.
  void OpenBoomAudio(eng::Transform& pos);

  // Set on the template.
  std::vector<eng::Ref<EnemyEffect>> effects;  // the projectiles, children of the launcher
  int attackType = 0;                          // passed to RoleBase::DoDamage
  std::string enemyName;                       // the attacker passed to RoleBase::DoDamage
  float reclyTime = 0;                         // projectile lifetime, seconds
  float speed = 0;                             // projectile speed, units per second
  int hitEffectIndex = 0;                      // hit-effect kind passed to RoleBase::DoDamage

  eng::Ref<AI_EnemyAbs> enemy;  // the owning controller, taken at the first opening
  int index = 0;                // template: the attack's index in the owner's enemyskills

 private:
  bool reportedEmpty_ = false;
};
