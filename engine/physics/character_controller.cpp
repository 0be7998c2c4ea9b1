/*
 * Moves a capsule on request and holds its settings. Move passes the motion to PhysicsWorld and
 * returns the contact flags, while SimpleMove adds gravity and goes through Move. Radius, height
 * and centre appear in Describe, so changing them calls ShapeChanged; step offset, slope limit and
 * skin width do not and are simply stored.
 */
#include "engine/physics/character_controller.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace eng {

CharacterController::CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!isActiveAndEnabled()) return None;
  return static_cast<CollisionFlags>(engine().Module<PhysicsWorld>().MoveController(*this, motion));
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  if (!std::isfinite(speed.x) || !std::isfinite(speed.y) || !std::isfinite(speed.z)) {
    Log::Error(Label("CharacterController") + ": SimpleMove with a speed that is not a number is refused");
    return isGrounded();
  }
  // Returns before gravity is added, so a disabled controller does not gather fall speed.
  if (!isActiveAndEnabled()) return isGrounded();
  float dt = engine().time().deltaTime;
  // Gravity builds up only while falling; on the ground each move presses down by one step of it.
  if (isGrounded()) fallSpeed_ = 0;
  // Downward gravity has a negative y, so subtracting it makes fallSpeed_ grow. From rest with -10
  // and a dt of 0.1 it becomes 1, and the move goes down by 0.1.
  fallSpeed_ -= engine().Module<PhysicsWorld>().gravity().y * dt;
  Move(Vector3{speed.x * dt, -fallSpeed_ * dt, speed.z * dt});
  if (isGrounded()) fallSpeed_ = 0;
  return isGrounded();
}

void CharacterController::SetRadius(float radius) {
  if (!AcceptLength(radius, "CharacterController", "radius")) return;
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  if (!AcceptLength(height, "CharacterController", "height")) return;
  height_ = height;
  ShapeChanged();
}

void CharacterController::SetCenter(const Vector3& center) {
  if (!AcceptCenter(center, "CharacterController")) return;
  center_ = center;
  ShapeChanged();
}

void CharacterController::SetStepOffset(float offset) {
  // The final true lets zero through, unlike the radius, height and skin width checks.
  if (AcceptLength(offset, "CharacterController", "step offset", true)) stepOffset_ = offset;
}

void CharacterController::SetSlopeLimit(float degrees) {
  if (!std::isfinite(degrees) || degrees < 0 || degrees > 180) {
    Log::Error(Label("CharacterController") + ": slope limit " + std::to_string(degrees) +
               " is refused; it must be 0 to 180 degrees");
    return;
  }
  slopeLimit_ = degrees;
}

void CharacterController::SetSkinWidth(float width) {
  if (AcceptLength(width, "CharacterController", "skin width")) skinWidth_ = width;
}

// The base setter is not called, so a request for false changes nothing either.
void CharacterController::SetIsTrigger(bool trigger) {
  if (trigger) Log::Warning(Label("CharacterController") + ": a controller cannot be a trigger; it stays solid");
}

detail::ShapeDesc CharacterController::Describe() const {
  detail::ShapeDesc d;
  d.kind = detail::ShapeKind::Capsule;
  d.center = center_;
  d.radius = radius_;
  d.height = height_;
  d.axis = 1;
  return d;
}

}  // namespace eng
