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
  // Adds one pass of `step` seconds. The pass that closes a second drops
  // every whole second gathered: after a frame that took several seconds
  // the next second starts afresh rather than closing at once with a count
  // of 1, which would also drag the average down.
  void Count(float step);
};
