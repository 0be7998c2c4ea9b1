#include "effects/effect_base.h"

#include <string>

#include "actors/fighting_objects_manager.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "effects/pooled_copy.h"
#include "enemies/enemy_base.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"

namespace {

// How far the aim ray looks for something to hit.
constexpr float kAimDistance = 1000;

}  // namespace

void EffectBase::OnSpawn(const std::any& args) {
  const EffectArgs* given = std::any_cast<EffectArgs>(&args);
  if (!given) return RefuseSpawn(object(), poolName_, "spawned without shot arguments");
  if (!given->weaponTransform) return RefuseSpawn(object(), poolName_, "spawned without a weapon to start from");
  args_ = *given;
  poolName_ = args_.effectName + "Effect";
  object().SetName(poolName_);
  transform().SetPosition(args_.weaponTransform->position());
  Aim();
  StartSequence(GiveBackAfter(eng::Ref<eng::Object>(&object()), poolName_, args_.recycleTime));
}

void EffectBase::OnUnSpawn() { StopAllSequences(); }

void EffectBase::Aim() {
  if (eng::Transform* target = FightingObjectsManager::Instance().GetShotTarget()) transform().LookAt(*target);
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  // The viewport's centre is the screen's: the fight camera fills the screen.
  const eng::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f});
  const int mask = engine().tagsAndLayers().GetMask({"L_Enemy", "L_SceneCollider"});
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, camera->transform().forward(), kAimDistance, mask, hit)) return;
  transform().LookAt(hit.point);
  const eng::Collider* collider = hit.collider.get();
  if (!collider) return;
  EnemyBase* enemy = collider->object().GetComponent<EnemyBase>();
  if (!enemy) enemy = collider->GetComponentInParent<EnemyBase>();
  if (!enemy || !enemy->IsLife()) return;
  const bool isCrit = args_.critRate >= KvRandomUtil::Instance().Range(1, 101);
  // The shooter's own shake is the role's; the enemy is asked for none.
  enemy->DoDamage(args_.power, args_.wallop, args_.playerTransform.get(), 0, 0, isCrit, 0);
}
