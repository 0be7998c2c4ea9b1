/*
 * Keeps two callback lists that share one append path and one run loop. Registration moves each
 * callback into its own heap cell, and a tick calls the cells by index. Removals from inside a
 * tick go through one store shared by both lists.
 */
#include "foundation/kv_processor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/log.h"

void KvProcessor::RegisterUpdate(Callback callback) {
  Append(updateList, std::move(callback), "RegisterUpdate");
}

void KvProcessor::RegisterFixedUpdate(Callback callback) {
  Append(fixedUpdateList, std::move(callback), "RegisterFixedUpdate");
}

void KvProcessor::RemoveFixedUpdate(const Callback& callback) {
  // Dereferenced to compare the callbacks, not the cell addresses.
  const auto found = std::find_if(fixedUpdateList.begin(), fixedUpdateList.end(),
                                  [&](const Entry& entry) { return *entry == callback; });
  if (found == fixedUpdateList.end()) return;
  removedDuringTick.Remove(fixedUpdateList, static_cast<std::size_t>(found - fixedUpdateList.begin()));
}

void KvProcessor::TickFrame(float deltaTime) { Run(updateList, deltaTime); }

void KvProcessor::TickPhysics(float fixedDeltaTime) { Run(fixedUpdateList, fixedDeltaTime); }

void KvProcessor::Append(std::vector<Entry>& list, Callback callback, const char* listName) {
  if (!callback) {
    eng::Log::Error(std::string("KvProcessor.") + listName + ": an empty callback was refused");
    return;
  }
  list.push_back(std::make_unique<const Callback>(std::move(callback)));
}

void KvProcessor::Run(const std::vector<Entry>& list, float step) {
  // Scoped to the whole function, so the walk also ends when an entry throws.
  const kv::ParkedRemovals<Entry>::Walk tick(removedDuringTick);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Refers to the heap cell, not the vector slot, which an append from inside the callback may
    // move.
    const Callback& entry = *list[i];
    if (!entry.IsTargetAlive()) continue;
    entry(step);
  }
}
