#include "effects/role_self_effect.h"

#include "effects/effect_args.h"
#include "effects/pooled_copy.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/pool_base.h"

void RoleSelfEffect::OnSpawn(const std::any& args) {
  const EffectArgs* given = std::any_cast<EffectArgs>(&args);
  if (!given) return RefuseSpawn(object(), poolName_, "spawned without shot arguments");
  eng::Transform* weapon = given->weaponTransform.get();
  if (!weapon) return RefuseSpawn(object(), poolName_, "spawned without a weapon to sit on");
  poolName_ = given->effectName + "SelfEffect";
  object().SetName(poolName_);
  transform().SetParent(weapon, false);
  transform().SetLocalPosition({0, 0, 0});
  if (!keepAngle) transform().SetLocalEulerAngles({0, 0, 0});
  StartSequence(GiveBackAfter(eng::Ref<eng::Object>(&object()), poolName_, recycleTime));
}

void RoleSelfEffect::OnUnSpawn() {
  StopAllSequences();
  transform().SetParent(nullptr, true);
}
