// A lightning ball: it seeks an enemy in front of the player, flies to it,
// strikes it and jumps on to other enemies nearby, as many strikes as the
// shot's penetration count. With nobody in front at the shot it flies
// straight on for 1.5 s and goes back. Its hits come from the pool
// "FlashBallHitEffect"; its boom is "SFX_Weapon_FlashBall_Boom_pfb".
#pragma once

#include <any>
#include <vector>

#include "effects/effect_base.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class AudioSource;
}

class LightningChain : public EffectBase {
 public:
  // Makes the boom's sound source, a free scene object.
  void Awake() override;
  // The boom's object is free: it goes with the ball.
  void OnDestroy() override;
  // The base spawn, then the first search; a template without its ball is
  // logged and goes back at once.
  void OnSpawn(const std::any& args) override;
  // Hides the ball and puts it back at its rest pose.
  void OnUnSpawn() override;
  void FixedUpdate() override;

  // Moves `go` toward `target` by speed x the physics step.
  void Move(eng::Object& go, const eng::Vector3& target, float speed);
  // A random index of `list` whose enemy is not `target`, drawn among the
  // distinct living enemies of the list; -1 when there is none.
  int RandomNotSelf(const EnemyBase* target, const std::vector<eng::Ref<EnemyBase>>& list) const;
  // The object of the listed enemy nearest to `tr` (nothing calls it).
  eng::Object* ChangeNear(const std::vector<eng::Ref<EnemyBase>>& list, const eng::Transform& tr) const;

  // Template settings.
  eng::Ref<eng::Object> effect;  // the ball, a child of the effect
  eng::Vector3 startPos{0, 0, 0};  // the ball's local rest position
  float speed = 10;              // metres per second

  eng::Ref<EnemyBase> targetGo;  // the enemy the ball flies to
  int number = 0;                // strikes left
  std::vector<eng::Ref<EnemyBase>> enemys;  // the last search result
  bool isFindEnemy = false;      // a first target was found at the shot
  float dic = 0;                 // ball to the target's hit point
  int a = 0;                     // index in `enemys` of the last target drawn
  float time = 0;                // seconds flown without a target
  eng::Ref<eng::AudioSource> sound;

 private:
  void Seek();
  void Strike(EnemyBase& target);
  // The next target after an arrival; false when the ball is done.
  bool Retarget(const EnemyBase* current);
  // Where the ball aims: the target's hit point while it is there, else the
  // last one seen (a recycled target's ball still flies to where it was).
  eng::Vector3 AimPoint();

  eng::Vector3 lastAim_{0, 0, 0};
};
