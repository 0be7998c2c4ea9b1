// One physics step: place what moved, simulate the dynamic bodies, write
// their poses back, then report contacts.
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/rigidbody.h"

namespace eng {

void PhysicsWorld::SyncTransforms() {
  // Only the colliders on transforms that moved are read: nothing at all when
  // the world stands still, so every query can afford it. A transform that
  // moved and was set back, or whose pose the step itself wrote, is read and
  // left where it is.
  detail::PhysicsWorldImpl& w = *impl_;
  w.moved.Drain([&w](detail::PhysicsBody& body) {
    if (body.transform->version() != body.syncedVersion) w.Place(body);
  });
}

namespace detail {

void PhysicsWorldImpl::Step(float dt) {
  owner.SyncTransforms();
  // Velocities at the start of the step, for the collision records.
  for (auto& body : bodies) {
    if (!body->object3d) continue;
    Vector3 position = FromBt(body->object3d->getWorldTransform().getOrigin());
    switch (body->motion) {
      case BodyMotion::Dynamic:
        body->velocity = FromBt(body->dynamicBody()->getLinearVelocity());
        break;
      case BodyMotion::Kinematic:
        body->velocity = dt > 0 ? (position - body->lastPosition) / dt : Vector3{0, 0, 0};
        if (body->rigidbody && body->rigidbody->isKinematic()) body->rigidbody->velocity_ = body->velocity;
        break;
      case BodyMotion::Controller:
        body->velocity = static_cast<CharacterController*>(body->collider)->velocity();
        break;
      case BodyMotion::Static:
        body->velocity = Vector3{0, 0, 0};
        break;
    }
    body->lastPosition = position;
  }
  if (dt > 0) world.stepSimulation(dt, 0);
  WriteBack();
  UpdateContacts();
}

void PhysicsWorldImpl::WriteBack() {
  for (auto& body : bodies) {
    btRigidBody* rb = body->dynamicBody();
    if (!rb || !body->inWorld) continue;
    const btTransform& pose = rb->getWorldTransform();
    Quaternion rotation = FromBt(pose.getRotation());
    Vector3 position = FromBt(pose.getOrigin()) - rotation * body->offset;
    if (!IsFinite(position) || !IsFinite(rotation)) {
      // The solver blew up (an absurd force): put the body back where its
      // transform is, at rest, rather than spread the numbers.
      Log::Error("Physics: the body of " + body->object->name() +
                 " left the range of numbers; it is put back at rest");
      rb->setLinearVelocity(btVector3(0, 0, 0));
      rb->setAngularVelocity(btVector3(0, 0, 0));
      rb->clearForces();
      body->syncedVersion = body->transform->version() - 1;
      Place(*body);
      continue;
    }
    body->transform->SetPositionAndRotation(position, rotation);
    body->syncedVersion = body->transform->version();
    body->lastPosition = FromBt(pose.getOrigin());
  }
}

}  // namespace detail
}  // namespace eng
