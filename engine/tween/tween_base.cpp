#include "engine/tween/tween_base.h"

#include <cmath>

namespace eng::detail {

float TweenBase::FinalProgress() const {
  // A yoyo that ends on a backward loop comes to rest at its start.
  if (loopType == LoopType::Yoyo && loops > 0 && (loops - 1) % 2 == 1) return 0;
  return 1;
}

TweenBase::Status TweenBase::Step(float scaledDelta, float unscaledDelta) {
  float dt = unscaled ? unscaledDelta : scaledDelta;
  if (!(dt > 0)) dt = 0;
  if (!begun_) {
    waited_ += dt;
    if (waited_ < delay) return Status::Running;
    // What is left of this frame after the delay counts towards the tween.
    dt = waited_ - (delay > 0 ? delay : 0);
    begun_ = true;
    Begin();
  }
  elapsed_ += dt;
  if (!(duration > 0)) {
    float t = FinalProgress();
    Apply(Evaluate(ease, t), t);
    return Status::Finished;
  }
  const double length = duration;
  if (loops >= 0 && elapsed_ >= length * (loops < 1 ? 1 : loops)) {
    float t = FinalProgress();
    Apply(Evaluate(ease, t), t);
    return Status::Finished;
  }
  const double loop = std::floor(elapsed_ / length);
  float t = static_cast<float>((elapsed_ - loop * length) / length);
  if (loopType == LoopType::Yoyo && static_cast<std::int64_t>(loop) % 2 == 1) t = 1 - t;
  Apply(Evaluate(ease, t), t);
  return Status::Running;
}

void TweenBase::JumpToEnd() {
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  float t = FinalProgress();
  Apply(Evaluate(ease, t), t);
}

}  // namespace eng::detail
