// The transforms that registered colliders follow, and which of them moved
// since their colliders were last placed. The transforms say when they move,
// so placing what moved costs nothing while the world stands still, however
// many colliders it holds. Engine-internal.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/transform.h"

namespace eng::detail {

struct PhysicsBody;

class MovedTransforms final : public TransformWatcher {
 public:
  MovedTransforms() = default;
  MovedTransforms(const MovedTransforms&) = delete;
  MovedTransforms& operator=(const MovedTransforms&) = delete;
  ~MovedTransforms();

  // From registration to unregistration a body's transform is watched; the
  // transform's first body starts the watch, its last one ends it.
  void Follow(PhysicsBody& body);
  void Unfollow(PhysicsBody& body);

  // Calls place(body) for every body on a transform that moved since the
  // last call (a transform that moved and moved back included), then forgets
  // the moves. `place` must not follow or unfollow bodies.
  template <class Place>
  void Drain(Place&& place) {
    for (std::size_t k = 0; k < queue_.size(); ++k) {
      Entry& entry = entries_[queue_[k]];
      entry.queued = false;
      if (!entry.transform) continue;  // destroyed: its bodies are on their way out
      for (PhysicsBody* body : entry.bodies) place(*body);
    }
    queue_.clear();
  }

  void TransformMoved(std::uint32_t slot) override;
  void TransformGone(std::uint32_t slot) override;

 private:
  struct Entry {
    Transform* transform = nullptr;  // nullptr: a free slot, or a transform already destroyed
    std::vector<PhysicsBody*> bodies;
    // In the queue. A freed slot keeps its flag: it may still be queued, and
    // the transform that takes it over is then drained with it.
    bool queued = false;
  };

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> queue_;
};

}  // namespace eng::detail
