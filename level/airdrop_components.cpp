#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/supply_listen.h"

void RegisterAirdropComponents(eng::ComponentRegistry& registry) {
  registry.Register<SupplyListen>("SupplyListen");
}
