#include "actors/actors_components.h"

#include "engine/resources/component_registry.h"

void RegisterActorsComponents(eng::ComponentRegistry&) {}
