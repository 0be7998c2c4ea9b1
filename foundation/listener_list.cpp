#include "foundation/listener_list.h"

#include <algorithm>
#include <utility>

namespace kv {

void ListenerList::Link(std::size_t slot) {
  auto [first, added] = firstWith_.try_emplace(slots_[slot].identity, slot);
  if (added) return;
  // The same callback registered again (or another with its hash): last in its chain.
  std::size_t last = first->second;
  while (slots_[last].nextSame != npos) last = slots_[last].nextSame;
  slots_[last].nextSame = slot;
}

void ListenerList::Append(Record record, std::size_t identity, const void* kind) {
  CloseGapsIfWorthIt();
  auto counted = std::find_if(kinds_.begin(), kinds_.end(), [kind](const KindCount& k) { return k.kind == kind; });
  if (counted == kinds_.end()) {
    kinds_.push_back({kind, 0});
    counted = kinds_.end() - 1;
  }
  slots_.push_back({std::move(record), identity, kind, npos});
  Link(slots_.size() - 1);
  ++counted->count;
  ++live_;
}

ListenerList::Record ListenerList::TakeAt(std::size_t slot) {
  Slot& taken = slots_[slot];
  Record record = std::move(taken.record);
  auto first = firstWith_.find(taken.identity);
  if (first->second == slot) {
    if (taken.nextSame == npos) {
      firstWith_.erase(first);
    } else {
      first->second = taken.nextSame;
    }
  } else {
    std::size_t before = first->second;
    while (slots_[before].nextSame != slot) before = slots_[before].nextSame;
    slots_[before].nextSame = taken.nextSame;
  }
  taken.nextSame = npos;
  auto counted = std::find_if(kinds_.begin(), kinds_.end(), [&](const KindCount& k) { return k.kind == taken.kind; });
  if (--counted->count == 0) kinds_.erase(counted);
  --live_;
  // The records after a walk's place keep their index; those before it move down by one.
  for (Walk* walk = innermost_; walk; walk = walk->outer_) {
    if (slot < walk->slot_) --walk->slotRank_;
  }
  CloseGapsIfWorthIt();
  return record;
}

void ListenerList::CloseGapsIfWorthIt() {
  // Only while nothing walks the list: a walk's place is a slot. Closing the
  // gaps costs one pass, paid for by as many removals as records remain.
  const std::size_t gaps = slots_.size() - live_;
  if (innermost_ || gaps == 0 || gaps < std::max<std::size_t>(live_, 16)) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].record) continue;
    if (i != kept) slots_[kept] = std::move(slots_[i]);
    slots_[kept].nextSame = npos;
    ++kept;
  }
  slots_.resize(kept);
  firstWith_.clear();
  for (std::size_t i = 0; i < slots_.size(); ++i) Link(i);
}

}  // namespace kv
