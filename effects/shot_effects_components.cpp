#include "effects/effects_components.h"

#include "effects/effect_base.h"
#include "engine/resources/component_registry.h"

void RegisterShotEffects(eng::ComponentRegistry& registry) {
  registry.Register<EffectBase>("EffectBase")
      .Field("isAngle", &EffectBase::isAngle)
      .Field("selfShakeTime", &EffectBase::selfShakeTime)
      .Field("selfShakeValue", &EffectBase::selfShakeValue)
      .Field("hitShakeTime", &EffectBase::hitShakeTime)
      .Field("hitShakeValue", &EffectBase::hitShakeValue);
}
