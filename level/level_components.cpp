#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/oil_base.h"
#include "level/prop_base.h"
#include "level/time_system_ui.h"
#include "level/trap_base.h"

void RegisterLevelComponents(eng::ComponentRegistry& registry) {
  registry.Register<TimeSystemUI>("TimeSystemUI")
      .Field("hourLength", &TimeSystemUI::hourLength)
      .Field("startHour", &TimeSystemUI::startHour);
  registry.Register<PropBase>("PropBase").Field("propType", &PropBase::m_propType);
  registry.Register<OilBase>("OilBase").Field("radius", &OilBase::radius);
  registry.Register<TrapBase>("TrapBase");
}
