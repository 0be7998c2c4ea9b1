// The free copies of one pool, oldest first, each known by its handle so that
// asking whether a copy is free, adding one and taking the oldest cost the
// same with ten free copies or ten thousand. Read like a vector of handles.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"
#include "engine/base/ref.h"

class PoolFreeList {
 public:
  using Copy = eng::Ref<eng::Object>;
  using const_iterator = std::deque<Copy>::const_iterator;
  using value_type = Copy;

  // Handles are compared, not targets: an entry whose object was destroyed
  // never matches a live object, not even one made at the same address.
  bool Contains(const Copy& copy) const { return members_.contains(Key(copy)); }

  // Appends `copy`; false, and nothing changes, when it is already there.
  bool PushBack(const Copy& copy) {
    if (!members_.insert(Key(copy)).second) return false;
    copies_.push_back(copy);
    return true;
  }

  // Takes out the entry at `index`; the ones behind it move up. Constant time
  // at the front, where a pool takes its copies.
  void EraseAt(std::size_t index) {
    members_.erase(Key(copies_[index]));
    copies_.erase(copies_.begin() + static_cast<std::ptrdiff_t>(index));
  }

  // Takes out every entry that `drop` picks, keeping the order of the others.
  template <class Pred>
  void EraseIf(Pred drop) {
    std::erase_if(copies_, [&](const Copy& c) {
      if (!drop(c)) return false;
      members_.erase(Key(c));
      return true;
    });
  }

  // Empties the list, handing back what it held.
  std::vector<Copy> TakeAll() {
    std::vector<Copy> all(copies_.begin(), copies_.end());
    copies_.clear();
    members_.clear();
    return all;
  }

  std::size_t size() const { return copies_.size(); }
  bool empty() const { return copies_.empty(); }
  const Copy& operator[](std::size_t index) const { return copies_[index]; }
  const_iterator begin() const { return copies_.begin(); }
  const_iterator end() const { return copies_.end(); }

  friend bool operator==(const PoolFreeList& a, const PoolFreeList& b) { return a.copies_ == b.copies_; }
  friend bool operator==(const PoolFreeList& a, const std::vector<Copy>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  static std::uint64_t Key(const Copy& copy) {
    const eng::HandleId id = copy.handle();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
  }

  std::deque<Copy> copies_;
  std::unordered_set<std::uint64_t> members_;
};
