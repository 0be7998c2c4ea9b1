/*
 * Registers the shot effect components under string names and binds their settings to members, so
 * that templates can fill them by name. The weapon effects pull in the shared fields through Base,
 * which is why EffectBase is registered before them. The strings stand apart from the C++ names:
 * renaming a member does not rename its field.
 */
#include "effects/effects_components.h"

#include "effects/effect_base.h"
#include "effects/laser_effect.h"
#include "effects/many_remote_effect.h"
#include "effects/no_penetrate_remote_effect.h"
#include "effects/tra_manager.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/resources/component_registry.h"

void RegisterShotEffects(eng::ComponentRegistry& registry) {
  // The base first: the weapon effects below and in the other groups take its fields over.
  registry.Register<EffectBase>("EffectBase")
      .Field("isAngle", &EffectBase::isAngle)
      .Field("selfShakeTime", &EffectBase::selfShakeTime)
      .Field("selfShakeValue", &EffectBase::selfShakeValue)
      .Field("hitShakeTime", &EffectBase::hitShakeTime)
      .Field("hitShakeValue", &EffectBase::hitShakeValue);
  registry.Register<TraManager>("TraManager")
      .Field("tras", &TraManager::tras)
      .Field("currectTra", &TraManager::currectTra);
  // speed and flyTime set here last only until launch: Init overwrites both with the volley's
  // values.
  registry.Register<NoPenetrateRemoteEffect>("NoPenetrateRemoteEffect")
      .Field("speed", &NoPenetrateRemoteEffect::speed)
      .Field("weaponEffect", &NoPenetrateRemoteEffect::weaponEffect)
      .Field("colliderPos", &NoPenetrateRemoteEffect::colliderPos)
      .Field("boxCollider", &NoPenetrateRemoteEffect::boxCollider)
      .Field("flyTime", &NoPenetrateRemoteEffect::flyTime)
      .Field("tra", &NoPenetrateRemoteEffect::tra);
  // Base brings in isAngle and the shake fields, so only the volley's own are listed.
  registry.Register<ManyRemoteEffect>("ManyRemoteEffect")
      .Base<EffectBase>()
      .Field("effects", &ManyRemoteEffect::effects)
      .Field("startAngle", &ManyRemoteEffect::startAngle)
      .Field("flyTime", &ManyRemoteEffect::flyTime)
      .Field("speed", &ManyRemoteEffect::speed)
      .Field("isPenetrate", &ManyRemoteEffect::isPenetrate)
      .Field("penetrateNum", &ManyRemoteEffect::penetrateNum);
  // The field is boxCollide here but boxCollider on the pellet; each string has to keep its own
  // spelling.
  registry.Register<LaserEffect>("LaserEffect")
      .Base<EffectBase>()
      .Field("boxCollide", &LaserEffect::boxCollide)
      .Field("hitEffect", &LaserEffect::hitEffect)
      .Field("speed", &LaserEffect::speed)
      .Field("flyTime", &LaserEffect::flyTime);
}
