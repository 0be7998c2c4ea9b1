// The frame-rate readout: a scene component that a developer places in a
// scene. Each drawing pass of the immediate-mode overlay counts as one
// frame; every second it shows the count of that second and a running
// average. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/immediate_gui.h"

class FrameHelper : public eng::Component, public eng::IImmediateGui {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnImmediateGui(eng::ImmediateGui& gui) override;

  float timeDelta = 0;  // seconds gathered
  int frameIndex = 0;   // passes gathered
  int frameCount = 0;   // last second's count
  int arvFrame = 0;     // running average

 private:
  // Adds one pass of `step` seconds. Closing a second takes exactly one
  // second off what was gathered, so a stall of several seconds is not
  // forgotten: the passes after it close a second each with a count of 1,
  // and the average shows the stall.
  void Count(float step);
};
