// The physics of one engine, on Bullet: colliders, bodies, controllers, the
// layer collision matrix, queries, and trigger and collision callbacks. Made
// on first use through engine.Module<PhysicsWorld>() (the first collider does
// it). See docs/engine.md, "Physics", for the rules in full.
//
// Each physics step (after the per-step calls): colliders whose transform
// changed are moved to it, dynamic bodies are simulated and write their poses
// back, then trigger enter/stay/exit and collision enter/exit calls run.
// Queries first move every collider whose transform changed, so they see the
// poses of this moment; the transforms say which moved, so a still world costs
// a query nothing. Results with several colliders come in ascending
// collider creation id.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace eng {

class Collider;
class CharacterController;
class Object;
class Rigidbody;

namespace detail {
struct PhysicsWorldImpl;
}

class PhysicsWorld final : public EngineModule {
 public:
  // Rays longer than this (an "infinite" ray too) are cut to it.
  static constexpr float kMaxRayDistance = 100000.0f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  void OnPhysicsStep(float fixedDeltaTime) override;

  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);

  // Whether contacts and triggers between layers a and b are computed at all;
  // controllers pass through colliders of ignored layers. Queries filter by
  // their mask only. Symmetric; layers outside 0..31 are refused and logged.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // The closest hit along the ray within maxDistance. A ray that starts inside
  // a convex collider, or on a mesh's surface, does not hit that collider.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Include);
  bool Raycast(const Vector3& origin, const Vector3& direction,
               float maxDistance = std::numeric_limits<float>::infinity(),
               int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Include);
  // One hit per collider (its closest), in ascending collider creation id.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     int layerMask = kDefaultRaycastLayers,
                                     QueryTriggers triggers = QueryTriggers::Include);
  // The closest hit on the segment from start to end.
  bool Linecast(const Vector3& start, const Vector3& end, int layerMask, RaycastHit& hit,
                QueryTriggers triggers = QueryTriggers::Include);
  bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                QueryTriggers triggers = QueryTriggers::Include);
  // Colliders that touch or overlap the sphere, in ascending collider creation
  // id. The pointers are for use at once; keep Ref<Collider> across frames.
  std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Include);

  // Moves every collider whose transform changed since it was last placed.
  // Queries and steps do this themselves.
  void SyncTransforms();

  // How many colliders are in the world now (enabled, on active objects, with a usable shape and pose).
  int colliderCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  friend struct detail::PhysicsWorldImpl;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // Rebuilds the collider's shape and body; its current contacts carry on.
  void Rebuild(Collider& collider);
  // A body was enabled, disabled or changed kind: rebuilds its object's colliders.
  void RigidbodyChanged(Rigidbody& body);
  void RigidbodyParamsChanged(Rigidbody& body);
  Vector3 BodyVelocity(const Rigidbody& body, bool angular) const;
  void SetBodyVelocity(Rigidbody& body, const Vector3& velocity, bool angular);
  void AddBodyForce(Rigidbody& body, const Vector3& force, int mode);
  int MoveController(CharacterController& controller, const Vector3& motion);

  std::unique_ptr<detail::PhysicsWorldImpl> impl_;
};

// Static helpers on the current engine's physics.
class Physics {
 public:
  static PhysicsWorld& World();
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Include) {
    return World().Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
  }
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Include) {
    return World().Raycast(origin, direction, maxDistance, layerMask, triggers);
  }
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            int layerMask = kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::Include) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  }
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask, RaycastHit& hit,
                       QueryTriggers triggers = QueryTriggers::Include) {
    return World().Linecast(start, end, layerMask, hit, triggers);
  }
  static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = kDefaultRaycastLayers,
                       QueryTriggers triggers = QueryTriggers::Include) {
    return World().Linecast(start, end, layerMask, triggers);
  }
  static std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, int layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Include) {
    return World().OverlapSphere(centre, radius, layerMask, triggers);
  }
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) { World().IgnoreLayerCollision(a, b, ignore); }
  static bool GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
  static Vector3 gravity() { return World().gravity(); }
  static void SetGravity(const Vector3& g) { World().SetGravity(g); }
};

}  // namespace eng
