// The slow spin of a showcase (-15 degrees a second about its own up axis while
// on) and its 0.5 s turn back to the angle it had when made.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

class ObjectRotate : public eng::Component {
 public:
  static constexpr float kDegreesPerSecond = -15;
  static constexpr float kResetSeconds = 0.5f;

  void Awake() override;
  void Update() override;

  void OpenRotate();
  void CloseRotate();
  // Turns back along the shortest way; the spin stays as it is.
  void RestStartAngle();

  bool isRotate = false;
  // World Euler angles in degrees, read when the component is made.
  eng::Vector3 startAngle{0, 0, 0};
};
