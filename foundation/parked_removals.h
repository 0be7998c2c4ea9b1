// Removal from callback lists that are walked by index while their callbacks
// run and may change them: the event hub's lists and the tick processor's.
// An entry removed during a walk may be the one whose callback is running,
// so it is parked until the outermost walk has ended instead of being
// destroyed under that call. Main thread only.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace kv {

template <class Entry>
class ParkedRemovals {
 public:
  // A walk in progress for as long as it lives; walks may nest. It ends also
  // when a callback's failure leaves the walk.
  class Walk {
   public:
    explicit Walk(ParkedRemovals& removals) : removals_(removals) { ++removals_.walks_; }
    ~Walk() {
      if (--removals_.walks_ == 0 && !removals_.parked_.empty()) removals_.Release();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

   private:
    ParkedRemovals& removals_;
  };

  // Takes list[index] out; the entries behind it move down by one.
  void Remove(std::vector<Entry>& list, std::size_t index) {
    RemoveWith([&] {
      Entry entry = std::move(list[index]);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
      return entry;
    });
  }

  // The same for a list of another shape: `take` takes the entry out of its
  // list and returns it.
  template <class Take>
  void RemoveWith(Take&& take) {
    if (walks_ > 0) parked_.reserve(parked_.size() + 1);  // so the move below cannot fail
    Entry entry = take();
    if (walks_ > 0) parked_.push_back(std::move(entry));
  }

 private:
  void Release() {
    // Moved out first: a callback's captures may reach the lists' owner
    // while they are destroyed, and may even start a walk of their own.
    std::vector<Entry> released = std::move(parked_);
    parked_.clear();
  }

  std::vector<Entry> parked_;
  int walks_ = 0;
};

}  // namespace kv
