// The four states every enemy controller keeps on its stack: idle, move,
// attack and dead. They decide nothing; entering and leaving them only sets
// the animator's parameters, so the matching clip plays on every peer.
// Attack and dead take the animation variant as the change's argument:
// 0 sets the plain trigger ("Attack", "Dead"), i sets it with i appended
// ("Attack2", "Dead1").
#pragma once

#include "actors/abs_state.h"

class EnemyIdleState : public AbsState {
 public:
  EnemyIdleState() : AbsState(StateTypeEnum::EI) {}
};

class EnemyMoveState : public AbsState {
 public:
  EnemyMoveState() : AbsState(StateTypeEnum::EM) {}
  void OnEnter(int i) override;
  void OnExit() override;
};

class EnemyAttackState : public AbsState {
 public:
  EnemyAttackState() : AbsState(StateTypeEnum::EA) {}
  void OnEnter(int i) override;
};

class EnemyDeadState : public AbsState {
 public:
  EnemyDeadState() : AbsState(StateTypeEnum::ED) {}
  void OnEnter(int i) override;
};
