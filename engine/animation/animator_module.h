// Advances every active, enabled animator in the advance phase (order 100,
// before navigation agents and tweens), with the frame's scaled delta or, for
// animators in unscaled mode, the real one; then delivers the clip events
// each one passed, in time order. Also caches controllers by resource path
// and keeps the clip-event handlers that components register.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_event_table.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/base/engine_module.h"
#include "engine/base/ref.h"

namespace eng {

class AnimatorModule final : public EngineModule {
 public:
  explicit AnimatorModule(Engine& engine);
  ~AnimatorModule() override;

  int order() const override { return 100; }
  void OnAdvance(float deltaTime, float unscaledDeltaTime) override;

  // The controller at a resource path (file "<path>.controller" under the
  // assets root), read once per engine; nothing (logged) when it is refused,
  // missing or damaged.
  std::shared_ptr<const AnimatorController> LoadController(std::string_view path);
  void ClearCache() { cache_.clear(); }

  AnimationEventTable& events() { return events_; }

 private:
  friend class Animator;
  void Register(Animator& animator);
  void Deliver(Animator& animator);

  std::vector<Ref<Animator>> animators_;
  std::vector<Animator::FiredEvent> fired_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache_;
  AnimationEventTable events_;
};

}  // namespace eng
