// The state machine that player roles and enemies share: the states an owner
// registers, one per type, and a two-slot stack. Slot 0 holds the owner's
// base (idle) state for its whole life; slot 1 holds the current state from
// the first change on. In a network game every change is mirrored to the
// other peers through the event hub, and only the peer that decides for the
// owner applies its own changes: the host for enemies, the owning device for
// a player's role.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "actors/abs_state.h"
#include "actors/state_type_enum.h"
#include "engine/core/component.h"
#include "engine/core/network_id.h"

namespace eng {
class Animator;
}

class AbsController : public eng::Component {
 public:
  // The owner's set-up (again on a new fight; a pooled enemy keeps its
  // states instead): forgets the states and the stack, registers `states`
  // in order (a type given twice keeps the first), calls OnInit on each in
  // that order, then puts the state of `baseType` into slot 0 without
  // entering it. False, logged, with everything as it was, when no state
  // has `baseType` or a state's call is running.
  bool SetUpStates(std::vector<std::unique_ptr<AbsState>> states, StateTypeEnum baseType, eng::Animator* animator);

  // Adds the state under its type unless that type is registered already.
  void RegisterState(StateTypeEnum _type, std::unique_ptr<AbsState> _stateObj);
  // A state on the stack stays (logged): the stack would point at nothing.
  void RemoveState(StateTypeEnum _type);

  // OnUpdate of the current state.
  void OnUpdateState();
  // Mirrors the change, then applies it here if this peer decides for the owner.
  void ChangeState(StateTypeEnum _stateType, int i);
  // Raises the mirror event of a new (type, i) pair in a network game.
  void NetSentChangeState(StateTypeEnum _stateType, int i);
  // Whether this peer decides for the owner.
  bool Net_OKChangeState() const;
  // A change received from the network: applied without sending or asking.
  void NetChangeState(StateTypeEnum _stateType, int i);
  // Takes slot 1 off; nothing when only the base state is there.
  void PopState();
  // The type of the current state (Ne before set-up).
  StateTypeEnum GetCurrectType() const;

  bool HasStates() const { return !mStateList.empty(); }
  const AbsState* FindState(StateTypeEnum type) const;
  const std::vector<AbsState*>& stack() const { return mStateList; }

  NetObjectType netObjectType = NetObjectType::None;
  StateTypeEnum repeatSTE = StateTypeEnum::Ne;
  int repeatI = 0;

  // The ids the mirror events carry. They live in the owners' own classes
  // (the role's network id, the EnemyBase's net id on the enemy's object),
  // which answer here; a plain controller carries 0.
  virtual eng::NetworkInstanceId roleNetworkId() const { return {}; }
  virtual int enemyNetId() const { return 0; }

 private:
  AbsState* Find(StateTypeEnum type) const;
  // Steps 3 and 4 of a change: the old state exits, the new one enters.
  void Switch(AbsState& next, int i);

  // In registration order, which is the order OnInit runs in.
  std::vector<std::pair<StateTypeEnum, std::unique_ptr<AbsState>>> mStateDic;
  std::vector<AbsState*> mStateList;
  // Set while a state's calls run: a set-up then would free the caller.
  int callingStates_ = 0;
};
