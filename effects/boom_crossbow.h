// The explosive crossbow bolt. It flies straight for at most flyTime; the
// first enemy, oil barrel or wall it meets stops it and it sticks there, the
// stuck bolt riding on an enemy's aiming point. Its fuse then runs for
// reclyBoomTime, or until the enemy it sticks in dies (or is gone), and it
// blows up once: a camera shake and area damage around the explosion, which
// stands at the enemy when it stuck in one. A bolt whose flight ends without
// a hit never blows up.
//
// The stuck bolt follows the enemy's aiming point each frame instead of
// becoming its child, so an enemy that is destroyed never takes the bolt's
// parts along with it.
#pragma once

#include "effects/effect_base.h"
#include "engine/audio/audio_source.h"
#include "engine/base/ref.h"
#include "engine/physics/box_collider.h"

class EnemyBase;

class BoomCrossbow : public EffectBase {
 public:
  // Checks the template's parts and makes the blast sound under the bolt.
  void Awake() override;
  void OnSpawn(const std::any& args) override;
  void OnUnSpawn() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnTriggerEnter(eng::Collider& other) override;

  void Boom();

  eng::Ref<eng::Object> effectA;   // template: the flying bolt
  eng::Ref<eng::Object> effectB;   // template: the explosion
  eng::Ref<eng::Object> effectA2;  // template: the bolt stuck in its target
  float dic = 0;                   // template: blast radius in metres
  float speed = 0;                 // template: metres a second
  float flyTime = 0;               // template: longest flight in seconds
  float reclyBoomTime = 0;         // template: the fuse, seconds from sticking to the blast
  eng::Ref<eng::BoxCollider> bCollider;  // template: the flying bolt's trigger
  float time1 = 0;                 // seconds flown
  float time2 = 0;                 // seconds since sticking
  bool isFly = false;
  bool isBoom = false;             // stuck and armed
  float boomShakeTime = 0;         // template
  float boomShakeValue = 0;        // template
  eng::Ref<EnemyBase> eb;          // the enemy it sticks in
  eng::Ref<eng::AudioSource> w_Audio;

 private:
  // Puts the stuck bolt on the enemy's aiming point and notes where the
  // enemy stands, while the enemy is there.
  void Follow();
  // The enemy it stuck in is dead, or gone altogether.
  bool EnemyDown() const;
  void StickInEnemy(EnemyBase& enemy);

  bool usable_ = false;
  bool inEnemy_ = false;          // it stuck in an enemy, which may be gone since
  eng::Vector3 enemyAt_{0, 0, 0};  // where that enemy stood last
};
