// The handlers components registered for clip events, by object, and the
// delivery of one event to an object's components (see animation_events.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/animation_events.h"
#include "engine/base/ref.h"

namespace eng {

class ComponentRegistry;
class Object;

class AnimationEventTable {
 public:
  void Register(Component& owner, std::string_view handler, AnimationEventHandler call);
  void Unregister(Component& owner);

  // Calls the handlers of `arg.handler` on the components of `object`;
  // returns how many components took it. `registry` may be null.
  int Deliver(Object& object, const AnimationEventArg& arg, const ComponentRegistry* registry);

  std::size_t size() const { return entries_; }

 private:
  struct Entry {
    Ref<Component> owner;
    std::string handler;
    AnimationEventHandler call;
  };
  void Sweep();

  std::unordered_map<std::uint64_t, std::vector<Entry>> byObject_;
  std::size_t entries_ = 0;
  std::size_t sweepAt_ = 64;
};

}  // namespace eng
