/*
 * Registers the clock component under its type name and binds its serialised members to string
 * keys.
 */
#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/level_options.h"
#include "hud/revive_dead.h"
#include "level/time_system_ui.h"

void RegisterClockComponents(eng::ComponentRegistry& registry) {
  // Only the members listed here can be reached by key; a new one that data should fill needs its
  // own entry.
  registry.Register<TimeSystemUI>("TimeSystemUI")
      .Field("sunImage", &TimeSystemUI::sunImage)
      .Field("moonImage", &TimeSystemUI::moonImage)
      .Field("timeText", &TimeSystemUI::timeText)
      .Field("minuteDay", &TimeSystemUI::minuteDay)
      .Field("nowHour", &TimeSystemUI::nowHour)
      .Field("reviveDead", &TimeSystemUI::reviveDead)
      .Field("options", &TimeSystemUI::options)
      .Field("nearAirdropSuply", &TimeSystemUI::nearAirdropSuply);
}
