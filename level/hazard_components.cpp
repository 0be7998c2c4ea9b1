#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "level/oil_base.h"
#include "level/trap_base.h"

void RegisterHazardComponents(eng::ComponentRegistry& registry) {
  registry.Register<OilBase>("OilBase").Field("radius", &OilBase::radius);
  registry.Register<TrapBase>("TrapBase");
}
