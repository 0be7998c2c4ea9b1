#include "foundation/kv_processor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"

void KvProcessor::RegisterUpdate(Callback callback) {
  Append(updateList, std::move(callback), "RegisterUpdate");
}

void KvProcessor::RegisterFixedUpdate(Callback callback) {
  Append(fixedUpdateList, std::move(callback), "RegisterFixedUpdate");
}

void KvProcessor::RemoveFixedUpdate(const Callback& callback) {
  const auto found = std::find_if(fixedUpdateList.begin(), fixedUpdateList.end(),
                                  [&](const Entry& entry) { return *entry == callback; });
  if (found == fixedUpdateList.end()) return;
  if (tickDepth > 0) removedDuringTick.push_back(std::move(*found));
  fixedUpdateList.erase(found);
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
  struct Depth {
    KvProcessor& processor;
    explicit Depth(KvProcessor& p) : processor(p) { ++processor.tickDepth; }
    // Also on a failure: the tick is over either way.
    ~Depth() {
      if (--processor.tickDepth == 0) processor.removedDuringTick.clear();
    }
  } depth(*this);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Callback& entry = *list[i];
    if (!entry.IsTargetAlive()) continue;
    entry(step);
  }
}
