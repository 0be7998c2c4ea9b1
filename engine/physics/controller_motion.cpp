// How a character controller moves: capsule sweeps through Bullet's world
// (convexSweepTest), in three phases.
//   1. Up: by the motion's rise, plus the step offset when the controller
//      stands on ground and moves sideways (so it can pass over low steps).
//   2. Sideways: collide and slide. A surface flatter than the slope limit is
//      slid along (up a ramp); a steeper one is treated as an upright wall.
//   3. Down: by the motion's fall plus what the step raised; a controller
//      that stood on ground also sticks to walkable ground up to the step
//      offset below (down ramps and stairs).
// A step that ends higher on ground steeper than the slope limit is undone
// and the move tried again without it: stepping must not climb steep slopes.
#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/detail/physics_world_impl.h"

namespace eng {
namespace {

using detail::BodyMotion;
using detail::BodyOf;
using detail::PhysicsBody;
using detail::PhysicsWorldImpl;

constexpr Vector3 kUp{0, 1, 0};
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetration = 4;

// What stops a controller: solid colliders of other objects in layers that
// meet its own. Triggers and dynamic bodies do not.
struct Obstacles {
  const PhysicsWorldImpl& world;
  const PhysicsBody& self;
  bool Block(const btCollisionObject* object) const {
    const PhysicsBody* body = BodyOf(object);
    if (!body || body == &self || !body->inWorld || body->object == self.object) return false;
    if (body->trigger || body->motion == BodyMotion::Dynamic) return false;
    return world.LayersMeet(self, *body);
  }
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, Obstacles o)
      : ClosestConvexResultCallback(from, to), obstacles(o), direction((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return obstacles.Block(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A surface the capsule moves along or away from (the one it just slid
    // on, or one it starts touching) does not stop it.
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  Obstacles obstacles;
  btVector3 direction;
};

struct ProbeRay final : btCollisionWorld::ClosestRayResultCallback {
  ProbeRay(const btVector3& from, const btVector3& to, Obstacles o) : ClosestRayResultCallback(from, to), obstacles(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return obstacles.Block(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  Obstacles obstacles;
};

struct Penetrations final : btCollisionWorld::ContactResultCallback {
  Penetrations(const btCollisionObject& s, Obstacles o) : self(s), obstacles(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return obstacles.Block(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() >= deepest) return 0;
    bool selfFirst = a->getCollisionObject() == &self;
    if (!obstacles.Block(selfFirst ? b->getCollisionObject() : a->getCollisionObject())) return 0;
    deepest = point.getDistance();
    // Bullet's normal points from the second object towards the first.
    out = detail::FromBt(selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
    return 0;
  }
  const btCollisionObject& self;
  Obstacles obstacles;
  float deepest = -1e-4f;  // only real overlaps
  Vector3 out{0, 0, 0};
};

struct Hit {
  bool hit = false;
  float fraction = 1;
  Vector3 normal{0, 1, 0};
  Vector3 point{0, 0, 0};
};

struct Attempt {
  Vector3 position;
  int flags = CharacterController::None;
  bool steepStep = false;
};

class Mover {
 public:
  Mover(PhysicsWorldImpl& world, PhysicsBody& self, const CharacterController& c)
      : world_(world),
        self_(self),
        shape_(static_cast<const btConvexShape&>(*self.shape)),
        obstacles_{world, self},
        skin_(c.skinWidth()),
        stepOffset_(c.stepOffset()),
        minWalkY_(std::cos(glm::radians(c.slopeLimit())) - 1e-4f) {}

  Hit Sweep(const Vector3& from, const Vector3& to) const {
    Hit h;
    if (glm::dot(to - from, to - from) < 1e-14f) return h;
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(detail::ToBt(from));
    b.setOrigin(detail::ToBt(to));
    SweepCallback callback(a.getOrigin(), b.getOrigin(), obstacles_);
    world_.world.convexSweepTest(&shape_, a, b, callback, 0);
    if (!callback.hasHit()) return h;
    h.hit = true;
    h.fraction = callback.m_closestHitFraction;
    h.normal = Normalized(detail::FromBt(callback.m_hitNormalWorld));
    h.point = detail::FromBt(callback.m_hitPointWorld);
    return h;
  }

  // The contact normal at an edge is rounded; the face just beyond the contact
  // (away from the capsule's axis) tells whether the ground is a step top or a slope.
  Vector3 GroundNormal(const Hit& h, const Vector3& centre) const {
    Vector3 away = h.point - centre;
    away.y = 0;
    float length = glm::length(away);
    Vector3 from = h.point + kUp * 0.05f + (length > 1e-4f ? away / length * 0.02f : Vector3{0, 0, 0});
    Vector3 to = from - kUp * 0.15f;
    ProbeRay ray(detail::ToBt(from), detail::ToBt(to), obstacles_);
    world_.world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return h.normal;
    Vector3 n = Normalized(detail::FromBt(ray.m_hitNormalWorld));
    return n.y < 0 ? -n : n;
  }

  // Something moved into the capsule (a door, another controller): push out before moving.
  Vector3 Depenetrate(Vector3 position) const {
    btCollisionObject& object = *self_.object3d;
    btTransform saved = object.getWorldTransform();
    for (int i = 0; i < kMaxDepenetration; ++i) {
      btTransform at = saved;
      at.setOrigin(detail::ToBt(position));
      object.setWorldTransform(at);
      Penetrations found(object, obstacles_);
      world_.world.contactTest(&object, found);
      if (glm::dot(found.out, found.out) < 0.5f) break;
      position += found.out * (-found.deepest + 1e-3f);
    }
    object.setWorldTransform(saved);
    return position;
  }

  Vector3 Slide(Vector3 position, const Vector3& motion, int& flags) const {
    Vector3 remaining = motion;
    for (int i = 0; i < kMaxSlides; ++i) {
      float length = glm::length(remaining);
      if (length < 1e-6f) break;
      Vector3 direction = remaining / length;
      Hit h = Sweep(position, position + remaining);
      if (!h.hit) {
        position += remaining;
        break;
      }
      Vector3 n = h.normal;
      if (n.y < minWalkY_) {
        // Too steep to walk: it stops the capsule like an upright wall.
        n.y = 0;
        float flat = glm::length(n);
        if (flat < 1e-4f) break;
        n /= flat;
        flags |= CharacterController::Sides;
      }
      float approach = std::max(-glm::dot(direction, n), 0.1f);
      // Stop skinWidth short of the surface, measured across it.
      float advance = std::max(0.0f, h.fraction * length - skin_ / approach);
      position += direction * advance;
      remaining = direction * (length - advance);
      remaining -= n * glm::dot(remaining, n);
      if (glm::dot(remaining, motion) <= 1e-9f) break;
    }
    return position;
  }

  Attempt Try(const Vector3& start, const Vector3& motion, bool grounded, bool allowStep) const {
    Attempt result{start};
    Vector3 position = start;
    Vector3 sideways{motion.x, 0, motion.z};
    float up = std::max(motion.y, 0.0f);
    float down = std::max(-motion.y, 0.0f);
    float step = allowStep && grounded && glm::dot(sideways, sideways) > 1e-12f ? stepOffset_ : 0.0f;

    float raised = 0;
    if (up + step > 0) {
      float wanted = up + step;
      Hit h = Sweep(position, position + kUp * wanted);
      raised = h.hit ? std::max(0.0f, h.fraction * wanted - skin_) : wanted;
      if (h.hit && raised < up) result.flags |= CharacterController::Above;
      position.y += raised;
    }
    float stepRaised = std::max(0.0f, raised - up);

    position = Slide(position, sideways, result.flags);

    float drop = stepRaised + down;
    float stick = grounded && up == 0 ? stepOffset_ : 0.0f;
    float probe = drop + stick + skin_;
    Hit h = Sweep(position, position - kUp * probe);
    bool landed = false;
    Vector3 ground{0, 1, 0};
    if (h.hit) {
      float d = std::max(0.0f, h.fraction * probe - skin_);
      ground = GroundNormal(h, position - kUp * (h.fraction * probe));
      if (d <= drop + 1e-5f || ground.y >= minWalkY_) {
        position.y -= d;
        landed = true;
        if (h.normal.y > 1e-3f) result.flags |= CharacterController::Below;
      } else {
        position.y -= drop;
      }
    } else {
      position.y -= drop;
    }
    result.steepStep = stepRaised > 1e-5f && landed && ground.y < minWalkY_ && position.y > start.y + 1e-4f;
    result.position = position;
    return result;
  }

 private:
  PhysicsWorldImpl& world_;
  PhysicsBody& self_;
  const btConvexShape& shape_;
  Obstacles obstacles_;
  float skin_;
  float stepOffset_;
  float minWalkY_;
};

}  // namespace

int PhysicsWorld::MoveController(CharacterController& controller, const Vector3& motion) {
  PhysicsBody* body = controller.body_;
  if (!body) return CharacterController::None;
  if (!detail::IsFinite(motion)) {
    Log::Error(controller.Label("CharacterController") + ": Move with a motion that is not a number is refused");
    return controller.flags_;
  }
  SyncTransforms();
  // Out of the world: its pose is not a number (logged when it was placed).
  if (!body->inWorld) return controller.flags_;

  Mover mover(*impl_, *body, controller);
  Vector3 start = detail::FromBt(body->object3d->getWorldTransform().getOrigin());
  Vector3 from = mover.Depenetrate(start);
  bool grounded = controller.isGrounded();
  Attempt result = mover.Try(from, motion, grounded, true);
  if (result.steepStep) result = mover.Try(from, motion, grounded, false);

  Vector3 moved = result.position - start;
  Transform& t = controller.transform();
  t.SetPosition(t.position() + moved);
  impl_->Place(*body);
  controller.flags_ = static_cast<CharacterController::CollisionFlags>(result.flags);
  float dt = engine().time().deltaTime;
  controller.velocity_ = dt > 0 ? moved / dt : Vector3{0, 0, 0};
  return result.flags;
}

}  // namespace eng
