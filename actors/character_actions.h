// The actions a character's behaviour tree asks for. Each ticks only while
// it runs (idle excepted) and ends itself by the rule in its comment.
#pragma once

#include "actors/base_action.h"
#include "engine/core/math.h"

// Stands for the seconds given to Start, then succeeds. It ticks even after
// it has ended; that only reaches an empty callback.
class IdleAction : public BaseAction {
 public:
  using BaseAction::BaseAction;
  void Start(std::function<void(bool)> callback, const std::any& param) override;
  void Update(float tick) override;
  float exitTime = 0;
};

// Locks a target at once and on up to ten more ticks; ends the tick after a
// success, or failed after the tenth retry.
class LockTargetAction : public BaseAction {
 public:
  using BaseAction::BaseAction;
  void Start(std::function<void(bool)> callback, const std::any& param) override;
  void Update(float tick) override;
  int tryLockTimes = 0;
};

// Turns 10 degrees a tick towards the target; succeeds within 15 degrees.
class TowardTargetAction : public BaseAction {
 public:
  using BaseAction::BaseAction;
  void Update(float tick) override;
};

// An action that walks and checks its progress every `checkDelay` seconds;
// it stops walking when it ends.
class CheckedMoveAction : public BaseAction {
 public:
  CheckedMoveAction(ActionType type, KvCharacter* owner, float delay)
      : BaseAction(type, owner), checkDelay(delay) {}
  void End() override;

  float checkDelay;
  eng::Vector3 lastPos{0, 0, 0};
  float checkTime = 0;

 protected:
  // Walks to `destination` and starts the check clock.
  void Walk(const eng::Vector3& destination);
  // Counts `tick` down; true when a check is due, which restarts the clock.
  bool CheckDue(float tick);
  // Whether the owner moved no more than about 0.71 units since the last
  // check; remembers where it is now.
  bool StuckSinceLastCheck();
};

// Walks to the middle of the attack range; checks every 0.5 s: in range
// succeeds, barely moved fails.
class MoveToAtkRangeAction : public CheckedMoveAction {
 public:
  MoveToAtkRangeAction(ActionType type, KvCharacter* owner) : CheckedMoveAction(type, owner, 0.5f) {}
  void Start(std::function<void(bool)> callback, const std::any& param) override;
  void Update(float tick) override;
};

// Walks towards the position given (the target's) until the line to the
// target is free; checks every 1.5 s: barely moved fails.
class FoundAtkPosAction : public CheckedMoveAction {
 public:
  FoundAtkPosAction(ActionType type, KvCharacter* owner) : CheckedMoveAction(type, owner, 1.5f) {}
  void Start(std::function<void(bool)> callback, const std::any& param) override;
  void Update(float tick) override;
};

// Walks to the position given; checks every 1.5 s: arrived or an enemy in
// sight succeeds, barely moved fails.
class PatrolAction : public CheckedMoveAction {
 public:
  PatrolAction(ActionType type, KvCharacter* owner) : CheckedMoveAction(type, owner, 1.5f) {}
  void Start(std::function<void(bool)> callback, const std::any& param) override;
  void Update(float tick) override;
  eng::Vector3 moveDstPos{0, 0, 0};
};

// Casts one of the owner's skills; ends when the cast is over. An owner
// without skills never ends it.
class AttackAction : public BaseAction {
 public:
  using BaseAction::BaseAction;
  void Start(std::function<void(bool)> callback, const std::any& param) override;
  void onSkillOver(bool suc);
};

// The owner dies; the action never ends.
class DeadAction : public BaseAction {
 public:
  using BaseAction::BaseAction;
  void Start(std::function<void(bool)> callback, const std::any& param) override;
};

// Plays "Revive" and checks once, after 0.5 s, that the animator has left it.
class ReviveAction : public BaseAction {
 public:
  using BaseAction::BaseAction;
  void Start(std::function<void(bool)> callback, const std::any& param) override;
  void Update(float tick) override;
  float checkDelta = 0;
  int checkTimes = 0;
};
