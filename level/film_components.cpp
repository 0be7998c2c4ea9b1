#include "level/level_components.h"

#include "engine/resources/component_registry.h"

void RegisterFilmComponents(eng::ComponentRegistry& registry) { (void)registry; }
