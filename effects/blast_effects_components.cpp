/*
 * Registers the grenade and the three explosive projectiles with the component registry, field by
 * field. The registered fields are those the template supplies; for the projectiles, state that
 * belongs to one flight, such as timers, flags and the enemy hit, is left out because the spawn
 * and flight code sets it.
 */
#include "effects/auto_rpg.h"
#include "effects/boom_crossbow.h"
#include "effects/boom_effect.h"
#include "effects/effects_components.h"
#include "effects/grenade.h"
#include "engine/resources/component_registry.h"

void RegisterBlastEffects(eng::ComponentRegistry& registry) {
  registry.Register<Grenade>("Grenade")
      .Field("effectA", &Grenade::effectA)
      .Field("effectB", &Grenade::effectB)
      .Field("dic", &Grenade::dic)
      .Field("power", &Grenade::power);
  // bCollider may be left empty in the template: Awake then takes the box collider on the same
  // object.
  registry.Register<BoomCrossbow>("BoomCrossbow")
      .Base<EffectBase>()
      .Field("effectA", &BoomCrossbow::effectA)
      .Field("effectB", &BoomCrossbow::effectB)
      .Field("effectA2", &BoomCrossbow::effectA2)
      .Field("dic", &BoomCrossbow::dic)
      .Field("speed", &BoomCrossbow::speed)
      .Field("flyTime", &BoomCrossbow::flyTime)
      .Field("reclyBoomTime", &BoomCrossbow::reclyBoomTime)
      .Field("bCollider", &BoomCrossbow::bCollider)
      .Field("boomShakeTime", &BoomCrossbow::boomShakeTime)
      .Field("boomShakeValue", &BoomCrossbow::boomShakeValue);
  // ps may stay empty, and an empty audioName costs only the sound. A missing effectA or effectB
  // makes the copy unusable.
  registry.Register<BoomEffect>("BoomEffect")
      .Base<EffectBase>()
      .Field("effectA", &BoomEffect::effectA)
      .Field("effectB", &BoomEffect::effectB)
      .Field("dic", &BoomEffect::dic)
      .Field("speed", &BoomEffect::speed)
      .Field("flyTime", &BoomEffect::flyTime)
      .Field("bCollider", &BoomEffect::bCollider)
      .Field("ps", &BoomEffect::ps)
      .Field("boomShakeTime", &BoomEffect::boomShakeTime)
      .Field("boomShakeValue", &BoomEffect::boomShakeValue)
      .Field("audioName", &BoomEffect::audioName);
  // targetEnemy and weapon are not listed, since OnSpawn assigns both for each shot.
  registry.Register<AutoRPG>("AutoRPG")
      .Base<EffectBase>()
      .Field("effectA", &AutoRPG::effectA)
      .Field("effectB", &AutoRPG::effectB)
      .Field("boomShakeTime", &AutoRPG::boomShakeTime)
      .Field("boomShakeValue", &AutoRPG::boomShakeValue);
}
