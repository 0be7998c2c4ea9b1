/*
 * Ties each registered collider to a record in the Bullet world, and carries a rigidbody's
 * settings, velocities and forces to the one collider that drives it. Register makes a record and
 * builds it, Unregister tears it down, and a change of rigidbody rebuilds its object's colliders,
 * since another one may then drive. While a dynamic driver exists, Bullet holds the current
 * velocities; ReleaseDriver copies them to the Rigidbody before that driver goes, so the motion
 * survives the hand-over.
 */
#include "engine/physics/physics_world.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace eng {
namespace detail {

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& world_) : owner(world_) {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(gravity));
  // Only what moved needs a new bounding box; the world places moved colliders itself.
  world.setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // Bullet's world must let go of the objects before they are freed.
  for (auto& body : bodies) {
    Teardown(*body);
    moved.Unfollow(*body);
    body->collider->body_ = nullptr;
  }
}

// Picks the first solid collider, or the first trigger when no solid one qualifies, and null when
// nothing does. With a trigger, a mesh and a solid sphere in that order, the trigger is
// remembered, the mesh skipped and the sphere returned.
Collider* PhysicsWorldImpl::DriverOf(const Rigidbody& body) const {
  Collider* firstTrigger = nullptr;
  for (Collider* c : body.object().GetComponents<Collider>()) {
    if (!c->body_ || dynamic_cast<MeshCollider*>(c) || dynamic_cast<CharacterController*>(c)) continue;
    if (!c->isTrigger()) return c;
    if (!firstTrigger) firstTrigger = c;
  }
  return firstTrigger;
}

// Must run while the driver's Bullet body still exists, since the velocities are read from it.
// Without a dynamic body the stored velocities stay as they are.
void PhysicsWorldImpl::ReleaseDriver(Rigidbody& body) {
  if (!body.driver_) return;
  if (btRigidBody* dynamic = body.driver_->dynamicBody()) {
    body.velocity_ = FromBt(dynamic->getLinearVelocity());
    body.angularVelocity_ = FromBt(dynamic->getAngularVelocity());
  }
  body.driver_ = nullptr;
}

void PhysicsWorldImpl::RebuildObject(Object& object) {
  // The driving collider may change: keep the body's motion on the Rigidbody meanwhile.
  for (Rigidbody* rb : object.GetComponents<Rigidbody>()) ReleaseDriver(*rb);
  for (Collider* c : object.GetComponents<Collider>()) {
    if (c->body_) Build(*c->body_);
  }
}

btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& world) { return PhysicsWorldImpl::Of(world).world; }

}  // namespace detail

PhysicsWorld::PhysicsWorld(Engine& engine)
    : EngineModule(engine), impl_(std::make_unique<detail::PhysicsWorldImpl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) { impl_->Step(fixedDeltaTime); }

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  if (!detail::IsFinite(gravity)) {
    Log::Error("Physics: a gravity that is not a number is refused");
    return;
  }
  impl_->gravity = gravity;
  impl_->world.setGravity(detail::ToBt(gravity));
  // Bullet's world passes a new gravity only to bodies that are awake, so the settings of each
  // record are applied again as well.
  for (auto& body : impl_->bodies) impl_->ApplyBodySettings(*body);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Physics: IgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
               ") names a layer outside 0..31; nothing changes");
    return;
  }
  // Each layer has a mask of the layers it ignores, and both masks change together to keep the
  // matrix symmetric: a = 3 and b = 5 touch bit 5 of entry 3 and bit 3 of entry 5.
  auto& m = impl_->ignoredLayers;
  if (ignore) {
    m[static_cast<std::size_t>(a)] |= 1u << b;
    m[static_cast<std::size_t>(b)] |= 1u << a;
  } else {
    m[static_cast<std::size_t>(a)] &= ~(1u << b);
    m[static_cast<std::size_t>(b)] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->LayersMeet(a, b);
}

