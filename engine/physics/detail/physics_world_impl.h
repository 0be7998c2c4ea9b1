// The inside of PhysicsWorld: Bullet's world, the registered bodies, the
// layer matrix and the contacts of the last step. Engine-internal; the
// physics benchmark reaches Bullet's world through BulletWorldOf().
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/detail/physics_body.h"
#include "engine/physics/moved_transforms.h"
#include "engine/physics/physics_world.h"

namespace eng::detail {

enum class PairKind : std::uint8_t { None, Trigger, Collision };

// A pair's identity: the serials of its two registrations, lower first.
struct PairKey {
  std::uint64_t lo = 0;
  std::uint64_t hi = 0;
  friend bool operator==(const PairKey&, const PairKey&) = default;
  friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

// A pair that touched in the last step.
struct PairContact {
  PairKey key;
  PairKind kind = PairKind::None;
  Vector3 point{0, 0, 0};
  Vector3 normalTowardLo{0, 0, 0};  // from the `hi` collider towards the `lo` one
  float distance = 0;
};

struct PhysicsWorldImpl;

// Decides which broadphase pairs Bullet keeps at all (the lasting rules: not
// the layers, which the dispatcher reads afresh every step).
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Applies the pair rules and the layer matrix before Bullet's narrow phase.
class PairDispatcher final : public btCollisionDispatcher {
 public:
  PairDispatcher(btCollisionConfiguration* config, PhysicsWorldImpl& world);
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  PhysicsWorldImpl& world;
};

struct PhysicsWorldImpl {
  explicit PhysicsWorldImpl(PhysicsWorld& owner);
  ~PhysicsWorldImpl();

  PhysicsWorld& owner;
  // Declared in the order Bullet needs them; the world goes first on the way out.
  btDefaultCollisionConfiguration config;
  PairDispatcher dispatcher{&config, *this};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::unordered_map<std::uint64_t, PhysicsBody*> bySerial;
  std::uint64_t nextSerial = 1;
  std::array<std::uint32_t, 32> ignoredLayers{};  // bit b of entry a: a and b never meet
  Vector3 gravity{0, -9.81f, 0};
  std::vector<PairContact> contacts;  // sorted by key
  MovedTransforms moved;              // the registered bodies' transforms, and which of them moved

  static PhysicsWorldImpl& Of(PhysicsWorld& world) { return *world.impl_; }

  PhysicsBody* Find(std::uint64_t serial) const {
    auto it = bySerial.find(serial);
    return it == bySerial.end() ? nullptr : it->second;
  }
  bool LayersMeet(int a, int b) const { return ((ignoredLayers[a & 31] >> (b & 31)) & 1u) == 0; }
  bool LayersMeet(const PhysicsBody& a, const PhysicsBody& b) const;

  // physics_bodies.cpp: building and placing Bullet's objects.
  void Build(PhysicsBody& body);          // shape and object, added to the world when possible
  void Teardown(PhysicsBody& body);       // out of the world, objects freed
  bool MakeShape(PhysicsBody& body, const ShapeDesc& desc, const Vector3& scale);
  void Place(PhysicsBody& body);          // moves Bullet's object to the transform
  void AddToWorld(PhysicsBody& body);
  void RemoveFromWorld(PhysicsBody& body);
  void ApplyBodySettings(PhysicsBody& body);  // mass, gravity and sweeping of a dynamic body
  // The collider that drives a dynamic body: the first registered solid one
  // on its object, else the first trigger (never a mesh or a controller).
  Collider* DriverOf(const Rigidbody& body) const;
  // Rebuilds every registered collider of the object (its body changed).
  void RebuildObject(Object& object);
  // The body loses its driving collider: its motion waits on the Rigidbody
  // for the next one (a rebuild, a new collider, the object's return).
  static void ReleaseDriver(Rigidbody& body);

  // physics_contacts.cpp: the contacts of a step and their callbacks.
  void UpdateContacts();

  // physics_step.cpp
  void Step(float dt);
  void WriteBack();
};

PairKind Classify(const PhysicsBody& a, const PhysicsBody& b);

// For the physics benchmark and tests that compare with Bullet itself.
btDiscreteDynamicsWorld& BulletWorldOf(PhysicsWorld& world);

}  // namespace eng::detail
