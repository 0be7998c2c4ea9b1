// A shake of an object's local position around where it stands when the
// shake starts; it comes back to exactly that point at the end. The offsets
// come from the engine's random generator, so a seeded test sees the same shake.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {

class Random;
class Transform;

namespace tween {

// Up to `strength` away on each axis, with `vibrato` new offsets a second,
// dying away towards the end when `fadeOut`. The ease defaults to Linear.
Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                    bool fadeOut = true);
Tween ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10, bool fadeOut = true);
// The same, drawing its offsets from `random`, which must outlive the tween:
// a shake that is only seen then leaves the engine's sequence, which play
// draws from, as it was.
Tween ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato, bool fadeOut,
                    Random& random);

}  // namespace tween
}  // namespace eng
