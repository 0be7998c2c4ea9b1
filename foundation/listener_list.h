// The records registered under one event hub name, in registration order.
// A removed record leaves a gap that is closed once no send walks the list,
// so taking one out of thousands shifts nothing, and a record is found by
// its callback's identity without comparing every callback before it.
//
// A walk sees exactly what a walk by index over a plain vector sees when the
// length is read again before every step and removal closes the gap at once:
// a record added during the walk is reached later in it, and removing a
// record at or before the one being visited skips the record right after it.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/kv_base_event.h"

namespace kv {

class ListenerList {
 public:
  using Record = std::unique_ptr<KvBaseEvent>;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // One address per record kind, to tell kinds apart without looking at the records.
  template <class Kind>
  static const void* KindOf() {
    static constexpr char tag = 0;
    return &tag;
  }

  ListenerList() = default;
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;
  ListenerList(ListenerList&&) = default;

  // How many records are registered.
  std::size_t size() const { return live_; }

  // Appends a record of `kind` whose callback hashes to `identity`.
  void Append(Record record, std::size_t identity, const void* kind);

  // Whether every record is of `kind` (true for an empty list).
  bool AllOfKind(const void* kind) const { return kinds_.empty() || (kinds_.size() == 1 && kinds_[0].kind == kind); }

  // Slots run from 0 to slotCount(), in registration order; a removed
  // record's slot holds nullptr until the gaps are closed.
  std::size_t slotCount() const { return slots_.size(); }
  KvBaseEvent* At(std::size_t slot) const { return slots_[slot].record.get(); }
  // The first slot whose record's callback hashes to `identity` and `matches`, or npos.
  template <class Match>
  std::size_t FirstWith(std::size_t identity, Match&& matches) const {
    auto found = firstWith_.find(identity);
    if (found == firstWith_.end()) return npos;
    for (std::size_t slot = found->second; slot != npos; slot = slots_[slot].nextSame) {
      if (matches(*slots_[slot].record)) return slot;
    }
    return npos;
  }

  // Takes the record at `slot` out of the list and hands it over.
  Record TakeAt(std::size_t slot);

  // One walk over the records, in order; walks may nest and may outlive a
  // callback's failure.
  class Walk {
   public:
    explicit Walk(ListenerList& list) : list_(list), outer_(list.innermost_) { list_.innermost_ = this; }
    ~Walk() { list_.innermost_ = outer_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    // The next record, or nullptr at the end.
    KvBaseEvent* Next() {
      const std::vector<Slot>& slots = list_.slots_;
      while (slot_ < slots.size()) {
        KvBaseEvent* record = slots[slot_++].record.get();
        if (!record) continue;
        // Records before the walk's place that were removed since are no longer
        // counted, so the one now at the index to visit may lie further on.
        if (slotRank_++ == next_) {
          ++next_;
          return record;
        }
      }
      return nullptr;
    }
    // The place of the record Next() gave last, as an index into the list.
    std::size_t index() const { return next_ - 1; }

   private:
    friend class ListenerList;
    ListenerList& list_;
    Walk* outer_;               // the walk this one runs inside, if any
    std::size_t slot_ = 0;      // the first slot the walk has not looked at
    std::size_t slotRank_ = 0;  // how many records are before slot_
    std::size_t next_ = 0;      // the index the walk visits next
  };

 private:
  friend class Walk;
  struct Slot {
    Record record;
    std::size_t identity = 0;
    const void* kind = nullptr;
    std::size_t nextSame = npos;  // the next slot with the same identity
  };
  struct KindCount {
    const void* kind;
    std::size_t count;
  };

  void Link(std::size_t slot);  // puts the slot at the end of its identity's chain
  void CloseGapsIfWorthIt();

  std::vector<Slot> slots_;
  std::size_t live_ = 0;
  // The first slot of each identity; the others follow through nextSame, in order.
  std::unordered_map<std::size_t, std::size_t> firstWith_;
  std::vector<KindCount> kinds_;  // almost always one
  Walk* innermost_ = nullptr;     // the walks in progress, innermost first
};

}  // namespace kv
