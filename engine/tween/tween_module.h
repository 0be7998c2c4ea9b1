// Runs every tween of one engine in the advance phase (order 300, after the
// animators and navigation agents). Tweens advance in the order they were
// started, each with the scaled or the unscaled delta as it asks, so of two
// tweens on one property the later-started writes last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/base/ref.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_base.h"

namespace eng {

class TweenModule final : public EngineModule, public Tracked {
 public:
  explicit TweenModule(Engine& engine);
  ~TweenModule() override;

  int order() const override { return 300; }
  void OnAdvance(float deltaTime, float unscaledDeltaTime) override;

  // Takes a tween made by a builder. It first advances in this frame's
  // advance phase, or in the next one when it is added during that phase.
  Tween Add(std::unique_ptr<detail::TweenBase> tween);
  // A callback run in every advance phase with the scaled and the unscaled
  // delta until it returns false or `owner` is destroyed.
  Tween AddTicker(const Tracked& owner, std::function<bool(float scaledDelta, float unscaledDelta)> tick);

  // Kills every tween whose target is `target`; returns how many.
  int KillTweensOf(const Tracked& target, bool complete = false);
  // Tweens that are still active.
  std::size_t activeCount() const;

 private:
  friend class Tween;
  struct Slot {
    std::unique_ptr<detail::TweenBase> tween;
    std::uint32_t generation = 1;
    bool dead = true;
  };

  detail::TweenBase* Find(std::uint32_t index, std::uint32_t generation) const;
  void Kill(std::uint32_t index, bool complete);
  // Marks the slot dead and, when asked, runs the on-complete callback.
  void Finish(std::uint32_t index, bool callComplete);
  void Compact();

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::vector<std::uint32_t> order_;  // slot indices in start order
  std::size_t deadInOrder_ = 0;
  bool advancing_ = false;  // a walk over order_ is running: it must not be compacted
};

}  // namespace eng
