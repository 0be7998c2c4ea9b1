// The world's record of one registered collider and the Bullet objects made
// for it. Engine-internal.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace eng {
class Object;
class Rigidbody;
class Transform;
}  // namespace eng

namespace eng::detail {

enum class BodyMotion : std::uint8_t {
  Static,      // no body: stays, or moves only when its transform is set
  Kinematic,   // a kinematic body, or a collider that follows a dynamic body's object
  Dynamic,     // the collider that drives a dynamic body
  Controller,  // a character controller's capsule
};

struct PhysicsBody {
  Collider* collider = nullptr;
  Object* object = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the enabled body on the object, if any
  std::uint64_t serial = 0;        // new for every registration: contacts are keyed by it
  std::uint64_t creationId = 0;    // the collider's, for result and callback order
  std::size_t index = 0;           // place in the world's list
  std::uint32_t watchSlot = 0;     // the transform's place among the ones the world watches
  BodyMotion motion = BodyMotion::Static;
  bool trigger = false;
  bool inWorld = false;            // in Bullet's world: it has a shape and a pose that are numbers
  bool badPoseLogged = false;

  std::uint32_t syncedVersion = 0;  // the transform version the Bullet pose was taken from
  Vector3 syncedScale{1, 1, 1};
  Vector3 offset{0, 0, 0};          // the collider's centre, scaled, in the object's rotated frame
  Vector3 lastPosition{0, 0, 0};    // pose at the previous step, for a kinematic body's velocity
  Vector3 velocity{0, 0, 0};        // at the start of the current step

  // Bullet's objects. The shape refers to the mesh arrays, the object to the shape.
  std::vector<btScalar> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btBvhTriangleMeshShape> meshShape;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object3d;  // a btRigidBody when Dynamic

  btRigidBody* dynamicBody() const {
    return motion == BodyMotion::Dynamic ? static_cast<btRigidBody*>(object3d.get()) : nullptr;
  }
};

inline PhysicsBody* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

}  // namespace eng::detail
