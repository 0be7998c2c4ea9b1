// A list of scene callbacks ("scene loaded", "scene unloaded"). Handlers are
// delegates, so the one that registered can remove the same handler again.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/scene_info.h"

namespace eng {

class SceneNotification {
 public:
  using Handler = Delegate<void(const SceneInfo&)>;

  // A handler added twice runs twice.
  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  // Removes the first handler equal to this one; false when there is none.
  bool Remove(const Handler& handler);
  std::size_t size() const { return handlers_.size(); }

  // Runs the handlers registered when the call began, in order. Each call is
  // guarded; a handler whose target object is gone is skipped and dropped.
  void Invoke(const SceneInfo& scene);

 private:
  std::vector<Handler> handlers_;
};

}  // namespace eng
