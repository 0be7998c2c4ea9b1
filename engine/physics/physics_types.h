// Values that physics queries and contact callbacks hand to game code.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/math.h"

namespace eng {

class Collider;
class Rigidbody;

// Layer masks: bit n stands for layer n.
inline constexpr int kAllLayers = ~0;
// Every layer but layer 2, "Ignore Raycast": what a ray sees when no mask is given.
inline constexpr int kDefaultRaycastLayers = ~(1 << 2);

// Whether a query reports trigger colliders. Every query includes them unless told otherwise.
enum class QueryTriggers { Include, Ignore };

struct RaycastHit {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // unit length, facing the ray's origin
  float distance = 0;       // from the ray's origin to `point`
  Ref<Collider> collider;
};

// What a collision callback receives, seen from the receiving collider.
struct Collision {
  Ref<Collider> collider;    // the other collider
  Ref<Rigidbody> rigidbody;  // the other collider's body, when it has one
  Vector3 point{0, 0, 0};    // the deepest contact (at exit: the last one seen)
  Vector3 normal{0, 0, 0};   // unit length, from the other collider towards the receiver
  // The other collider's velocity minus the receiver's (before the step solved the contact).
  Vector3 relativeVelocity{0, 0, 0};
};

}  // namespace eng