int PhysicsWorld::colliderCount() const {
  int n = 0;
  for (const auto& body : impl_->bodies) n += body->inWorld ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
  if (collider.body_) return;
  detail::PhysicsWorldImpl& w = *impl_;
  auto body = std::make_unique<detail::PhysicsBody>();
  body->collider = &collider;
  body->object = &collider.object();
  body->transform = &collider.transform();
  body->serial = w.nextSerial++;
  body->creationId = collider.creationId();
  // Must equal the record's place in `bodies`, so it is read before the push; Unregister relies on
  // it.
  body->index = w.bodies.size();
  // Set before any rebuild, because RebuildObject and DriverOf skip a collider without a record.
  collider.body_ = body.get();
  w.moved.Follow(*body);
  w.bySerial.emplace(body->serial, body.get());
  // The record keeps its address while the vector grows, so the raw pointers taken above stay
  // valid; `body` itself is empty after the move.
  w.bodies.push_back(std::move(body));
  Rigidbody* rb = collider.attachedRigidbody();
  if (rb && !rb->isKinematic()) {
    // A new collider may take over driving the body.
    w.RebuildObject(collider.object());
  } else {
    w.Build(*collider.body_);
  }
}

void PhysicsWorld::Unregister(Collider& collider) {
  detail::PhysicsBody* body = collider.body_;
  if (!body) return;
  detail::PhysicsWorldImpl& w = *impl_;
  Rigidbody* rb = body->rigidbody;
  if (rb && rb->driver_ == body) w.ReleaseDriver(*rb);
  w.Teardown(*body);
  w.moved.Unfollow(*body);
  collider.body_ = nullptr;
  w.bySerial.erase(body->serial);
  // Copied now, because the move below already frees the record when it is not the last one, and
  // `body` must not be used after that. With four records and index 1, record 3 moves into slot 1,
  // takes index 1, and the emptied last slot is popped.
  std::size_t index = body->index;
  if (index + 1 != w.bodies.size()) {
    w.bodies[index] = std::move(w.bodies.back());
    w.bodies[index]->index = index;
  }
  w.bodies.pop_back();  // frees the record
  // Only a dynamic body left without a driver, on an active object, needs another collider to take
  // over.
  if (rb && rb->driver_ == nullptr && !rb->isKinematic() && collider.object().activeInHierarchy()) {
    w.RebuildObject(collider.object());
  }
}

void PhysicsWorld::Rebuild(Collider& collider) {
  if (collider.body_) impl_->Build(*collider.body_);
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& body) {
  if (body.object().activeInHierarchy()) {
    impl_->RebuildObject(body.object());
    return;
  }
  // A deactivating object takes its colliders out on its own; the body keeps its motion.
  detail::PhysicsWorldImpl::ReleaseDriver(body);
}

void PhysicsWorld::RigidbodyParamsChanged(Rigidbody& body) {
  if (body.driver_) impl_->ApplyBodySettings(*body.driver_);
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& body, bool angular) const {
  if (body.driver_) {
    if (btRigidBody* dynamic = body.driver_->dynamicBody()) {
      return detail::FromBt(angular ? dynamic->getAngularVelocity() : dynamic->getLinearVelocity());
    }
  }
  return angular ? body.angularVelocity_ : body.velocity_;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, const Vector3& velocity, bool angular) {
  (angular ? body.angularVelocity_ : body.velocity_) = velocity;
  if (!body.driver_) return;
  if (btRigidBody* dynamic = body.driver_->dynamicBody()) {
    if (angular) {
      dynamic->setAngularVelocity(detail::ToBt(velocity));
    } else {
      dynamic->setLinearVelocity(detail::ToBt(velocity));
    }
    // A sleeping body would stay still despite its new velocity, so it is woken.
    dynamic->activate(true);
  }
}

void PhysicsWorld::AddBodyForce(Rigidbody& body, const Vector3& force, int mode) {
  btRigidBody* dynamic = body.driver_ ? body.driver_->dynamicBody() : nullptr;
  if (!dynamic) return;
  btVector3 f = detail::ToBt(force);
  switch (static_cast<ForceMode>(mode)) {
    case ForceMode::Force:
      dynamic->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides a force by the mass, so multiplying first cancels it: mass 2 and
      // acceleration 3 give a force of 6, and 6 / 2 is 3 again.
      dynamic->applyCentralForce(f * body.mass());
      break;
    case ForceMode::Impulse:
      dynamic->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      dynamic->setLinearVelocity(dynamic->getLinearVelocity() + f);
      break;
  }
  dynamic->activate(true);
}

// ---------------------------------------------------------------- static helpers

PhysicsWorld& Physics::World() { return Engine::Current().Module<PhysicsWorld>(); }

}  // namespace eng
