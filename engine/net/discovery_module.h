// Polls every enabled NetworkDiscovery once a frame, on unscaled time.
#pragma once

#include <vector>

#include "engine/base/engine_module.h"
#include "engine/base/ref.h"

namespace eng {

class NetworkDiscovery;

class DiscoveryModule : public EngineModule {
 public:
  using EngineModule::EngineModule;

  void Add(NetworkDiscovery& discovery);
  void Remove(NetworkDiscovery& discovery);

  void OnAdvance(float deltaTime, float unscaledDeltaTime) override;

 private:
  std::vector<Ref<NetworkDiscovery>> discoveries_;
};

}  // namespace eng
