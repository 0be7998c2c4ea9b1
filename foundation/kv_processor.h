// The per-frame and per-physics-step callback lists of the managers that are
// plain objects and so get no engine calls of their own. The launcher ticks
// both lists; everything here runs on the main thread and takes no lock.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/delegate.h"
#include "foundation/kv_singleton.h"
#include "foundation/parked_removals.h"

class KvProcessor : public KvSingleton<KvProcessor> {
 public:
  using Callback = eng::Delegate<void(float)>;

  // The game uses Instance(); a processor of its own is for tests only.
  KvProcessor() = default;

  // Lists keep duplicates: a callback added twice runs twice per tick.
  // An empty callback is refused with a logged error: it could only fail at
  // every tick and so starve the entries after it.
  void RegisterUpdate(Callback callback);
  void RegisterFixedUpdate(Callback callback);
  // Removes the first entry equal to `callback` (same target and method);
  // nothing happens when there is none. The per-frame list has no removal.
  void RemoveFixedUpdate(const Callback& callback);

  // Run every entry with the step, in list order. The length is read again
  // before every entry, so an entry added during a tick runs in that tick and
  // one removed at or before the current index makes the next one wait a tick.
  // An entry whose target is gone is skipped but stays in the list. A failure
  // raised by an entry is not caught: it ends the tick.
  void TickFrame(float deltaTime);
  void TickPhysics(float fixedDeltaTime);

 private:
  // Each callback sits in a heap cell of its own, so the one running stays put
  // while it adds to its list; one removed during a tick is parked until the
  // outermost tick ends instead of being destroyed while it may still run.
  using Entry = std::unique_ptr<const Callback>;

  static void Append(std::vector<Entry>& list, Callback callback, const char* listName);
  void Run(const std::vector<Entry>& list, float step);

  std::vector<Entry> updateList;
  std::vector<Entry> fixedUpdateList;
  kv::ParkedRemovals<Entry> removedDuringTick;
};
