#include "engine/scene/scene_notification.h"

#include <algorithm>

#include "engine/base/guard.h"

namespace eng {

bool SceneNotification::Remove(const Handler& handler) {
  auto it = std::find(handlers_.begin(), handlers_.end(), handler);
  if (it == handlers_.end()) return false;
  handlers_.erase(it);
  return true;
}

void SceneNotification::Invoke(const SceneInfo& scene) {
  std::erase_if(handlers_, [](const Handler& h) { return !h.IsTargetAlive(); });
  // A handler may add or remove handlers: walk the list as it was.
  const std::vector<Handler> snapshot = handlers_;
  for (const Handler& h : snapshot) {
    if (h && h.IsTargetAlive()) Guarded("scene notification", [&] { h(scene); });
  }
}

}  // namespace eng
