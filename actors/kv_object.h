// The base of the actor layer's characters: an engine component with the
// character's stats and life state, answering a behaviour tree as its owner.
// The base answers every condition with yes and runs no action; characters
// override what they do.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "actors/abs_controller.h"
#include "actors/actor_types.h"
#include "actors/behavior_tree_types.h"
#include "engine/core/math.h"
#include "engine/base/ref.h"

namespace eng {
class Animator;
class Object;
class Transform;
}  // namespace eng

class KvObject : public AbsController, public IBehavorTreeOwner {
 public:
  virtual int Hp() const { return hp_; }
  virtual void SetHp(int value) { hp_ = value; }
  virtual int MaxHp() const { return maxHp_; }
  virtual void SetMaxHp(int value) { maxHp_ = value; }
  virtual float MoveSpeed() const { return moveSpeed_; }
  virtual void SetMoveSpeed(float value) { moveSpeed_ = value; }
  virtual float ColliderRadius() const { return colliderRadius_; }
  virtual void SetColliderRadius(float value) { colliderRadius_ = value; }
  virtual int HitRate() const { return hitRate_; }
  virtual void SetHitRate(int value) { hitRate_ = value; }
  virtual int DodgeRate() const { return dodgeRate_; }
  virtual void SetDodgeRate(int value) { dodgeRate_ = value; }
  virtual int CritRate() const { return critRate_; }
  virtual void SetCritRate(int value) { critRate_ = value; }

  bool IsAlive() const { return Hp() > 0; }
  eng::Vector3 GetPosition() const;

  // Vision 10, the view fields, state Create. `data` is for subclasses.
  virtual void Create(const std::any& data);
  // Places the actor; the state stays Create.
  virtual void EnterScene(int guid, eng::Vector3 pos, eng::Vector3 rot);
  virtual void StartDisplay() { CurState = ObjectLifeCycle::Running; }
  // The per-physics-step tick; runs in every state.
  virtual void Process(float) {}
  // The two ways a hit would reach an actor; nothing deals damage yet.
  virtual void DoDamage(int atkGuid, int damage, const std::string& enemyName, int hitEffectType, int AttackType,
                        int type);
  virtual void DoDamage(int atkGuid, int damage, int wallop, eng::Transform* pos, float shakeTime, float shakeValue,
                        bool isCrit);
  virtual void OnDead() { CurState = ObjectLifeCycle::Dead; }
  virtual void Kill() { CurState = ObjectLifeCycle::Dead; }
  virtual void StopDisplay() { CurState = ObjectLifeCycle::Holdon; }
  // Only the state: the position and rotation are not applied.
  virtual void Revive(eng::Vector3 pos, eng::Vector3 rot);
  virtual void Recycle() { CurState = ObjectLifeCycle::InPool; }

  bool CheckPrecondition(ConditionType) override { return true; }
  // The base runs nothing and never calls back.
  void HandleAction(ActionType, std::function<void(bool)>, const std::any&) override {}

  int Attack = 0;
  int Defense = 0;  // nothing reads it
  bool IsInvincible = false;
  float Vision = 0;
  std::unique_ptr<IBehaviorTreeProc> behaviorTreeProc;  // left empty
  ObjectLifeCycle CurState = ObjectLifeCycle::None;
  eng::Ref<eng::Transform> ViewTransform;
  eng::Ref<eng::Object> ViewGameObj;
  int Guid = 0;
  eng::Ref<eng::Animator> MyAnim;

 protected:
  // A trigger on the animator, when there is one.
  void Trigger(const char* name) const;

 private:
  int hp_ = 0;
  int maxHp_ = 0;
  float moveSpeed_ = 0;
  float colliderRadius_ = 0;
  int hitRate_ = 0;
  int dodgeRate_ = 0;
  int critRate_ = 0;
};
