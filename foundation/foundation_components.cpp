#include "foundation/foundation_components.h"

#include "engine/resources/component_registry.h"
#include "foundation/sound.h"

void RegisterFoundationComponents(eng::ComponentRegistry& registry) { registry.Register<Sound>("Sound"); }
