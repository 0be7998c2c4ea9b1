// The tutorial's harmless zombie: chases the player on the navigation mesh,
// growls now and then, swings at the player every 2.5 s without hurting
// anybody, reacts to hits and, after 30 points of damage, falls, sinks into
// the ground and is removed. It takes no part in kill counts, drops,
// rewards or network messages.
#pragma once

#include <string>

#include "enemies/enemy_base.h"
#include "engine/base/ref.h"

namespace eng {
class Animator;
class AudioSource;
class CharacterController;
class NavMeshAgent;
class Object;
}  // namespace eng

class TeachEnemy : public EnemyBase {
 public:
  static constexpr int kHp = 30;
  static constexpr float kAttackSeconds = 2.5f;
  static constexpr float kReach = 2;
  static constexpr float kGrowlRange = 15;

  // Called by the tutorial environment before it deactivates the zombie.
  void Init();
  // Only `damage` counts; a dead zombie ignores hits.
  void DoDamage(int damage, int wallop, eng::Transform* pos, float shakeTime, float shakeValue, bool isCrit,
                int AttackType) override;
  void Attack(int) {}

  void FixedUpdate() override;

  int hp = 0;
  eng::Ref<eng::NavMeshAgent> nav;
  eng::Ref<eng::Object> target;
  eng::Ref<eng::CharacterController> chara;
  float dic = 0;
  eng::Ref<eng::Animator> ani;
  bool isDead = false;
  float time = 0;
  eng::Ref<eng::AudioSource> vixSound, hurtSound, attackSound;
  std::string vixSoundName, hurtSoundName, attackSoundName;  // template
  int soundDi = 100;

 private:
  eng::Ref<eng::AudioSource> MakeSound(const std::string& name);
  void FindTarget();
  eng::Sequence Die();
  bool InHurt() const;

  bool inited_ = false;
};
