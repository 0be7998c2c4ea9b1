/*
 * Gives a component registry the names under which seven effect classes and their settings can be
 * found. A chain starts with a class name, and each Field call pairs a text key with the member it
 * fills. Three of the chains also name EffectBase, so they need its entry to exist first; the
 * other four stand alone and do not depend on the order.
 */
#include "effects/effects_components.h"

#include "effects/continued_effect.h"
#include "effects/flamethrower_controller.h"
#include "effects/hit_effect.h"
#include "effects/infrared.h"
#include "effects/lightning_chain.h"
#include "effects/prewarm_effect.h"
#include "effects/role_self_effect.h"
#include "engine/resources/component_registry.h"
#include "hud/ui_level.h"

// The weapon effects take the base's template settings (isAngle, the
// shakes), which RegisterShotEffects has registered before this runs.
void RegisterWeaponExtras(eng::ComponentRegistry& registry) {
  // No field of its own: its settings are those of the base entry.
  registry.Register<ContinuedEffect>("ContinuedEffect").Base<EffectBase>();
  registry.Register<LightningChain>("LightningChain")
      .Base<EffectBase>()
      .Field("effect", &LightningChain::effect)
      .Field("startPos", &LightningChain::startPos)
      .Field("speed", &LightningChain::speed);
  // Each key repeats its member's spelling, odd ones included; a key changed here no longer
  // matches data written under the old one.
  registry.Register<RoleSelfEffect>("RoleSelfEffect")
      .Base<EffectBase>()
      .Field("currectRecycleTime", &RoleSelfEffect::currectRecycleTime)
      .Field("audioPath", &RoleSelfEffect::audioPath);
  // No Base call here, so isAngle and the shakes are not settings of this entry.
  registry.Register<HitEffect>("HitEffect")
      .Field("Name", &HitEffect::Name)
      .Field("hitEffectA", &HitEffect::hitEffectA)
      .Field("hitEffectB", &HitEffect::hitEffectB)
      .Field("hitEffectC", &HitEffect::hitEffectC)
      .Field("recycleTime", &HitEffect::recycleTime)
      .Field("uilevel", &HitEffect::uilevel);
  registry.Register<PrewarmEffect>("PrewarmEffect").Field("effect", &PrewarmEffect::effect);
  registry.Register<Infrared>("Infrared")
      .Field("line", &Infrared::line)
      .Field("aGo", &Infrared::aGo)
      .Field("bGo", &Infrared::bGo);
  registry.Register<FlamethrowerController>("FlamethrowerController")
      .Field("effectA", &FlamethrowerController::effectA)
      .Field("effectB", &FlamethrowerController::effectB)
      .Field("hideGo", &FlamethrowerController::hideGo)
      .Field("time", &FlamethrowerController::time)
      .Field("weaponName", &FlamethrowerController::weaponName)
      .Field("audioPath", &FlamethrowerController::audioPath);
}
