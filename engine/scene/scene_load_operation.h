// A background scene load, as LoadSceneAsync returns it. The file is read
// and parsed on a worker thread; the switch itself happens on the main
// thread at the start of a frame, once activation is allowed.
#pragma once

#include <atomic>

#include "engine/scene/scene_info.h"

namespace eng {

class SceneLoadOperation {
 public:
  explicit SceneLoadOperation(SceneInfo scene) : scene_(std::move(scene)) {}
  SceneLoadOperation(const SceneLoadOperation&) = delete;
  SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

  // 0 when asked for, 0.9 once read and parsed (and it stays there while
  // activation is not allowed), 1 when the new scene is active.
  float progress() const { return progress_.load(std::memory_order_acquire); }
  // True once the new scene is active, or once the load has failed.
  bool isDone() const { return done_; }
  // Set when the load could not be done (logged); the old scene stays.
  bool failed() const { return failed_; }

  // When false, the load stops at 0.9 and the old scene stays on. True by default.
  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }

  const SceneInfo& scene() const { return scene_; }

 private:
  friend class SceneManager;

  SceneInfo scene_;
  std::atomic<float> progress_{0.0f};  // the worker writes it
  bool done_ = false;
  bool failed_ = false;
  bool allowSceneActivation_ = true;
};

}  // namespace eng
