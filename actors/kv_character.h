// A character of the actor layer: its navigation agent and controller, its
// side and attack target, the tests a behaviour tree asks about that target,
// its action table and its floating health bar.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/base_action.h"
#include "actors/kv_object.h"
#include "app/data/game_enums.h"

namespace eng {
class CharacterController;
class NavMeshAgent;
}  // namespace eng
class HpBar;
class SkillView;

class KvCharacter : public KvObject {
 public:
  // The base's work, ranges 0 to 10, a fresh action table holding the idle
  // action (current, not started), and the object's controller, animator
  // and navigation agent.
  void Create(const std::any& data) override;
  // Trigger "Dead", state Dead.
  void OnDead() override;

  virtual void SetAtkTarget(KvCharacter* target) { atkTarget_ = target; }
  virtual KvCharacter* AtkTarget() const { return atkTarget_.get(); }
  virtual eng::Vector3 HpOffset() const { return hpOffset_; }
  virtual void SetHpOffset(const eng::Vector3& offset) { hpOffset_ = offset; }
  virtual void SetMinAtkRange(float range) { minAtkRange_ = range; }
  virtual float MinAtkRange() const { return minAtkRange_; }
  virtual void SetMaxAtkRange(float range) { maxAtkRange_ = range; }
  virtual float MaxAtkRange() const { return maxAtkRange_; }
  virtual eng::Vector3 GetFirePoint() const { return GetPosition(); }

  // Target tests: each needs a living target. In range is inclusive at both
  // bounds; near and far are strict.
  bool hasAtkTarget() const;
  // False without a target (logged): there is no line to test.
  bool HasBlockBetweenAtkTarget() const;
  bool TargetInAtkRange() const;
  bool TargetIsNear() const;
  bool TargetIsFar() const;

  // Walks to `pos` at MoveSpeed, stopping on it (stopDis is not used).
  void DoMoveTo(const eng::Vector3& pos, float stopDis);
  void DoStopMove();
  // A point 15 to 24 units away, in a random direction turned about a
  // registered character (the origin when there is none).
  eng::Vector3 getPratolPos() const;
  bool HasEnemyInVision() const;
  // Overwrites the target with the nearest enemy within Vision, or none.
  bool LockATarget();
  // A new action of the class for `type`, owned by this character.
  std::shared_ptr<BaseAction> createAction(ActionType type);

  void initHpHar(HpBarType kind);
  void updateHpBar(int beforeHp, int afterHp);

  eng::Ref<eng::NavMeshAgent> MyNavMeshAgent;
  eng::Ref<eng::CharacterController> MyCharCtrl;
  CampType Camp = CampType::None;
  eng::Ref<SkillView> MySkillAction;
  eng::Ref<eng::Object> skillActionGo;
  std::map<ActionType, std::shared_ptr<BaseAction>> actionDic;
  std::shared_ptr<BaseAction> curAction;
  std::shared_ptr<BaseAction> prevAction;
  eng::Ref<HpBar> myHpBar;

 protected:
  // The Move action: a player's walk by input; other characters get a plain
  // action (logged) that never ends.
  virtual std::shared_ptr<BaseAction> CreateMoveAction();
  // The tick of the current action, kept alive while it runs: its callback
  // may make another action current.
  void UpdateCurrentAction(float tick);
  // Renames the object "<name>_<id>" and gives it a skill view under the
  // fight's SkillViewRoot, initialised with `skills`.
  void MakeSkillView(std::vector<std::string> skills);

 private:
  float TargetDistance() const;

  eng::Ref<KvCharacter> atkTarget_;
  eng::Vector3 hpOffset_{0, 0, 0};
  float minAtkRange_ = 0;
  float maxAtkRange_ = 0;
};
