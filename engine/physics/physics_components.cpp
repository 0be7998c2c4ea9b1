/*
 * Ties the text names of the physics component types and their properties to the C++ types and
 * setter functions, one Register chain per type, inside a single function that keeps no state of
 * its own.
 */
#include "engine/physics/physics_components.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/component_registry.h"

namespace eng {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  // Values go through the components' setters, which check them and rebuild the shape.
  registry.Register<BoxCollider>("BoxCollider")
      .Property("isTrigger", &Collider::SetIsTrigger)
      .Property("center", &BoxCollider::SetCenter)
      .Property("size", &BoxCollider::SetSize);
  registry.Register<SphereCollider>("SphereCollider")
      .Property("isTrigger", &Collider::SetIsTrigger)
      .Property("center", &SphereCollider::SetCenter)
      .Property("radius", &SphereCollider::SetRadius);
  registry.Register<CapsuleCollider>("CapsuleCollider")
      .Property("isTrigger", &Collider::SetIsTrigger)
      .Property("center", &CapsuleCollider::SetCenter)
      .Property("radius", &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::SetDirection);
  // A CharacterController is a Collider as well, but isTrigger is not among the names registered
  // for it.
  registry.Register<CharacterController>("CharacterController")
      .Property("center", &CharacterController::SetCenter)
      .Property("radius", &CharacterController::SetRadius)
      .Property("height", &CharacterController::SetHeight)
      .Property("stepOffset", &CharacterController::SetStepOffset)
      .Property("slopeLimit", &CharacterController::SetSlopeLimit)
      .Property("skinWidth", &CharacterController::SetSkinWidth);
  // The isKinematic value decides how PhysicsWorldImpl::Build sets up the attached colliders: true
  // makes them Kinematic, while false lets the one collider that drives the body become Dynamic.
  registry.Register<Rigidbody>("Rigidbody")
      .Property("mass", &Rigidbody::SetMass)
      .Property("isKinematic", &Rigidbody::SetIsKinematic)
      .Property("useGravity", &Rigidbody::SetUseGravity);
}

}  // namespace eng
