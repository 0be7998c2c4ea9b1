#include "maincity/object_rotate.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

void ObjectRotate::Awake() { startAngle = object().transform().eulerAngles(); }

// Kept on the frame list even while off: the showcases switch the spin on
// and off many times, and the base Update would drop the component for good.
void ObjectRotate::Update() {
  if (!isRotate) return;
  object().transform().Rotate(eng::Vector3{0, 1, 0}, kDegreesPerSecond * eng::Time::deltaTime(), eng::Space::Self);
}

void ObjectRotate::OpenRotate() { isRotate = true; }
void ObjectRotate::CloseRotate() { isRotate = false; }

void ObjectRotate::RestStartAngle() {
  eng::Transform& t = object().transform();
  eng::tween::Kill(t);
  eng::tween::Rotate(t, startAngle, kResetSeconds);
}
