// What every tween kind shares: timing (delay, duration, loops, ease, scaled
// or unscaled time), the target it dies with and its on-complete callback.
// Kinds say how to read their start value and how to write a value; game
// code never sees this class, only the Tween handle and the builders.
#pragma once

#include <cstdint>

#include "engine/base/delegate.h"
#include "engine/base/ref.h"
#include "engine/tween/ease.h"

namespace eng {

enum class LoopType : std::uint8_t {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // every other loop runs back from the end value to the start value
};

namespace detail {

class TweenBase {
 public:
  enum class Status : std::uint8_t { Running, Finished };

  virtual ~TweenBase() = default;

  // One advance by the frame's scaled and unscaled deltas.
  virtual Status Step(float scaledDelta, float unscaledDelta);
  // Jumps to the end: reads the start value if that has not happened yet and writes the end value.
  virtual void JumpToEnd();

  bool TargetAlive() const { return !hasTarget_ || IsAlive(target_); }
  void SetTarget(const Tracked& target) {
    target_ = target.handle();
    hasTarget_ = true;
  }
  HandleId target() const { return target_; }
  bool hasTarget() const { return hasTarget_; }

  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  int loops = 1;  // below 0: forever
  LoopType loopType = LoopType::Restart;
  bool paused = false;
  Delegate<void()> onComplete;

 protected:
  // The first advance after the delay: kinds that start "from where the target is" read it here.
  virtual void Begin() {}
  // Writes the value at progress `t` (0 to 1 within the current loop), eased to `eased`.
  virtual void Apply(float eased, float t) = 0;

 private:
  float FinalProgress() const;

  HandleId target_;
  bool hasTarget_ = false;
  bool begun_ = false;
  float waited_ = 0;    // seconds of the delay gone by
  double elapsed_ = 0;  // seconds since the delay ended, over every loop
};

}  // namespace detail
}  // namespace eng
