#include "foundation/singleton_reset.h"

#include <mutex>
#include <vector>

#include "foundation/kv_event_center.h"
#include "foundation/mvc.h"
#include "foundation/screen_log.h"

namespace kv {
namespace {

struct LiveSingletons {
  std::mutex lock;
  std::vector<void (*)()> destroyers;  // in the order the instances were made
};

// Never destroyed: singletons are still made and dropped while statics go at exit.
LiveSingletons& Live() {
  static LiveSingletons* live = new LiveSingletons;
  return *live;
}

}  // namespace

void RegisterLiveSingleton(void (*destroy)()) {
  LiveSingletons& live = Live();
  std::lock_guard guard(live.lock);
  live.destroyers.push_back(destroy);
}

void ResetAllSingletons() {
  LiveSingletons& live = Live();
  // One at a time, the newest first: a destructor may reach another
  // singleton, and one it makes anew is registered and dropped in turn.
  for (;;) {
    void (*destroy)() = nullptr;
    {
      std::lock_guard guard(live.lock);
      if (live.destroyers.empty()) break;
      destroy = live.destroyers.back();
      live.destroyers.pop_back();
    }
    destroy();
  }
  // The hub last: the managers' destructors may still remove their listeners.
  KvEventCenter::Instance().ResetToFresh();
  MVC::Resinit();
  ScreenLog::ResetStore();
}

}  // namespace kv
