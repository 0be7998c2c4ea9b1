#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/time_system_ui.h"

void RegisterClockComponents(eng::ComponentRegistry& registry) {
  registry.Register<TimeSystemUI>("TimeSystemUI")
      .Field("hourLength", &TimeSystemUI::hourLength)
      .Field("startHour", &TimeSystemUI::startHour);
}
