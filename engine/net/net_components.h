// Registers the networking layer's components with the component registry:
// "NetIdentity" (field assetName) and "NetRoomPlayer".
#pragma once

namespace eng {

class ComponentRegistry;

void RegisterNetLayerComponents(ComponentRegistry& registry);

}  // namespace eng
