// The code side of a widget event (a click, a value change): listeners added
// from code. The template side is a BindingList the widget invokes first.
// Listeners run in the order added; one whose target is gone is skipped and
// dropped; one that throws is logged and the rest still run.
#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/guard.h"
#include "engine/resources/operation_binding.h"

namespace eng {

template <class... Args>
class UiEvent {
 public:
  using Listener = Delegate<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Removes the first listener equal to `listener` (the same method on the same target).
  void RemoveListener(const Listener& listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) {
    std::erase_if(listeners_, [](const Listener& l) { return !l || !l.IsTargetAlive(); });
    // A listener may add or remove listeners: walk a copy.
    std::vector<Listener> copy = listeners_;
    for (const Listener& l : copy) {
      if (!l.IsTargetAlive()) continue;
      Guarded("UI event listener", [&] { l(args...); });
    }
  }

 private:
  std::vector<Listener> listeners_;
};

// Raises a widget event: the operations its template binds to it first, each
// with its authored argument, then the code listeners with the event's value.
template <class... Args>
void Raise(const BindingList& bindings, UiEvent<Args...>& event, std::type_identity_t<Args>... args) {
  InvokeAll(bindings);
  event.Invoke(args...);
}

}  // namespace eng
