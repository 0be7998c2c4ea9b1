/*
 * Ties a collider's life cycle to the physics world. Enabling registers it; disabling, destroying
 * or freeing it unregisters it, and body_ is non-null only while it is registered. That pointer
 * therefore guards every path that touches the world, and a setter used on an unregistered
 * collider changes only its own fields. The Accept helpers vet values for subclasses, which report
 * a changed shape through ShapeChanged.
 */
#include "engine/physics/collider.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Collider::~Collider() {
  // Normally OnDisable took it out already; this covers a collider freed any other way.
  if (body_) {
    // The lookup may yield null, in which case there is no world left to leave.
    if (PhysicsWorld* world = engine().FindModule<PhysicsWorld>()) world->Unregister(*this);
  }
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  // Set before registering again, so that the new registration sees the new value.
  isTrigger_ = trigger;
  if (!body_) return;
  // A new registration: the old contacts end without exits, current overlaps enter.
  PhysicsWorld& world = engine().Module<PhysicsWorld>();
  world.Unregister(*this);
  world.Register(*this);
}

const std::string& Collider::tag() const { return object().tag(); }
bool Collider::CompareTag(std::string_view tag) const { return object().CompareTag(tag); }
int Collider::layer() const { return object().layer(); }

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* body = object().GetComponent<Rigidbody>();
  // A disabled body counts as none.
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::Awake() { ownerKnown_ = true; }

void Collider::OnEnable() { engine().Module<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (body_) {
    if (PhysicsWorld* world = engine().FindModule<PhysicsWorld>()) world->Unregister(*this);
  }
}

void Collider::OnDestroy() { OnDisable(); }

void Collider::ShapeChanged() {
  // Unregistered colliders need no rebuild, since their shape is described when they register.
  if (body_) engine().Module<PhysicsWorld>().Rebuild(*this);
}

bool Collider::AcceptCenter(const Vector3& center, std::string_view type) const {
  if (detail::IsFinite(center)) return true;
  Log::Error(Label(type) + ": a centre that is not a number is refused");
  return false;
}

bool Collider::AcceptLength(float value, std::string_view type, std::string_view what, bool allowZero) const {
  // NaN and infinity fail first. Zero passes only with allowZero; -1 fails either way.
  if (std::isfinite(value) && (value > 0 || (allowZero && value == 0))) return true;
  Log::Error(Label(type) + ": " + std::string(what) + " " + std::to_string(value) + " is refused; it must be " +
             (allowZero ? "zero or more" : "positive"));
  return false;
}

std::string Collider::Label(std::string_view type) const {
  std::string label(type);
  if (ownerKnown_) label += " on " + object().name();
  return label;
}

}  // namespace eng
