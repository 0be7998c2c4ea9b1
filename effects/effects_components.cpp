#include "effects/effects_components.h"

#include "effects/effect_base.h"
#include "effects/follow_camera.h"
#include "effects/hp_bar.h"
#include "effects/role_self_effect.h"
#include "effects/skill_view.h"
#include "effects/time_light_system.h"
#include "engine/resources/component_registry.h"

void RegisterEffectsComponents(eng::ComponentRegistry& registry) {
  registry.Register<HpBar>("HpBar");
  // The level's camera is set up by code; the test follow takes its player from the scene.
  registry.Register<FollowPlayer>("FollowPlayer").Field("IsFPS", &FollowPlayer::IsFPS);
  registry.Register<FollowPlayerTest>("FollowPlayerTest").Field("player", &FollowPlayerTest::player);
  registry.Register<SkillView>("SkillView");
  registry.Register<TimeLightSystem>("TimeLightSystem").Field("deadColor", &TimeLightSystem::deadColor);
  // The shot and muzzle effects of the weapons' pools; their templates set
  // only these, the rest comes with each spawn.
  registry.Register<EffectBase>("EffectBase")
      .Field("selfShakeTime", &EffectBase::selfShakeTime)
      .Field("selfShakeValue", &EffectBase::selfShakeValue);
  registry.Register<RoleSelfEffect>("RoleSelfEffect")
      .Field("recycleTime", &RoleSelfEffect::recycleTime)
      .Field("keepAngle", &RoleSelfEffect::keepAngle);
}
