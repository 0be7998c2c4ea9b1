// Objects that turn by themselves.
//
// - Rotate: spins about the vertical world axis at 100 degrees a second,
//   every frame.
// - YRotate: each time it is enabled, waits `delayTime`, then turns about
//   its own axes by the Rotation speeds × `speed` degrees a second, each
//   physics step, for `lifeTime` seconds or, with `isLoop`, until it is
//   disabled; disabling it puts back the rotation it had when enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

class Rotate : public eng::Component {
 public:
  static constexpr float kDegreesPerSecond = 100;

  void Start() override;
  void Update() override;

  eng::Vector3 angle{0, 0, 0};
};

class YRotate : public eng::Component {
 public:
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

  // --- Template.
  float RotationSpeedX = 0;
  float RotationSpeedY = 0;
  float RotationSpeedZ = 0;
  float delayTime = 0;
  float lifeTime = 0;
  bool isLoop = false;
  float speed = 10;

  // --- Run time.
  bool isRotate = false;
  eng::Quaternion startrotation{1, 0, 0, 0};

 private:
  eng::Sequence Turn();
};
