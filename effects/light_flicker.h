// A flickering light. Every `interval` seconds it makes an attempt: a fire
// dips once every time; any other light flickers on about half of them, a
// run of 5 to 17 dips. A dip tweens the intensity down to `value` over
// `speed` seconds and back up to the light's own intensity over as long.
// Runs may overlap when the interval is shorter than a run.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/render/light.h"

class LightFlicker : public eng::Component {
 public:
  static constexpr int kMinDips = 5;
  static constexpr int kMaxDips = 17;

  void Awake() override;
  void Update() override;

  // --- Template.
  float interval = 1;
  float speed = 0.1f;
  float value = 0;
  bool isFire = false;

  // --- Run time.
  eng::Ref<eng::Light> m_Light;
  float time = 0;
  float target = 1;

 private:
  eng::Sequence Dip();
  eng::Sequence Flicker();
  void TweenTo(float intensity);
};
