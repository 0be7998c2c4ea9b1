// Which pairs of colliders meet, and how: the rules shared by Bullet's
// broadphase, its narrow phase and the contact callbacks.
#include "engine/core/object.h"
#include "engine/physics/detail/physics_world_impl.h"

namespace eng::detail {
namespace {

// Runs Bullet's own pair processing only for pairs that meet now; a pair that
// stopped meeting (a layer changed) loses its contact points at once, so the
// solver does not keep pushing on stale ones.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (dispatcher.needsCollision(a, b)) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (pair.m_algorithm) {
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
}

}  // namespace

PairKind Classify(const PhysicsBody& a, const PhysicsBody& b) {
  // Colliders of one object never meet: a trigger on a moving crate does not
  // report the crate.
  if (a.object == b.object) return PairKind::None;
  if (a.trigger || b.trigger) return PairKind::Trigger;
  // Two solids meet only when a body is involved: static level geometry,
  // objects moved by transform and controllers (which sweep on their own)
  // have nothing to tell each other.
  if (a.rigidbody || b.rigidbody) return PairKind::Collision;
  return PairKind::None;
}

bool PhysicsWorldImpl::LayersMeet(const PhysicsBody& a, const PhysicsBody& b) const {
  return LayersMeet(a.object->layer(), b.object->layer());
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const PhysicsBody* ba = BodyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
  const PhysicsBody* bb = BodyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
  return ba && bb && Classify(*ba, *bb) != PairKind::None;
}

PairDispatcher::PairDispatcher(btCollisionConfiguration* config, PhysicsWorldImpl& owner)
    : btCollisionDispatcher(config), world(owner) {
  setNearCallback(&NearCallback);
}

bool PairDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicsBody* ba = BodyOf(a);
  const PhysicsBody* bb = BodyOf(b);
  // Bullet's own checks (sleeping, static pairs) do not apply: triggers on
  // static colliders must see static geometry too. Bullet's sweep of fast
  // bodies asks this as well, so they pass through ignored layers.
  return ba && bb && ba->inWorld && bb->inWorld && Classify(*ba, *bb) != PairKind::None &&
         world.LayersMeet(*ba, *bb);
}

}  // namespace eng::detail
