#include "effects/effects_components.h"

#include "effects/skill_view.h"
#include "engine/resources/component_registry.h"

void RegisterSkillEffects(eng::ComponentRegistry& registry) { registry.Register<SkillView>("SkillView"); }
