/*
 * Checks and stores a body's settings and motion, and passes them to the physics world once a
 * collider drives the body. Without a driver, velocities are kept in the fields here and forces
 * are dropped; with one, the world is asked instead. Enabling, disabling or switching between
 * kinematic and dynamic goes through Changed, which has the world rebuild or release the driver.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/physics_world.h"

namespace eng {
using detail::IsFinite;

// The object's name is used only after the first wake; a setter called earlier logs the bare type
// name.
std::string Rigidbody::Label() const { return woken_ ? "Rigidbody on " + object().name() : "Rigidbody"; }

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
  // Zero must be refused too: Bullet takes a mass of zero to mean a body that never moves.
  if (!std::isfinite(mass) || mass <= 0) {
    Log::Error(Label() + ": mass " + std::to_string(mass) + " is refused; it must be positive");
    return;
  }
  mass_ = mass;
  // Without a driver the new mass just waits in the field.
  if (driver_) engine().Module<PhysicsWorld>().RigidbodyParamsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (driver_) engine().Module<PhysicsWorld>().RigidbodyParamsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
  if (!driver_) return velocity_;
  return engine().Module<PhysicsWorld>().BodyVelocity(*this, false);
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!IsFinite(velocity)) {
    Log::Error(Label() + ": a velocity that is not a number is refused");
    return;
  }
  if (!driver_) {
    velocity_ = velocity;
    return;
  }
  engine().Module<PhysicsWorld>().SetBodyVelocity(*this, velocity, false);
}

Vector3 Rigidbody::angularVelocity() const {
  if (!driver_) return angularVelocity_;
  return engine().Module<PhysicsWorld>().BodyVelocity(*this, true);
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
  if (!IsFinite(velocity)) {
    Log::Error(Label() + ": an angular velocity that is not a number is refused");
    return;
  }
  if (!driver_) {
    angularVelocity_ = velocity;
    return;
  }
  engine().Module<PhysicsWorld>().SetBodyVelocity(*this, velocity, true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!IsFinite(force)) {
    Log::Error(Label() + ": a force that is not a number is refused");
    return;
  }
  if (driver_) engine().Module<PhysicsWorld>().AddBodyForce(*this, force, static_cast<int>(mode));
}

void Rigidbody::OnEnable() { Changed(); }
void Rigidbody::OnDisable() { Changed(); }
void Rigidbody::OnDestroy() {
  // The world may not exist, so it is looked up rather than demanded; the driver pointer is
  // cleared below either way.
  if (PhysicsWorld* world = engine().FindModule<PhysicsWorld>()) {
    if (driver_) world->RigidbodyChanged(*this);
  }
  driver_ = nullptr;
}

void Rigidbody::Changed() {
  if (!woken_) return;
  // A body with no collider yet needs no world; the first collider makes it.
  if (PhysicsWorld* world = engine().FindModule<PhysicsWorld>()) world->RigidbodyChanged(*this);
}

}  // namespace eng
