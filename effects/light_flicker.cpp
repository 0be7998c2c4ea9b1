/*
 * Counts time and, once the interval is passed, starts a sequence that dips the light's intensity
 * and brings it back. Awake records the intensity that each dip returns to; without a light,
 * Update does nothing.
 */
#include "effects/light_flicker.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"

void LightFlicker::Awake() {
  eng::Light* light = GetComponent<eng::Light>();
  if (!light) {
    eng::Log::Error("LightFlicker: \"" + object().name() + "\" has no light; it does not flicker");
    return;
  }
  m_Light = light;
  target = light->intensity;
}

void LightFlicker::Update() {
  if (!m_Light) return;
  time += eng::Time::deltaTime();
  if (time <= interval) return;
  if (isFire) {
    StartSequence(Dip());
  } else if (engine().random().Range(0, 2) == 0) {
    StartSequence(Flicker());
  }
  // Reset even when the draw started no flicker, so the next attempt is again a full interval
  // away.
  time = 0;
}

void LightFlicker::TweenTo(float intensity) {
  eng::Light* light = m_Light.get();
  if (!light) return;
  eng::tween::To<float>(
      *light, [light] { return light->intensity; }, [light](float v) { light->intensity = v; }, intensity, speed);
}

eng::Sequence LightFlicker::Dip() {
  TweenTo(value);
  // Waits as long as the tween lasts, so the way down is over before the way up starts.
  co_await eng::Seconds(speed);
  TweenTo(target);
  co_await eng::Seconds(speed);
}

eng::Sequence LightFlicker::Flicker() {
  // The draw runs from 5 to 17: at k = 5 one value in thirteen ends the run, at k = 17 all do.
  for (int k = 0;; ++k) {
    // Drawn afresh before every dip, so each dip after the fifth may be the last.
    if (k >= engine().random().Range(kMinDips, kMaxDips + 1)) {
      if (eng::Light* light = m_Light.get()) light->intensity = target;
      co_return;
    }
    co_await Dip();
  }
}
