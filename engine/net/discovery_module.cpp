/*
 * Keeps one weak entry per enabled discovery component and polls those still alive and active each
 * time the engine advances.
 */
#include "engine/net/discovery_module.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/net/discovery.h"

namespace eng {

void DiscoveryModule::Add(NetworkDiscovery& discovery) {
  Ref<NetworkDiscovery> ref(&discovery);
  if (std::find(discoveries_.begin(), discoveries_.end(), ref) == discoveries_.end()) discoveries_.push_back(ref);
}

void DiscoveryModule::Remove(NetworkDiscovery& discovery) {
  Ref<NetworkDiscovery> ref(&discovery);
  // Entries whose component is already gone are swept out along the way.
  std::erase_if(discoveries_, [&](const Ref<NetworkDiscovery>& d) { return d == ref || !d; });
}

void DiscoveryModule::OnAdvance(float /*deltaTime*/, float unscaledDeltaTime) {
  // A broadcast's handler may enable, disable or destroy discoveries: walk a copy.
  const std::vector<Ref<NetworkDiscovery>> walk = discoveries_;
  for (const Ref<NetworkDiscovery>& ref : walk) {
    // Checked at each step, because a handler earlier in this walk may have destroyed or disabled
    // this one.
    if (NetworkDiscovery* d = ref.get(); d && d->isActiveAndEnabled()) d->Poll(unscaledDeltaTime);
  }
}

}  // namespace eng
