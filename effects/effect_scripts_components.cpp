#include "effects/effects_components.h"

#include "engine/resources/component_registry.h"

void RegisterEffectScripts(eng::ComponentRegistry&) {}
