// Clip events: a state of an animator controller calls a handler by name at a
// set time (an attack hit, a footstep sound, a lunge). The call goes to every
// component of the animator's object, in component order, that handles that
// name, in one of two ways:
//
//   - a handler the component registered itself, usually when it wakes:
//       eng::RegisterAnimationEvent(*this, "AttackHit", [this](const eng::AnimationEventArg& e) { Hit(e.intValue); });
//   - otherwise an operation of that name registered for its type with the
//     component registry (`.Op("AttackMoveStart", &Enemy::AttackMoveStart)`),
//     which gets the argument of its kind (int, float, string; a bool reads
//     the int as non-zero).
//
// Events reach disabled components too (only the animator's own enabled flag
// and its object's activity stop them). Every call is guarded.
#pragma once

#include <functional>
#include <string_view>

namespace eng {

class Component;

struct AnimationEventArg {
  std::string_view handler;
  int intValue = 0;
  float floatValue = 0;
  std::string_view stringValue;
  std::string_view state;  // the state whose clip raised it
  int layer = 0;
};

using AnimationEventHandler = std::function<void(const AnimationEventArg&)>;

// The handler lives as long as `owner`; registering a name twice calls both.
void RegisterAnimationEvent(Component& owner, std::string_view handler, AnimationEventHandler call);
// Drops every handler `owner` registered.
void UnregisterAnimationEvents(Component& owner);

}  // namespace eng
