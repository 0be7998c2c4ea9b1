/*
 * Binds the networking components to the names the registry knows them by; NetIdentity exposes one
 * field, NetRoomPlayer none.
 */
#include "engine/net/net_components.h"

#include "engine/net/net_identity.h"
#include "engine/net/net_room_player.h"
#include "engine/resources/component_registry.h"

namespace eng {

void RegisterNetLayerComponents(ComponentRegistry& registry) {
  registry.Register<NetIdentity>("NetIdentity").Field("assetName", &NetIdentity::assetName);
  registry.Register<NetRoomPlayer>("NetRoomPlayer");
}

}  // namespace eng
