/*
 * Maps each live Tracked object to a slot whose generation tells a current handle from a stale
 * one. Acquiring reuses the most recently freed slot or appends a new one, and releasing raises
 * the generation so that older handles stop matching before the slot is reused.
 */
#include "engine/base/ref.h"

#include <vector>

namespace eng::detail {
namespace {

struct Slot {
  Tracked* target = nullptr;
  std::uint32_t generation = 1;
};

struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a zero handle is never alive
  std::vector<std::uint32_t> freeSlots;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

HandleId AcquireHandle(Tracked* target) {
  HandleTable& table = Table();
  std::uint32_t index;
  if (!table.freeSlots.empty()) {
    index = table.freeSlots.back();
    table.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.slots.size());
    table.slots.push_back({});
  }
  table.slots[index].target = target;
  return {index, table.slots[index].generation};
}

void ReleaseHandle(HandleId id) {
  HandleTable& table = Table();
  if (id.index == 0 || id.index >= table.slots.size()) return;
  Slot& slot = table.slots[id.index];
  if (slot.generation != id.generation) return;
  slot.target = nullptr;
  // A slot first handed out as {5, 1} is next handed out as {5, 2}, so the old handle reads as
  // dead. On wrap-around 0 is skipped, as it is never alive.
  if (++slot.generation == 0) slot.generation = 1;
  table.freeSlots.push_back(id.index);
}

bool IsAlive(HandleId id) {
  const HandleTable& table = Table();
  return id.index != 0 && id.index < table.slots.size() &&
         table.slots[id.index].generation == id.generation;
}

Tracked* Resolve(HandleId id) { return IsAlive(id) ? Table().slots[id.index].target : nullptr; }

}  // namespace eng::detail
