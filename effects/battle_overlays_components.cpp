#include "effects/effects_components.h"

#include "effects/hp_bar.h"
#include "engine/resources/component_registry.h"

void RegisterBattleOverlays(eng::ComponentRegistry& registry) { registry.Register<HpBar>("HpBar"); }
