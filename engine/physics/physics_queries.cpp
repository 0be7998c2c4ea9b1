// Ray casts, line casts and sphere overlaps against the colliders in the world.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/detail/physics_world_impl.h"

namespace eng {
namespace {

using detail::BodyOf;
using detail::PhysicsBody;

// An overlap counts when the shapes touch within 0.1 mm.
constexpr float kOverlapTouch = 1e-4f;

// The caller's layer mask and trigger choice, tested against each candidate object by both the ray
// callbacks and the overlap collector.
struct QueryFilter {
  int mask;
  bool triggers;
  bool Accepts(const btCollisionObject* object) const {
    const PhysicsBody* body = BodyOf(object);
    if (!body || !body->inWorld) return false;
    if (body->trigger && !triggers) return false;
    // Bit n of the mask stands for layer n: mask 5 accepts layer 2 (5 >> 2 is 1) and refuses layer
    // 1 (5 >> 1 is 2, low bit 0). The & 31 keeps the shift inside the width of the mask.
    return ((static_cast<unsigned>(mask) >> (body->object->layer() & 31)) & 1u) != 0;
  }
};

// A ray result of Bullet's that only sees what the query's filter accepts.
template <class Result>
struct FilteredRay final : Result {
  FilteredRay(const btVector3& from, const btVector3& to, QueryFilter f)
      : Result(from, to), filter(f), length((to - from).length()) {}
  // Takes the place of Bullet's group and mask test. AddToWorld gives every object the same
  // default filter, so layers and triggers are told apart here.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // A mesh is a surface with no inside: a ray that starts on it (a shot
    // carried on from where it struck a wall, its start a rounding error
    // short of the face) does not hit it again, as a ray that starts inside
    // a convex shape does not hit that shape.
    const PhysicsBody* body = BodyOf(result.m_collisionObject);
    // The hit fraction runs from 0 to 1 along the ray, so it is multiplied by the length before it
    // is compared with a distance: on a ray of 10, a fraction of 0.000005 is 0.00005 and is
    // skipped.
    if (body && body->meshShape && result.m_hitFraction * length <= kOverlapTouch) {
      // Returning the current closest fraction without calling the base records no hit and does
      // not shorten the ray, so faces further on can still be found.
      return this->m_closestHitFraction;
    }
    return Result::addSingleResult(result, normalInWorldSpace);
  }
  QueryFilter filter;
  btScalar length;
};
using ClosestRay = FilteredRay<btCollisionWorld::ClosestRayResultCallback>;
using AllRays = FilteredRay<btCollisionWorld::AllHitsRayResultCallback>;

// Gathers the bodies that touch the probe. One body can be added several times, once per contact
// point, so OverlapSphere removes the duplicates afterwards.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject& p, QueryFilter f) : probe(p), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // The distance is positive across a gap and negative when the shapes interpenetrate, so deep
    // overlaps pass this test.
    if (point.getDistance() > kOverlapTouch) return 0;
    // The probe may come as either of the two objects, so the collider is whichever one is not the
    // probe.
    const btCollisionObject* other = a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
    if (PhysicsBody* body = BodyOf(other)) found.push_back(body);
    return 0;
  }
  const btCollisionObject& probe;
  QueryFilter filter;
  std::vector<PhysicsBody*> found;
};

// An infinite maxDistance is accepted, since only NaN and negative values are refused; CastSegment
// then cuts it to the longest ray.
bool ValidRay(const char* query, const Vector3& origin, const Vector3& direction, float maxDistance) {
  if (!detail::IsFinite(origin) || !detail::IsFinite(direction) || std::isnan(maxDistance)) {
    Log::Error(std::string("Physics.") + query + ": an origin, direction or distance that is not a number finds nothing");
    return false;
  }
  // This is a squared length, so directions shorter than about 1e-10 are refused before
  // CastSegment normalizes them.
  if (glm::dot(direction, direction) < 1e-20f) {
    Log::Error(std::string("Physics.") + query + ": a zero direction finds nothing");
    return false;
  }
  if (maxDistance < 0) {
    Log::Error(std::string("Physics.") + query + ": a negative distance finds nothing");
    return false;
  }
  return true;
}

struct RaySegment {
  btVector3 from;
  btVector3 to;
  float length;
};

// The segment a ray query casts, cut at the longest ray; nothing for a ray of
// no length or one that cannot be cast (logged).
std::optional<RaySegment> CastSegment(const char* query, const Vector3& origin, const Vector3& direction,
                                      float maxDistance) {
  // Validation runs first, so a bad origin or direction is logged even when the distance is zero;
  // a valid ray of zero distance ends quietly.
  if (!ValidRay(query, origin, direction, maxDistance) || maxDistance == 0) return std::nullopt;
  const float length = std::min(maxDistance, PhysicsWorld::kMaxRayDistance);
  // The length kept here is the one after the cut. Callers multiply hit fractions by it, so a
  // fraction of 0.25 on a segment of 40 gives a distance of 10.
  return RaySegment{detail::ToBt(origin), detail::ToBt(origin + glm::normalize(direction) * length), length};
}

