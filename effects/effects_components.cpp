#include "effects/effects_components.h"

#include "effects/hp_bar.h"
#include "effects/skill_view.h"
#include "effects/time_light_system.h"
#include "engine/resources/component_registry.h"

void RegisterEffectsComponents(eng::ComponentRegistry& registry) {
  registry.Register<HpBar>("HpBar");
  registry.Register<SkillView>("SkillView");
  registry.Register<TimeLightSystem>("TimeLightSystem").Field("deadColor", &TimeLightSystem::deadColor);
}
