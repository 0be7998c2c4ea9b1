/*
 * Ties the small effect scripts and the ambient sound components to the names the component
 * registry knows them by. RegisterEffectScripts is the way in, called from
 * RegisterEffectsComponents; it hands the registry to two helpers in the unnamed namespace, which
 * other sources cannot call. For each class a helper chains onto Register a Field call per bound
 * member, pairing a name with a member pointer, and for a few classes Op calls that pair a name
 * with a method. No effect is made or played here and no state is kept outside the registry.
 */
#include "effects/animation_hook_effects.h"
#include "effects/can_ying.h"
#include "effects/eax_manager.h"
#include "effects/effects_components.h"
#include "effects/environment_sound.h"
#include "effects/fad_inout.h"
#include "effects/gun_fps.h"
#include "effects/light_flicker.h"
#include "effects/spin_effects.h"
#include "effects/timed_effects.h"
#include "effects/tower_effect.h"
#include "engine/resources/component_registry.h"
#include "level/def_model_type.h"

namespace {

// A new member of one of these classes stays unknown to the registry until it gets its own Field
// call here. The compiler checks the member pointer but not the string beside it, so a mistyped
// name still builds.
void RegisterSmallScripts(eng::ComponentRegistry& registry) {
  registry.Register<TowerEffect>("TowerEffect")
      .Field("line", &TowerEffect::line)
      .Field("offsetY", &TowerEffect::offsetY)
      .Field("time", &TowerEffect::time)
      .Field("times", &TowerEffect::times)
      .Field("y", &TowerEffect::y)
      .Field("effect2", &TowerEffect::effect2);
  registry.Register<GunFps>("GunFps").Field("Anim", &GunFps::Anim);
  registry.Register<CanYing>("CanYing")
      .Field("interval", &CanYing::interval)
      .Field("lifeCycle", &CanYing::lifeCycle)
      .Field("lifeSpeed", &CanYing::lifeSpeed)
      .Field("lastCombinedTime", &CanYing::lastCombinedTime)
      .Field("skinedMesheRneders", &CanYing::skinedMesheRneders)
      .Field("objs", &CanYing::objs)
      .Field("startTime", &CanYing::startTime)
      .Field("endTime", &CanYing::endTime)
      .Field("cyMaterial", &CanYing::cyMaterial)
      .Field("isCanYing", &CanYing::isCanYing)
      .Field("isRemove", &CanYing::isRemove)
      .Field("remove", &CanYing::remove)
      .Field("remove2", &CanYing::remove2);
  // FadInout::Start overwrites startTime with the current time, so a value set through this field
  // before Start does not shift the fade. The material and renderer are not bound because Start
  // looks them up on the object.
  registry.Register<FadInout>("FadInout")
      .Field("lifeCycle", &FadInout::lifeCycle)
      .Field("lifeSpeed", &FadInout::lifeSpeed)
      .Field("startTime", &FadInout::startTime);
  registry.Register<ReclyEffect>("ReclyEffect").Field("ReclyTime", &ReclyEffect::ReclyTime);
  // Op binds a method where Field binds data, so ShowEffects can be reached by its name as well as
  // from C++.
  registry.Register<RoleHitEffect>("RoleHitEffect")
      .Field("effects", &RoleHitEffect::effects)
      .Op("ShowEffects", &RoleHitEffect::ShowEffects);
  registry.Register<Rotate>("Rotate").Field("angle", &Rotate::angle);
  registry.Register<DelayEnable>("DelayEnable")
      .Field("effect", &DelayEnable::effect)
      .Field("time1", &DelayEnable::time1)
      .Field("time2", &DelayEnable::time2)
      .Field("isLoopNumber", &DelayEnable::isLoopNumber);
  // The registered name differs from the class name here: the registry knows TimedDestroy as
  // "Destroy". Renaming the class leaves that name as it is, while changing the string breaks
  // lookups by it.
  registry.Register<TimedDestroy>("Destroy").Field("lifetime", &TimedDestroy::lifetime);
  registry.Register<LightFlicker>("LightFlicker")
      .Field("m_Light", &LightFlicker::m_Light)
      .Field("interval", &LightFlicker::interval)
      .Field("speed", &LightFlicker::speed)
      .Field("value", &LightFlicker::value)
      .Field("time", &LightFlicker::time)
      .Field("target", &LightFlicker::target)
      .Field("isFire", &LightFlicker::isFire);
  registry.Register<XuzhangEffect>("XuzhangEffect")
      .Field("effect1", &XuzhangEffect::effect1)
      .Field("effect2", &XuzhangEffect::effect2)
      .Op("Shot1", &XuzhangEffect::Shot1)
      .Op("Shot2", &XuzhangEffect::Shot2)
      .Op("Blood", &XuzhangEffect::Blood);
  registry.Register<YRotate>("YRotate")
      .Field("RotationSpeedX", &YRotate::RotationSpeedX)
      .Field("RotationSpeedY", &YRotate::RotationSpeedY)
      .Field("RotationSpeedZ", &YRotate::RotationSpeedZ)
      .Field("delayTime", &YRotate::delayTime)
      .Field("lifeTime", &YRotate::lifeTime)
      .Field("isLoop", &YRotate::isLoop)
      .Field("isRotate", &YRotate::isRotate)
      .Field("speed", &YRotate::speed)
      .Field("startrotation", &YRotate::startrotation);
}

void RegisterAmbientSounds(eng::ComponentRegistry& registry) {
  registry.Register<EaxManager>("EaxManager")
      .Field("offOn", &EaxManager::offOn)
      .Field("autoShopAudios", &EaxManager::autoShopAudios)
      .Field("supllyUnlock", &EaxManager::supllyUnlock)
      .Field("supplyOpen", &EaxManager::supplyOpen)
      .Field("hpLow", &EaxManager::hpLow)
      .Field("rianSound", &EaxManager::rianSound)
      .Field("lei1", &EaxManager::lei1)
      .Field("lei2", &EaxManager::lei2)
      .Field("lei3", &EaxManager::lei3)
      .Field("def", &EaxManager::def)
      .Field("towerWorking", &EaxManager::towerWorking)
      .Field("towerBrokeing", &EaxManager::towerBrokeing)
      .Field("towerRep", &EaxManager::towerRep)
      .Field("getAmmo", &EaxManager::getAmmo)
      .Field("leiDian", &EaxManager::leiDian);
  // Only the three anchor lists are bound. The sound copies are left out, since
  // EnvironmentSound::Init makes them from these anchors at run time.
  registry.Register<EnvironmentSound>("EnvironmentSound")
      .Field("smallFire", &EnvironmentSound::smallFire)
      .Field("middleFire", &EnvironmentSound::middleFire)
      .Field("largeFire", &EnvironmentSound::largeFire);
}

}  // namespace

void RegisterEffectScripts(eng::ComponentRegistry& registry) {
  RegisterSmallScripts(registry);
  RegisterAmbientSounds(registry);
}
