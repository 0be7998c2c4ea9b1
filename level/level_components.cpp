#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/prop_base.h"
#include "level/time_system_ui.h"

void RegisterLevelComponents(eng::ComponentRegistry& registry) {
  registry.Register<TimeSystemUI>("TimeSystemUI")
      .Field("hourLength", &TimeSystemUI::hourLength)
      .Field("startHour", &TimeSystemUI::startHour);
  registry.Register<PropBase>("PropBase").Field("propType", &PropBase::m_propType);
}
