// The codes of behaviour trees (node kinds, what a leaf asks its owner to do,
// what a precondition asks it) and the two interfaces between a tree and the
// actor that owns it. The codes are those of the trees' configuration
// records (BehaviourTreeNodeCfg).
#pragma once

#include <any>
#include <functional>

struct BehaviourTreeItemCfg;

enum class NodeState : int { Executing = 0, Faild = 1, Success = 2 };

enum class NodeType : int { Root = 0, PriorSel = 1, SquSel = 2, Squence = 3, Leaf = 4 };

enum class ActionType : int {
  None = 0,
  Dead = 1,
  TowardTarget = 2,
  Attack = 3,
  FoundAtkPos = 4,
  Patrol = 5,
  Idle = 6,
  LockTarget = 7,
  Revive = 8,
  Move = 9,
  MoveToAtkRange = 10,
};
inline constexpr int kLastActionType = 10;

enum class ConditionType : int {
  None = 0,
  HpIsZero = 1,
  NoBlockTowardTarget = 2,
  AtkDeltaFull = 3,
  PatrolDeltaFull = 4,
  NoTarget = 5,
  Hastarget = 6,
  HasBlockTowardTarget = 7,
  HasEnemyInAtkRange = 8,
  TargetInAtkRange = 9,
  TargetNotInAtkRange = 10,
};
inline constexpr int kLastConditionType = 10;

// The actor a tree decides for. The tree never runs an action itself: it
// asks the owner, and the action reports its end through `callback`, once,
// later or at once inside HandleAction.
class IBehavorTreeOwner {
 public:
  virtual ~IBehavorTreeOwner() = default;
  virtual bool CheckPrecondition(ConditionType preconditionType) = 0;
  virtual void HandleAction(ActionType actionType, std::function<void(bool)> callback, const std::any& param) = 0;
};

// A runnable tree.
class IBehaviorTreeProc {
 public:
  virtual ~IBehaviorTreeProc() = default;
  // False, logged, when the configuration cannot make a tree.
  virtual bool Create(const BehaviourTreeItemCfg& cfg, IBehavorTreeOwner& owner) = 0;
  virtual void Start() = 0;
  virtual void Process(float tick) = 0;
  virtual void Pause() = 0;
  virtual void End() = 0;
};
