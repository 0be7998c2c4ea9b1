// Trigger and collision callbacks of a step, from the contacts Bullet found.
//
// Bullet's broadphase pairs are bounding-box overlaps; a pair counts only
// when its narrow-phase contact says the shapes really touch. The touching
// pairs of this step are compared with those of the last one: new pairs
// enter, kept trigger pairs stay, lost pairs exit. A pair lost because a
// collider left the world (disabled, deactivated, destroyed, a pose that is
// not a number) or because its layers stopped meeting ends without an exit.
#include <algorithm>

#include "engine/base/guard.h"
#include "engine/core/object.h"
#include "engine/physics/detail/bullet_convert.h"
#include "engine/physics/detail/physics_world_impl.h"
#include "engine/physics/rigidbody.h"

namespace eng::detail {
namespace {

// Trigger overlaps: the shapes interpenetrate or touch within 0.1 mm.
constexpr float kTriggerTouch = 1e-4f;
// A resting body hovers around zero distance; a collision enters at 1 cm and
// holds while Bullet keeps the contact (about 2 cm), so rest does not flicker.
constexpr float kCollisionEnter = 0.01f;

enum class Phase { Enter, Stay, Exit };

struct ContactEvent {
  PairContact contact;
  Phase phase;
  std::uint64_t firstOrder;   // the lower collider creation id of the pair
  std::uint64_t secondOrder;  // the higher one
};

template <class Call>
void CallComponents(PhysicsWorldImpl& world, std::uint64_t selfSerial, std::uint64_t otherSerial, Call&& call) {
  PhysicsBody* self = world.Find(selfSerial);
  PhysicsBody* other = world.Find(otherSerial);
  if (!self || !other) return;
  Ref<Object> receiver(self->object);
  Ref<Collider> otherCollider(other->collider);
  for (std::size_t i = 0;; ++i) {
    // Callbacks may deactivate, disable or destroy anything: read it all again.
    Object* o = receiver.get();
    if (!o || !o->activeInHierarchy()) return;
    if (!world.Find(selfSerial) || !world.Find(otherSerial)) return;
    Collider* c = otherCollider.get();
    if (!c) return;
    const auto& components = o->components();
    if (i >= components.size()) return;
    Component* component = components[i].get();
    if (!component->isActiveAndEnabled()) continue;
    Guarded(component->typeName(), [&] { call(*component, *c); });
  }
}

Collision MakeCollision(const PhysicsBody& self, const PhysicsBody& other, const PairContact& contact) {
  Collision record;
  record.collider = Ref<Collider>(other.collider);
  record.rigidbody = Ref<Rigidbody>(other.rigidbody);
  record.point = contact.point;
  record.normal = self.serial == contact.key.lo ? contact.normalTowardLo : -contact.normalTowardLo;
  record.relativeVelocity = other.velocity - self.velocity;
  return record;
}

void Deliver(PhysicsWorldImpl& world, const ContactEvent& event) {
  PhysicsBody* a = world.Find(event.contact.key.lo);
  PhysicsBody* b = world.Find(event.contact.key.hi);
  if (!a || !b || !a->inWorld || !b->inWorld) return;
  // The trigger's object hears first; otherwise the older collider.
  bool aFirst = a->creationId < b->creationId;
  if (event.contact.kind == PairKind::Trigger && a->trigger != b->trigger) aFirst = a->trigger;
  std::uint64_t first = aFirst ? a->serial : b->serial;
  std::uint64_t second = aFirst ? b->serial : a->serial;

  for (int side = 0; side < 2; ++side) {
    std::uint64_t self = side == 0 ? first : second;
    std::uint64_t other = side == 0 ? second : first;
    if (event.contact.kind == PairKind::Trigger) {
      CallComponents(world, self, other, [&](Component& c, Collider& with) {
        switch (event.phase) {
          case Phase::Enter:
            c.OnTriggerEnter(with);
            break;
          case Phase::Stay:
            c.OnTriggerStay(with);
            break;
          case Phase::Exit:
            c.OnTriggerExit(with);
            break;
        }
      });
    } else {
      PhysicsBody* s = world.Find(self);
      PhysicsBody* o = world.Find(other);
      if (!s || !o) return;
      Collision record = MakeCollision(*s, *o, event.contact);
      CallComponents(world, self, other, [&](Component& c, Collider&) {
        if (event.phase == Phase::Enter) {
          c.OnCollisionEnter(record);
        } else {
          c.OnCollisionExit(record);
        }
      });
    }
  }
}

}  // namespace

void PhysicsWorldImpl::UpdateContacts() {
  std::vector<PairContact> touching;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    PhysicsBody* a = BodyOf(m->getBody0());
    PhysicsBody* b = BodyOf(m->getBody1());
    if (!a || !b || !a->inWorld || !b->inWorld || !LayersMeet(*a, *b)) continue;
    PairKind kind = Classify(*a, *b);
    if (kind == PairKind::None) continue;
    int deepest = 0;
    for (int p = 1; p < points; ++p) {
      if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
    }
    const btManifoldPoint& point = m->getContactPoint(deepest);
    PairKey key{std::min(a->serial, b->serial), std::max(a->serial, b->serial)};
    float limit = kTriggerTouch;
    if (kind == PairKind::Collision) {
      bool held = std::binary_search(contacts.begin(), contacts.end(), PairContact{key},
                                     [](const PairContact& x, const PairContact& y) { return x.key < y.key; });
      limit = held ? m->getContactBreakingThreshold() : kCollisionEnter;
    }
    if (point.getDistance() > limit) continue;
    PairContact contact;
    contact.key = key;
    contact.kind = kind;
    contact.distance = point.getDistance();
    contact.point = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
    // Bullet's normal points from body 1 towards body 0.
    Vector3 towardBody0 = FromBt(point.m_normalWorldOnB);
    contact.normalTowardLo = a->serial == key.lo ? towardBody0 : -towardBody0;
    touching.push_back(contact);
  }
  std::sort(touching.begin(), touching.end(), [](const PairContact& x, const PairContact& y) {
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });
  // One pair can have several manifolds (a mesh); keep its deepest contact.
  touching.erase(std::unique(touching.begin(), touching.end(),
                             [](const PairContact& x, const PairContact& y) { return x.key == y.key; }),
                 touching.end());