// The object must have a PhysicsBody behind it, as BodyOf's result is used unchecked. Ray hits
// meet this because QueryFilter refuses objects without one.
RaycastHit MakeHit(const btVector3& point, const btVector3& normal, float distance, const btCollisionObject* object) {
  RaycastHit hit;
  hit.point = detail::FromBt(point);
  hit.normal = Normalized(detail::FromBt(normal));
  hit.distance = distance;
  hit.collider = Ref<Collider>(BodyOf(object)->collider);
  return hit;
}

}  // namespace

// Writes to hit only when it returns true; otherwise the caller's value stays as it was.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, QueryTriggers triggers) {
  const std::optional<RaySegment> segment = CastSegment("Raycast", origin, direction, maxDistance);
  if (!segment) return false;
  // Moves colliders to where their transforms are now, so a query made between steps does not see
  // old poses.
  SyncTransforms();
  ClosestRay ray(segment->from, segment->to, QueryFilter{layerMask, triggers == QueryTriggers::Include});
  impl_->world.rayTest(segment->from, segment->to, ray);
  if (!ray.hasHit()) return false;
  hit = MakeHit(ray.m_hitPointWorld, ray.m_hitNormalWorld, ray.m_closestHitFraction * segment->length,
                ray.m_collisionObject);
  return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
  RaycastHit ignored;
  return Raycast(origin, direction, maxDistance, layerMask, ignored, triggers);
}

// Returns at most one hit per collider, ordered by the colliders' creation ids and not by
// distance; a caller that needs the nearest first must sort the result.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggers triggers) {
  std::vector<RaycastHit> hits;
  const std::optional<RaySegment> segment = CastSegment("RaycastAll", origin, direction, maxDistance);
  if (!segment) return hits;
  SyncTransforms();
  AllRays ray(segment->from, segment->to, QueryFilter{layerMask, triggers == QueryTriggers::Include});
  impl_->world.rayTest(segment->from, segment->to, ray);
  // A mesh reports every triangle it crosses: keep each collider's nearest.
  std::vector<int> order(static_cast<std::size_t>(ray.m_collisionObjects.size()));
  // Bullet fills parallel arrays, so indices are sorted and the arrays stay untouched.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  auto id = [&](int i) { return BodyOf(ray.m_collisionObjects[i])->creationId; };
  // Groups hits by collider, nearest first. Collider 7 at fractions 0.6 and 0.2 and collider 3 at
  // 0.5 become 3 (0.5), 7 (0.2), 7 (0.6), and the loop below drops the last.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return id(a) != id(b) ? id(a) < id(b) : ray.m_hitFractions[a] < ray.m_hitFractions[b];
  });
  for (std::size_t k = 0; k < order.size(); ++k) {
    int i = order[k];
    if (k > 0 && id(order[k - 1]) == id(i)) continue;
    hits.push_back(MakeHit(ray.m_hitPointWorld[i], ray.m_hitNormalWorld[i], ray.m_hitFractions[i] * segment->length,
                           ray.m_collisionObjects[i]));
  }
  return hits;
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, int layerMask, RaycastHit& hit,
                            QueryTriggers triggers) {
  if (!detail::IsFinite(start) || !detail::IsFinite(end)) {
    Log::Error("Physics.Linecast: an end that is not a number finds nothing");
    return false;
  }
  Vector3 delta = end - start;
  float length = glm::length(delta);
  // Ends that nearly coincide find nothing, without a log entry, and the division below never sees
  // a zero length.
  if (length < 1e-7f) return false;
  // The hit distance is measured from start. A line longer than kMaxRayDistance is cut there by
  // CastSegment and does not reach its end.
  return Raycast(start, delta / length, length, layerMask, hit, triggers);
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggers triggers) {
  RaycastHit ignored;
  return Linecast(start, end, layerMask, ignored, triggers);
}

// Returns each touching collider once, in creation order, as plain pointers.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, int layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> result;
  if (!detail::IsFinite(centre) || !std::isfinite(radius) || radius < 0) {
    Log::Error("Physics.OverlapSphere: a centre or radius that is not a number, or a negative radius, finds nothing");
    return result;
  }
  SyncTransforms();
  // A radius of zero still finds the colliders around the point.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world. It points at the local sphere, so both must live until
  // contactTest returns.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  btTransform pose;
  pose.setIdentity();
  pose.setOrigin(detail::ToBt(centre));
  probe.setWorldTransform(pose);
  OverlapCollector collector(probe, QueryFilter{layerMask, triggers == QueryTriggers::Include});
  impl_->world.contactTest(&probe, collector);
  std::sort(collector.found.begin(), collector.found.end(),
            [](const PhysicsBody* a, const PhysicsBody* b) { return a->creationId < b->creationId; });
  // unique removes only neighbours that are equal; the sort by creation id has put the repeated
  // entries of a body side by side.
  collector.found.erase(std::unique(collector.found.begin(), collector.found.end()), collector.found.end());
  result.reserve(collector.found.size());
  for (PhysicsBody* body : collector.found) result.push_back(body->collider);
  return result;
}

}  // namespace eng
