// How an animator moves on in one frame. Per layer:
//   1. A transition that is ready now fires: any-state transitions first, then
//      the current state's, each in file order. Ready means every condition
//      holds and, with an exit time, the state has reached it (on a looping
//      state an exit time below 1 is reached again in every loop).
//   2. Otherwise the state's time moves on. When it crosses the exit time of a
//      transition whose conditions hold, time stops there, the transition
//      fires, and the rest of the frame's time goes to the new state.
// Clip events fire for every event time passed, in time order, also several
// in one long frame and again in every loop. Transitions are immediate (no
// blending), and each fires at most once per layer and frame, so a state that
// leads back to itself cannot spin.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"

namespace eng {
namespace {

// Bounds the clip events of one frame when a very short looping clip meets a
// very long frame; whole loops beyond this many fire nothing.
constexpr double kMaxLoopsWithEvents = 64;

bool ExitReached(const AnimatorStateSpec& state, double time, float exitTime) {
  const double nt = time / state.length;
  if (state.loop && exitTime < 1) return nt - std::floor(nt) >= exitTime;
  return nt >= exitTime;
}

// The first time after `time` at which the exit time is reached (only asked when it is not reached yet).
double NextExitPoint(const AnimatorStateSpec& state, double time, float exitTime) {
  if (state.loop && exitTime < 1) return (std::floor(time / state.length) + exitTime) * state.length;
  return static_cast<double>(exitTime) * state.length;
}

}  // namespace

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  const auto& params = controller_->parameters();
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    const bool isInt = params[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Int;
    const double value = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
      case AnimatorConditionMode::Less: holds = value < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = value == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = value != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::AlreadyTaken(const AnimatorTransition* t) const {
  return std::find(taken_.begin(), taken_.end(), t) != taken_.end();
}

const AnimatorTransition* Animator::ReadyTransition(const AnimatorLayerSpec& spec, const Layer& layer) const {
  const AnimatorStateSpec& state = spec.states[static_cast<std::size_t>(layer.state)];
  auto ready = [&](const AnimatorTransition& t) {
    return !AlreadyTaken(&t) && ConditionsHold(t) && (!t.hasExitTime || ExitReached(state, layer.time, t.exitTime));
  };
  for (const AnimatorTransition& t : spec.anyState) {
    if (!t.canTransitionToSelf && t.destination == layer.state) continue;
    if (ready(t)) return &t;
  }
  for (const AnimatorTransition& t : state.transitions) {
    if (ready(t)) return &t;
  }
  return nullptr;
}

void Animator::Take(Layer& layer, const AnimatorLayerSpec& spec, const AnimatorTransition& t) {
  taken_.push_back(&t);
  // The trigger is used up by the transition that tested it, and by no other.
  for (const AnimatorCondition& c : t.conditions) {
    if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
      values_[static_cast<std::size_t>(c.parameter)].b = false;
    }
  }
  layer.state = t.destination;
  layer.time = static_cast<double>(t.offset) * spec.states[static_cast<std::size_t>(t.destination)].length;
  layer.fresh = true;
}

void Animator::CollectEvents(int index, const AnimatorStateSpec& state, double from, double to, bool fresh,
                             double frameOffset, std::vector<FiredEvent>& fired) const {
  if (state.events.empty() || !(to > from)) return;
  if (!(layers_[static_cast<std::size_t>(index)].weight > 0)) return;
  const int stateIndex = layers_[static_cast<std::size_t>(index)].state;
  auto passed = [&](double at) { return (fresh ? at >= from : at > from) && at <= to; };
  auto add = [&](const AnimationEventSpec& e, double at) {
    fired.push_back({&e, index, stateIndex, frameOffset + (at - from) / state.speed});
  };
  if (!state.loop) {
    for (const AnimationEventSpec& e : state.events) {
      if (passed(e.time)) add(e, e.time);
    }
    return;
  }
  const double length = state.length;
  double first = std::floor(from / length);
  const double last = std::floor(to / length);
  double loops = last - first;
  if (!(loops <= kMaxLoopsWithEvents)) {
    first = last - kMaxLoopsWithEvents;
    loops = kMaxLoopsWithEvents;
    fresh = false;
  }
  // Counted in whole steps: far out (a huge speed, or a clip played for ages)
  // `loop + 1` rounds back to `loop`, and a loop stepping the double would never end.
  const int count = static_cast<int>(loops);
  for (int k = 0; k <= count; ++k) {
    const double loop = first + k;
    for (const AnimationEventSpec& e : state.events) {
      const double at = loop * length + e.time;
      if (passed(at)) add(e, at);
    }
  }
}

void Animator::AdvanceLayer(int index, double deltaTime, std::vector<FiredEvent>& fired) {
  const AnimatorLayerSpec& spec = controller_->layers()[static_cast<std::size_t>(index)];
  Layer& layer = layers_[static_cast<std::size_t>(index)];
  taken_.clear();
  double remaining = deltaTime;
  double used = 0;  // seconds of this frame already spent on earlier states
  while (layer.state >= 0) {
    if (const AnimatorTransition* t = ReadyTransition(spec, layer)) {
      Take(layer, spec, *t);
      continue;
    }
    const AnimatorStateSpec& state = spec.states[static_cast<std::size_t>(layer.state)];
    if (!(remaining > 0) || !(state.speed > 0)) break;
    const double from = layer.time;
    double to = from + remaining * state.speed;
    // The earliest exit time this step crosses; on a tie the first in check order.
    const AnimatorTransition* crossing = nullptr;
    double crossingAt = 0;
    auto consider = [&](const AnimatorTransition& t) {
      if (!t.hasExitTime || AlreadyTaken(&t) || !ConditionsHold(t)) return;
      const double at = std::max(NextExitPoint(state, from, t.exitTime), from);
      if (at <= to && (!crossing || at < crossingAt)) {
        crossing = &t;
        crossingAt = at;
      }
    };
    for (const AnimatorTransition& t : spec.anyState) {
      if (t.canTransitionToSelf || t.destination != layer.state) consider(t);
    }
    for (const AnimatorTransition& t : state.transitions) consider(t);
    if (crossing) to = crossingAt;
    CollectEvents(index, state, from, to, layer.fresh, used, fired);
    layer.time = to;
    layer.fresh = false;
    const double spent = (to - from) / state.speed;
    remaining -= spent;
    used += spent;
    if (!crossing) break;
    Take(layer, spec, *crossing);
  }
  taken_.clear();
}

void Animator::Advance(float deltaTime, std::vector<FiredEvent>& fired) {
  if (!controller_) return;
  if (!(speed >= 0)) {
    WarnOnce("speed", "a negative speed (or one that is not a number) reads as 0");
  }
  const double dt = static_cast<double>(deltaTime > 0 ? deltaTime : 0) * (speed > 0 ? speed : 0);
  const std::size_t first = fired.size();
  for (int i = 0; i < layerCount(); ++i) AdvanceLayer(i, dt, fired);
  // Each layer's events are in order already; layers are merged by when in the frame they fell.
  std::stable_sort(fired.begin() + static_cast<std::ptrdiff_t>(first), fired.end(),
                   [](const FiredEvent& a, const FiredEvent& b) { return a.at < b.at; });
}

}  // namespace eng
