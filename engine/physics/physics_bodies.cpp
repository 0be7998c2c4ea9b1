// Building Bullet's shapes and objects for registered colliders, and placing
// them where their transforms are.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"

namespace eng::detail {
namespace {

// Scaled to zero (a pop-in tween starts there) a shape still needs a size:
// Bullet's algorithms divide by it.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;

float Extent(float v) { return std::max(std::fabs(v), kMinExtent); }

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
  float cylinder = std::max(0.0f, height - 2.0f * radius);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(radius, cylinder);
  }
}

}  // namespace

bool PhysicsWorldImpl::MakeShape(PhysicsBody& body, const ShapeDesc& desc, const Vector3& scale) {
  body.shape.reset();
  body.meshShape.reset();
  body.meshArray.reset();
  body.meshVertices.clear();
  body.meshIndices.clear();
  Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  if (!IsFinite(s)) return false;
  body.offset = desc.center * scale;
  switch (desc.kind) {
    case ShapeKind::Box: {
      btVector3 half(Extent(desc.size.x * s.x * 0.5f), Extent(desc.size.y * s.y * 0.5f),
                     Extent(desc.size.z * s.z * 0.5f));
      auto box = std::make_unique<btBoxShape>(half);
      // Bullet keeps the margin inside the box; a thin box needs a thinner one.
      box->setMargin(std::min(kBoxMargin, 0.25f * half[half.minAxis()]));
      body.shape = std::move(box);
      break;
    }
    case ShapeKind::Sphere:
      body.shape = std::make_unique<btSphereShape>(Extent(desc.radius * std::max({s.x, s.y, s.z})));
      break;
    case ShapeKind::Capsule: {
      int axis = std::clamp(desc.axis, 0, 2);
      float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
      float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
      body.shape = MakeCapsule(Extent(desc.radius * across), Extent(desc.height * along), axis);
      break;
    }
    case ShapeKind::Mesh: {
      if (!desc.vertices || !desc.indices || desc.indices->size() < 3) return false;
      body.meshVertices.reserve(desc.vertices->size() * 3);
      for (const Vector3& v : *desc.vertices) {
        body.meshVertices.push_back(v.x);
        body.meshVertices.push_back(v.y);
        body.meshVertices.push_back(v.z);
      }
      body.meshIndices = *desc.indices;
      body.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(body.meshIndices.size() / 3), body.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(desc.vertices->size()), body.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
      body.meshShape = std::make_unique<btBvhTriangleMeshShape>(body.meshArray.get(), true, true);
      // Scale keeps its sign here: a mirrored wall stays mirrored.
      btVector3 meshScale(scale.x, scale.y, scale.z);
      for (int i = 0; i < 3; ++i) {
        if (std::fabs(meshScale[i]) < kMinExtent) meshScale[i] = kMinExtent;
      }
      body.shape = std::make_unique<btScaledBvhTriangleMeshShape>(body.meshShape.get(), meshScale);
      break;
    }
  }
  return body.shape != nullptr;
}

