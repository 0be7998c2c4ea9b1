// The self-seeking rocket. It leaves the launcher's muzzle (the child "A" of
// the firing role's current weapon) and flies in 0.5 s along a five-point
// arc onto an enemy 8 to 25 m in front of the role, or, with none there, onto
// a point 15 to 22 m ahead; it lands at height 0.3 and blows up with a
// camera shake and area damage 3.5 m around the explosion.
#pragma once

#include <array>

#include "effects/effect_base.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

class EnemyBase;
class RoleBase;

class AutoRPG : public EffectBase {
 public:
  // Checks the template's parts.
  void Awake() override;
  void OnSpawn(const std::any& args) override;
  void OnUnSpawn() override;
  void OnDisable() override;

  void Boom();
  // One living enemy, chosen at random, of those within 25 m and 90 degrees
  // of the role's forward and more than 8 m from it; null when there is none.
  EnemyBase* FindEnemyToFar();
  // The arc from `startVec` to `endVec`: the two ends and three raised
  // points between them, drawn at random.
  std::array<eng::Vector3, 5> GetPoint(eng::Vector3 startVec, eng::Vector3 endVec);

  eng::Ref<EnemyBase> targetEnemy;
  eng::Ref<eng::Object> effectA;  // template: the flying rocket
  eng::Ref<eng::Object> effectB;  // template: the explosion
  float boomShakeTime = 0;        // template
  float boomShakeValue = 0;       // template
  eng::Ref<eng::Object> weapon;   // the muzzle of this spawn's launcher

 private:
  // The role that fired this spawn: the role on its player transform, or
  // the player's when the shot names none.
  RoleBase* Shooter() const;
  // The child "A" of the shooter's current weapon, or none (logged once).
  eng::Object* Muzzle(RoleBase* role);
  eng::Vector3 EndPoint();

  eng::Tween flight_;
  bool usable_ = false;
  bool reportedNoMuzzle_ = false;
};