  std::vector<ContactEvent> events;
  auto order = [this](const PairContact& c, Phase phase) {
    const PhysicsBody* a = Find(c.key.lo);
    const PhysicsBody* b = Find(c.key.hi);
    std::uint64_t ia = a ? a->creationId : 0, ib = b ? b->creationId : 0;
    return ContactEvent{c, phase, std::min(ia, ib), std::max(ia, ib)};
  };
  auto stillMeets = [this](const PairContact& c) {
    const PhysicsBody* a = Find(c.key.lo);
    const PhysicsBody* b = Find(c.key.hi);
    return a && b && a->inWorld && b->inWorld && LayersMeet(*a, *b) && Classify(*a, *b) == c.kind;
  };
  std::size_t i = 0, j = 0;
  while (i < touching.size() || j < contacts.size()) {
    if (j == contacts.size() || (i < touching.size() && touching[i].key < contacts[j].key)) {
      events.push_back(order(touching[i++], Phase::Enter));
    } else if (i == touching.size() || contacts[j].key < touching[i].key) {
      if (stillMeets(contacts[j])) events.push_back(order(contacts[j], Phase::Exit));
      ++j;
    } else {
      if (touching[i].kind == PairKind::Trigger) events.push_back(order(touching[i], Phase::Stay));
      ++i;
      ++j;
    }
  }
  contacts = std::move(touching);

  std::stable_sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
    return x.firstOrder != y.firstOrder ? x.firstOrder < y.firstOrder : x.secondOrder < y.secondOrder;
  });
  for (const ContactEvent& event : events) Deliver(*this, event);
}

}  // namespace eng::detail
