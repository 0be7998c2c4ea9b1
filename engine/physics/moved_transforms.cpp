/*
 * Keeps one slot per watched transform, shared by the bodies that follow it. A move queues the
 * slot once, and draining the queue visits those bodies. Slots are recycled, never erased, because
 * bodies and transforms hold their indices.
 */
#include "engine/physics/moved_transforms.h"

#include <algorithm>

#include "engine/physics/detail/physics_body.h"

namespace eng::detail {

MovedTransforms::~MovedTransforms() {
  for (Entry& entry : entries_) {
    if (entry.transform) entry.transform->SetWatcher(nullptr);
  }
}

void MovedTransforms::Follow(PhysicsBody& body) {
  Transform& transform = *body.transform;
  // Already watched: a second collider on the same transform joins the existing slot.
  if (transform.watcher() == this) {
    body.watchSlot = transform.watchSlot();
    entries_[body.watchSlot].bodies.push_back(&body);
    return;
  }
  std::uint32_t slot;
  if (freeSlots_.empty()) {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  }
  Entry& entry = entries_[slot];
  entry.transform = &transform;
  entry.bodies.push_back(&body);
  body.watchSlot = slot;
  transform.SetWatcher(this, slot);
}

void MovedTransforms::Unfollow(PhysicsBody& body) {
  Entry& entry = entries_[body.watchSlot];
  std::erase(entry.bodies, &body);
  // With two bodies in a slot, the first to leave keeps the watch and the second frees it.
  if (!entry.bodies.empty()) return;
  // A transform already destroyed told us so and is not touched.
  if (entry.transform) entry.transform->SetWatcher(nullptr);
  entry.transform = nullptr;
  freeSlots_.push_back(body.watchSlot);
}

void MovedTransforms::TransformMoved(std::uint32_t slot) {
  Entry& entry = entries_[slot];
  // Ten moves between drains still leave one queue entry.
  if (entry.queued) return;
  entry.queued = true;
  queue_.push_back(slot);
}

// The slot is not freed yet: its bodies still refer to it until the last one unfollows.
void MovedTransforms::TransformGone(std::uint32_t slot) { entries_[slot].transform = nullptr; }

}  // namespace eng::detail
