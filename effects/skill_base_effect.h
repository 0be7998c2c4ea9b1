// The common base of the pooled skill effects that a skill caster opens with
// its launch record: it finds the effect's trigger and its four looks
// (children 0 to 3: in flight, after hitting a character, a wall, the
// floor) unless its template names them, plays the start, hit and disappear sounds, shows one hit look for
// its configured time and returns the effect to the skill-effect pool.
//
// Skill hits deal no damage: the effects find whom they reach (the camp and
// health rule below) and show it; no damage rule exists for this layer, so
// nothing is taken from anyone's health.
//
// A character is hit when it lives, is not the caster, and is of another
// camp unless the attack type is All. A hit whose attacker guid names no
// character is ignored: with no attacker there is no camp to test.
// Touches are heard only while the effect is open, so a touch during a hit
// look or a bomb's remains cannot return the effect twice.
#pragma once

#include <memory>
#include <string>

#include "effects/skill_params.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace eng {
class Collider;
class Object;
}  // namespace eng
class EffectCfg;
class KvCharacter;

class ISkillEft {
 public:
  virtual ~ISkillEft() = default;
  virtual void Open(std::shared_ptr<EftParams> theParams) = 0;
};

class SkillBaseEffect : public eng::Component, public ISkillEft {
 public:
  void Awake() override;
  void FixedUpdate() override;
  // The common trigger entry: a character hit, a wall or the floor shows its
  // look for its time; anything else is ignored.
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Ref<eng::Collider> sphere;
  std::shared_ptr<EftParams> myParams;
  eng::Ref<eng::Object> flyEft;
  eng::Ref<eng::Object> hitTargetEft;
  eng::Ref<eng::Object> hitWallEft;
  eng::Ref<eng::Object> hitFloorEft;
  EffectCfg* myCfg = nullptr;
  float flyDeltaTime = 0;
  bool isOpend = false;

 protected:
  enum class Touch { Nothing, Character, Wall, Floor };

  // One physics step of the open effect.
  virtual void Step(float) {}

  void openBase(std::shared_ptr<EftParams> params);
  // Back to the pool at once, without a hit look.
  void close();
  void playOnHitAudio();
  void playOnDisapAudio();
  // Shows `hitEftGo` for `recycleTime` seconds, then returns to the pool.
  eng::Sequence IRecycle(eng::Ref<eng::Object> hitEftGo, float recycleTime);
  void StartRecycle(const eng::Ref<eng::Object>& hitEftGo, float recycleTime);
  // A wall or the floor: the hit sound and that look for its time; anything
  // else does nothing.
  void ShowSurfaceHit(Touch touch);

  // What `other` is to this effect; `character` is set for a character hit.
  Touch Classify(eng::Collider& other, KvCharacter** character = nullptr) const;
  // Whether the launch record's camp rule lets this effect hit `c`.
  bool CanHit(const KvCharacter& c) const;
  static bool IsWall(const eng::Collider& other);
  // The configured times; 0 without a configuration.
  float RecycleTime() const;
  float RecycleTime2() const;
  float RecycleTime3() const;
  float RecycleTime4() const;
  // The duration of the running physics step.
  static float StepTime();

 private:
  void ReturnToPool();
  void SetTrigger(bool on);

  // The pool key taken at open: the shared record may name another effect
  // by the time this one ends.
  std::string poolId_;
};
