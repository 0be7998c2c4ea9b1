#include "effects/effects_components.h"

#include "effects/hit_effect.h"
#include "effects/role_self_effect.h"
#include "engine/resources/component_registry.h"
#include "hud/ui_level.h"

void RegisterWeaponExtras(eng::ComponentRegistry& registry) {
  registry.Register<RoleSelfEffect>("RoleSelfEffect")
      .Field("recycleTime", &RoleSelfEffect::recycleTime)
      .Field("keepAngle", &RoleSelfEffect::keepAngle);
  registry.Register<HitEffect>("HitEffect")
      .Field("Name", &HitEffect::Name)
      .Field("hitEffectA", &HitEffect::hitEffectA)
      .Field("hitEffectB", &HitEffect::hitEffectB)
      .Field("hitEffectC", &HitEffect::hitEffectC)
      .Field("recycleTime", &HitEffect::recycleTime)
      .Field("uilevel", &HitEffect::uilevel);
}
