#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/def_model_type.h"

void RegisterDefenceComponents(eng::ComponentRegistry& registry) {
  registry.Register<DefModelType>("DefModelType").Field("towerPoint", &DefModelType::towerPoint);
}
