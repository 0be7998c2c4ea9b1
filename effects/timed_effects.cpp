/*
 * Runs three independent timers: two wait in sequences started by each enabling, and the third
 * counts in a tween set up once on wake.
 */
#include "effects/timed_effects.h"

#include <cmath>

#include "engine/base/delegate.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"

void ReclyEffect::OnEnable() {
  if (object().activeSelf()) StartSequence(HideLater());
}

eng::Sequence ReclyEffect::HideLater() {
  co_await eng::Seconds(ReclyTime);
  object().SetActive(false);
}

void DelayEnable::OnEnable() {
  if (isLoopNumber > 0) StartSequence(Flash());
}

void DelayEnable::Show(bool shown) {
  if (eng::Object* shownObject = effect.get()) shownObject->SetActive(shown);
}

// The cycles run back to back: with time1 at 1, time2 at 2 and three loops, the effect shows from
// second 1 to 3, 4 to 6 and 7 to 9.
eng::Sequence DelayEnable::Flash() {
  if (!effect) eng::Log::Error("DelayEnable: \"" + object().name() + "\" has no effect to show");
  for (int cycle = 0; cycle < isLoopNumber; ++cycle) {
    co_await eng::Seconds(time1);
    Show(true);
    co_await eng::Seconds(time2);
    Show(false);
  }
}

void TimedDestroy::Awake() {
  float seconds = lifetime;
  // NaN would pass the test for negative values, since comparisons with it are false, so
  // finiteness is tested first.
  if (!std::isfinite(seconds) || seconds < 0) {
    eng::Log::Error("Destroy: \"" + object().name() + "\" has a lifetime that is not a time of 0 or more; it goes at once");
    seconds = 0;
  }
  // The tween moves nothing; it is a timer that lives and dies with this component.
  timer_ = eng::tween::To<float>(*this, [] { return 0.0f; }, [](float) {}, 1.0f, seconds)
               .OnComplete(eng::Delegate<void()>::Bind(this, &TimedDestroy::Expire));
}

void TimedDestroy::Expire() { engine().Destroy(object()); }