void PhysicsWorldImpl::AddToWorld(PhysicsBody& body) {
  if (body.inWorld || !body.object3d) return;
  if (btRigidBody* rb = body.dynamicBody()) {
    world.addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplyBodySettings(body);
  } else {
    world.addCollisionObject(body.object3d.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  body.inWorld = true;
}

void PhysicsWorldImpl::RemoveFromWorld(PhysicsBody& body) {
  if (!body.inWorld) return;
  if (btRigidBody* rb = body.dynamicBody()) {
    world.removeRigidBody(rb);
  } else {
    world.removeCollisionObject(body.object3d.get());
  }
  body.inWorld = false;
}

void PhysicsWorldImpl::Teardown(PhysicsBody& body) {
  RemoveFromWorld(body);
  body.object3d.reset();
  body.shape.reset();
  body.meshShape.reset();
  body.meshArray.reset();
}

void PhysicsWorldImpl::ApplyBodySettings(PhysicsBody& body) {
  btRigidBody* rb = body.dynamicBody();
  if (!rb || !body.rigidbody) return;
  const Rigidbody& settings = *body.rigidbody;
  btVector3 inertia(0, 0, 0);
  body.shape->calculateLocalInertia(settings.mass(), inertia);
  rb->setMassProps(settings.mass(), inertia);
  rb->updateInertiaTensor();
  rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  rb->setGravity(settings.useGravity() ? ToBt(gravity) : btVector3(0, 0, 0));
  // A thrown grenade is small and fast: sweep it between steps so it cannot
  // pass through a thin wall.
  btVector3 centre;
  btScalar radius = 0;
  body.shape->getBoundingSphere(centre, radius);
  rb->setCcdMotionThreshold(radius * 0.5f);
  rb->setCcdSweptSphereRadius(radius * 0.4f);
  rb->activate(true);
}

void PhysicsWorldImpl::Build(PhysicsBody& body) {
  // A dynamic body's motion survives the rebuild on its Rigidbody.
  if (body.rigidbody && body.rigidbody->driver_ == &body) ReleaseDriver(*body.rigidbody);
  Teardown(body);

  Collider& collider = *body.collider;
  body.trigger = collider.isTrigger();
  body.rigidbody = nullptr;
  body.motion = BodyMotion::Static;
  bool controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
  Rigidbody* rb = controller ? nullptr : collider.attachedRigidbody();
  if (controller) {
    body.motion = BodyMotion::Controller;
  } else if (rb) {
    body.rigidbody = rb;
    body.motion = BodyMotion::Kinematic;
    if (!rb->isKinematic()) {
      if (DriverOf(*rb) == &collider) body.motion = BodyMotion::Dynamic;
    }
  }

  Vector3 scale = body.transform->lossyScale();
  // Place keeps a broken transform out of the world and rebuilds the shape once it is mended.
  if (!IsFinite(scale)) scale = Vector3{1, 1, 1};
  body.syncedScale = scale;
  if (!MakeShape(body, collider.Describe(), scale)) return;  // an empty mesh: nothing to collide with

  if (body.motion == BodyMotion::Dynamic) {
    btRigidBody::btRigidBodyConstructionInfo info(rb->mass(), nullptr, body.shape.get());
    info.m_angularDamping = 0.05f;
    auto dynamic = std::make_unique<btRigidBody>(info);
    dynamic->setLinearVelocity(ToBt(rb->velocity_));
    dynamic->setAngularVelocity(ToBt(rb->angularVelocity_));
    body.object3d = std::move(dynamic);
    rb->driver_ = &body;
  } else {
    body.object3d = std::make_unique<btCollisionObject>();
    body.object3d->setCollisionShape(body.shape.get());
  }
  int flags = body.object3d->getCollisionFlags();
  if (body.motion == BodyMotion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (body.motion == BodyMotion::Kinematic || body.motion == BodyMotion::Controller) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  }
  if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  body.object3d->setCollisionFlags(flags);
  // Static colliders sleep so Bullet does not recompute their boxes every
  // step (Place does when they move); moving ones never sleep, so what rests
  // on them keeps being simulated.
  body.object3d->setActivationState(body.motion == BodyMotion::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  body.object3d->setUserPointer(&body);
  Place(body);
  body.lastPosition = FromBt(body.object3d->getWorldTransform().getOrigin());
}

void PhysicsWorldImpl::Place(PhysicsBody& body) {
  Transform& t = *body.transform;
  body.syncedVersion = t.version();
  if (!body.object3d) return;
  Vector3 position = t.position();
  Quaternion rotation = t.rotation();
  Vector3 scale = t.lossyScale();
  if (!IsFinite(position) || !IsFinite(rotation) || !IsFinite(scale)) {
    if (!body.badPoseLogged) {
      Log::Error("Physics: " + body.object->name() +
                 " has a position, rotation or scale that is not a number; its collider leaves the world "
                 "until the transform is valid again");
      body.badPoseLogged = true;
    }
    RemoveFromWorld(body);
    return;
  }
  body.badPoseLogged = false;
  if (scale != body.syncedScale) {
    // A new size: rebuild the shape in place, keeping the record and its contacts.
    RemoveFromWorld(body);
    body.syncedScale = scale;
    if (!MakeShape(body, body.collider->Describe(), scale)) {
      Teardown(body);  // the object must not keep pointing at the old shape
      return;
    }
    body.object3d->setCollisionShape(body.shape.get());
  }
  btTransform pose;
  if (body.motion == BodyMotion::Controller) {
    // A controller's capsule stays upright whatever its object's rotation.
    pose.setIdentity();
  } else {
    pose.setRotation(ToBt(rotation));
  }
  pose.setOrigin(ToBt(position + rotation * body.offset));
  body.object3d->setWorldTransform(pose);
  body.object3d->setInterpolationWorldTransform(pose);
  if (!body.inWorld) {
    AddToWorld(body);
  } else {
    world.updateSingleAabb(body.object3d.get());
    if (btRigidBody* rb = body.dynamicBody()) rb->activate(true);
  }
}

}  // namespace eng::detail
