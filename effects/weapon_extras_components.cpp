#include "effects/effects_components.h"

#include "effects/role_self_effect.h"
#include "engine/resources/component_registry.h"

void RegisterWeaponExtras(eng::ComponentRegistry& registry) {
  registry.Register<RoleSelfEffect>("RoleSelfEffect")
      .Field("recycleTime", &RoleSelfEffect::recycleTime)
      .Field("keepAngle", &RoleSelfEffect::keepAngle);
}
