/*
 * Gathers the registration of the effects, audio and camera components behind one call.
 * RegisterEffectsComponents binds the two follow cameras and the time and light system itself,
 * then passes the same registry to one function per remaining group. Those functions are defined
 * next to their components, so a new component normally goes into its group's function and this
 * list changes only for a new group.
 */
#include "effects/effects_components.h"

#include "effects/follow_camera.h"
#include "effects/time_light_system.h"
#include "engine/resources/component_registry.h"

namespace {

void RegisterTimeLightSystem(eng::ComponentRegistry& registry) {
  // LightArgs goes in through Record, not Register: it is a bundle of values and not a component
  // of its own.
  registry.Record<LightArgs>("LightArgs")
      .Field("lightAngle", &LightArgs::lightAngle)
      .Field("lightColor", &LightArgs::lightColor)
      .Field("lightIntensity", &LightArgs::lightIntensity)
      .Field("shadowStrength", &LightArgs::shadowStrength)
      .Field("ambientColor", &LightArgs::ambientColor)
      .Field("isFog", &LightArgs::isFog)
      .Field("fogColor", &LightArgs::fogColor)
      .Field("fogStart", &LightArgs::fogStart)
      .Field("fogEnd", &LightArgs::fogEnd)
      .Field("hours", &LightArgs::hours);
  registry.Register<TimeLightSystem>("TimeLightSystem")
      .Field("rainRate", &TimeLightSystem::rainRate)
      .Field("m_Light", &TimeLightSystem::m_Light)
      .Field("lightArgs", &TimeLightSystem::lightArgs)
      .Field("rainlightArgs", &TimeLightSystem::rainlightArgs)
      .Field("deadRedColor", &TimeLightSystem::deadRedColor)
      .Field("StartTimeHours", &TimeLightSystem::StartTimeHours)
      .Field("StartLightInide", &TimeLightSystem::StartLightInide)
      .Field("CanRain", &TimeLightSystem::CanRain)
      .Field("rainEffect", &TimeLightSystem::rainEffect)
      .Field("sanDian", &TimeLightSystem::sanDian)
      .Field("pars", &TimeLightSystem::pars);
}

}  // namespace

void RegisterEffectsComponents(eng::ComponentRegistry& registry) {
  // The level's camera is set up by code; the test follow takes its player from the scene.
  registry.Register<FollowPlayer>("FollowPlayer").Field("IsFPS", &FollowPlayer::IsFPS);
  registry.Register<FollowPlayerTest>("FollowPlayerTest").Field("player", &FollowPlayerTest::player);
  RegisterTimeLightSystem(registry);
  // A group left out of these calls would leave its components unknown to the registry, though the
  // program would still build.
  RegisterShotEffects(registry);
  RegisterWeaponExtras(registry);
  RegisterBlastEffects(registry);
  RegisterEffectScripts(registry);
  RegisterBattleOverlays(registry);
  RegisterSkillEffects(registry);
}
