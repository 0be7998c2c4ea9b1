// A list of callbacks an actor raises to whoever subscribed (the spawner, the
// audio manager). Raising walks a copy, so a subscriber that adds, clears or
// raises again from inside its call changes only the next raise; callbacks
// whose target is gone are skipped; an empty list raises nothing.
#pragma once

#include <utility>
#include <vector>

#include "engine/base/delegate.h"

template <class... Args>
class CallbackList {
 public:
  using Callback = eng::Delegate<void(Args...)>;

  void Add(Callback callback) { callbacks_.push_back(std::move(callback)); }
  void Clear() { callbacks_.clear(); }
  bool empty() const { return callbacks_.empty(); }
  std::size_t size() const { return callbacks_.size(); }

  void Raise(const Args&... args) const {
    const std::vector<Callback> running = callbacks_;
    for (const Callback& callback : running) {
      if (callback.IsTargetAlive()) callback(args...);
    }
  }

 private:
  std::vector<Callback> callbacks_;
};
