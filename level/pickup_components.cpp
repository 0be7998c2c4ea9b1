#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/auto_mat_manager.h"
#include "level/prop_base.h"

void RegisterPickupComponents(eng::ComponentRegistry& registry) {
  registry.Register<PropBase>("PropBase").Field("type", &PropBase::type);
  registry.Register<AutoMatManager>("AutoMatManager").Field("autoMats", &AutoMatManager::autoMats);
}
