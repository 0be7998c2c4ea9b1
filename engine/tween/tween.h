// A handle to one running tween. Builders (engine/tween/tweens.h) return one;
// the settings below chain and apply before the tween's first advance:
//
//   eng::tween::MoveY(body.transform(), -1.5f, 2.0f).SetEase(eng::Ease::InQuad).OnComplete(done);
//
// A handle reads as inactive once its tween has finished, been killed or
// been dropped with its target; every call on an inactive handle is a no-op.
#pragma once

#include <cstdint>

#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_base.h"

namespace eng {

class TweenModule;

class Tween {
 public:
  Tween() = default;

  // Not finished, not killed and its target still exists.
  bool IsActive() const;
  // Active and not paused (a tween waiting out its delay is playing).
  bool IsPlaying() const;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // Unscaled tweens run on real time: at time scale 0 too.
  Tween& SetUnscaled(bool unscaled = true);
  // `loops` below 0 loops until killed; on-complete runs after the last loop.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Called once when the tween finishes (or is killed with completion), unless
  // the callback's own target is gone by then.
  Tween& OnComplete(Delegate<void()> callback);
  // The tween dies with `target`: once it is destroyed the tween is dropped
  // without writing or calling anything more.
  Tween& SetTarget(const Tracked& target);

  void Pause();
  void Resume();
  // Stops the tween. With `complete` it first jumps to its end value and runs on-complete.
  void Kill(bool complete = false);

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenModule;
  Tween(TweenModule& module, std::uint32_t index, std::uint32_t generation);
  detail::TweenBase* Get() const;

  Ref<TweenModule> module_;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace eng
