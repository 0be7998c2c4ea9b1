#include "maincity/maincity_components.h"

#include "engine/resources/component_registry.h"
#include "maincity/ui_main_city.h"

void RegisterMaincityComponents(eng::ComponentRegistry& registry) { registry.Register<UIMainCity>("UIMainCity"); }
