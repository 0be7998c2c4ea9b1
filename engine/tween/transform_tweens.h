// Tweens of a transform: world and local moves (whole or one axis), scale and
// rotation. Each reads its start value when it starts (after its delay), so a
// delayed move starts from wherever the object is by then, and each dies with
// the transform's object.
//
// One-axis moves go to an absolute coordinate: MoveY(t, -1.5f, 2) ends at a
// world height of -1.5 whatever the height was.
#pragma once

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {

class Transform;

namespace tween {

Tween Move(Transform& transform, const Vector3& end, float duration);
Tween MoveLocal(Transform& transform, const Vector3& end, float duration);
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween MoveZ(Transform& transform, float end, float duration);
Tween MoveLocalX(Transform& transform, float end, float duration);
Tween MoveLocalY(Transform& transform, float end, float duration);
Tween MoveLocalZ(Transform& transform, float end, float duration);

// The local scale.
Tween Scale(Transform& transform, const Vector3& end, float duration);
Tween Scale(Transform& transform, float end, float duration);

// World or local rotation, along the shortest way (never more than half a turn).
Tween Rotate(Transform& transform, const Quaternion& end, float duration);
Tween Rotate(Transform& transform, const Vector3& endEulerDegrees, float duration);
Tween RotateLocal(Transform& transform, const Quaternion& end, float duration);
Tween RotateLocal(Transform& transform, const Vector3& endEulerDegrees, float duration);

// Kills every tween that dies with this transform's object or the transform itself.
int Kill(Transform& transform, bool complete = false);

}  // namespace tween
}  // namespace eng
