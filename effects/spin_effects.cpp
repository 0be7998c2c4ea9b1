/*
 * Turns objects from their own updates. Rotate accumulates an angle and writes it out each frame,
 * while YRotate's sequence only switches isRotate and leaves the turning to FixedUpdate.
 */
#include "effects/spin_effects.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
  angle.y += kDegreesPerSecond * eng::Time::deltaTime();
  transform().SetEulerAngles(angle);
}

void YRotate::OnEnable() {
  isRotate = false;
  startrotation = transform().rotation();
  StartSequence(Turn());
}

eng::Sequence YRotate::Turn() {
  co_await eng::Seconds(delayTime);
  isRotate = true;
  if (isLoop) co_return;
  co_await eng::Seconds(lifeTime);
  isRotate = false;
}

void YRotate::FixedUpdate() {
  if (!isRotate) return;
  // With RotationSpeedY 9, speed 10 and a 0.02 s step, the turn is 1.8 degrees.
  const float step = eng::Time::deltaTime() * speed;
  transform().Rotate(eng::Vector3{RotationSpeedX, RotationSpeedY, RotationSpeedZ} * step, eng::Space::Self);
}

void YRotate::OnDisable() {
  StopAllSequences();  // a turn left waiting would start after the object was put back
  isRotate = false;
  transform().SetRotation(startrotation);
}
