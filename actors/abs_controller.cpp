/*
 * Holds an owner's states and moves it from one to the next. ChangeState looks the type up, raises
 * the mirror event, asks whether this peer decides and only then lets Switch exit the old state
 * and enter the new one; NetChangeState joins at Switch. mStateDic owns the states and mStateList
 * only borrows pointers to them, so no state may be destroyed while it is on the stack. A
 * successful SetUpStates has to come first: with an empty stack, updates do nothing and changes
 * are refused.
 */
#include "actors/abs_controller.h"

#include <algorithm>
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

std::string TypeText(StateTypeEnum type) { return std::to_string(static_cast<int>(type)); }

// Counts a controller as busy with its states while one of their calls runs.
class StateCall {
 public:
  // A count and not a flag, because calls nest: when an OnUpdate asks for a change, the depth goes
  // from 1 to 2 and back to 1, so a set-up is still refused for the rest of that OnUpdate.
  explicit StateCall(int& depth) : depth_(depth) { ++depth_; }
  ~StateCall() { --depth_; }
  // A copy would take the depth down twice for one step up.
  StateCall(const StateCall&) = delete;
  StateCall& operator=(const StateCall&) = delete;

 private:
  int& depth_;
};

}  // namespace

bool AbsController::SetUpStates(std::vector<std::unique_ptr<AbsState>> states, StateTypeEnum baseType,
                                eng::Animator* animator) {
  if (callingStates_ > 0) {
    eng::Log::Error("AbsController on \"" + object().name() +
                    "\": a set-up from inside a state's call is refused; it would free the state that runs");
    return false;
  }
  const bool hasBase = std::any_of(states.begin(), states.end(),
                                   [&](const auto& state) { return state && state->mCurrenTypeEnum == baseType; });
  if (!hasBase) {
    eng::Log::Error("AbsController on \"" + object().name() + "\": none of the states has the base type " +
                    TypeText(baseType) + "; the set-up is refused and the states stay as they were");
    return false;
  }
  // Nothing is cleared before this point, so both refusals above leave the old states and stack
  // whole.
  mStateDic.clear();
  mStateList.clear();
  for (auto& state : states) {
    if (!state) continue;
    const StateTypeEnum type = state->mCurrenTypeEnum;  // read before the state moves
    RegisterState(type, std::move(state));
  }
  // A set-up asked for from inside an OnInit would clear mStateDic under the loop below; the
  // raised depth makes it refuse.
  StateCall call(callingStates_);
  for (auto& [type, state] : mStateDic) state->OnInit(*this, animator);
  AbsState* base = Find(baseType);
  // Pushed after the OnInit calls, so the stack is empty during them and a ChangeState made from
  // one is refused.
  mStateList.push_back(base);
  return true;
}

void AbsController::RegisterState(StateTypeEnum _type, std::unique_ptr<AbsState> _stateObj) {
  // A state turned away here is destroyed with the parameter, so pointers the caller kept to it
  // are dead.
  if (!_stateObj || Find(_type)) return;
  mStateDic.emplace_back(_type, std::move(_stateObj));
}

void AbsController::RemoveState(StateTypeEnum _type) {
  auto it = std::find_if(mStateDic.begin(), mStateDic.end(), [&](const auto& entry) { return entry.first == _type; });
  if (it == mStateDic.end()) return;
  if (std::find(mStateList.begin(), mStateList.end(), it->second.get()) != mStateList.end()) {
    eng::Log::Error("AbsController on \"" + object().name() + "\": the state of type " + TypeText(_type) +
                    " is on the stack and stays registered");
    return;
  }
  mStateDic.erase(it);
}

AbsState* AbsController::Find(StateTypeEnum type) const {
  for (const auto& [t, state] : mStateDic) {
    if (t == type) return state.get();
  }
  return nullptr;
}

const AbsState* AbsController::FindState(StateTypeEnum type) const { return Find(type); }

StateTypeEnum AbsController::GetCurrectType() const {
  if (mStateList.empty()) return StateTypeEnum::Ne;
  // The stack has at most two entries: with base A alone this gives A, and after a change to B it
  // gives B.
  return (mStateList.size() == 1 ? mStateList[0] : mStateList[1])->mCurrenTypeEnum;
}

void AbsController::OnUpdateState() {
  if (mStateList.empty()) return;
  StateCall call(callingStates_);
  (mStateList.size() == 1 ? mStateList[0] : mStateList[1])->OnUpdate();
}

void AbsController::ChangeState(StateTypeEnum _stateType, int i) {
  // Checked before anything goes out: a peer would fail on the same type.
  if (mStateList.empty() || !Find(_stateType)) {
    eng::Log::Error("AbsController on \"" + object().name() + "\": a change to state type " + TypeText(_stateType) +
                    (mStateList.empty() ? " before the owner's set-up" : ", which is not registered,") +
                    " is refused");
    return;
  }
  // Sent first on every peer: a peer that does not decide sends and stops.
  NetSentChangeState(_stateType, i);
  // Outside a network game the second test is skipped and the change is applied whatever
  // netObjectType is.
  if (FightingNetworking::Instance().isUnet && !Net_OKChangeState()) return;
  Switch(*Find(_stateType), i);
}

void AbsController::NetChangeState(StateTypeEnum _stateType, int i) {
  AbsState* next = mStateList.empty() ? nullptr : Find(_stateType);
  if (!next) {
    eng::Log::Error("AbsController on \"" + object().name() + "\": a change from the network to state type " +
                    TypeText(_stateType) + (mStateList.empty() ? " before the owner's set-up" : ", which is not registered,") +
                    " is ignored");
    return;
  }
  Switch(*next, i);
}

void AbsController::Switch(AbsState& next, int i) {
  StateCall call(callingStates_);
  // No test for the current state: a change to it exits and enters it again
  // (a moving role asks for RM on every step and enters it every step).
  if (mStateList.size() == 1) {
    mStateList.push_back(&next);
    // The new state is already in slot 1 here, so GetCurrectType gives the new type during this
    // OnExit; in the other branch it still gives the old one.
    mStateList[0]->OnExit();
  } else {
    mStateList[1]->OnExit();
    mStateList[1] = &next;
  }
  mStateList[1]->OnEnter(i);
}

void AbsController::NetSentChangeState(StateTypeEnum _stateType, int i) {
  if (!FightingNetworking::Instance().isUnet) return;
  // Only sending is filtered: a repeated change is still applied here.
  if (_stateType == repeatSTE && i == repeatI) return;
  repeatSTE = _stateType;
  repeatI = i;
  KvEventCenter& hub = KvEventCenter::Instance();
  switch (netObjectType) {
    case NetObjectType::Enemy:
      hub.SendEvent(ev::net_enemy_ChangeState, _stateType, i, enemyNetId());
      break;
    case NetObjectType::GamePlayer:
      hub.SendEvent(ev::net_RoleChangeState, _stateType, i, roleNetworkId());
      break;
    case NetObjectType::None:
      break;
  }
}

bool AbsController::Net_OKChangeState() const {
  const FightingNetworking& net = FightingNetworking::Instance();
  switch (netObjectType) {
    case NetObjectType::Enemy: return net.isServer;
    case NetObjectType::GamePlayer: return net.MainRole.get() == &object();
    case NetObjectType::None: return true;
  }
  // Reached only by a value outside the enumeration.
  return true;
}

void AbsController::PopState() {
  // No OnExit or OnEnter runs: the base state is current again just by being alone on the stack,
  // and the next change exits it as a first change does.
  if (mStateList.size() > 1) mStateList.pop_back();
}
