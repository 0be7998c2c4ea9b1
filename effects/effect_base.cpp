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

void EffectBase::OnSpawn(const std::any& args) { SpawnBase(args); }

bool EffectBase::SpawnBase(const std::any& args) {
  const EffectArgs* given = std::any_cast<EffectArgs>(&args);
  if (!given) {
    RefuseSpawn(object(), m_Name, "spawned without shot arguments");
    return false;
  }
  if (!given->weaponTransform) {
    RefuseSpawn(object(), m_Name, "spawned without a weapon to start from");
    return false;
  }
  effectArgs = *given;
  m_Name = effectArgs.effectName + "Effect";
  weaponName = effectArgs.effectName;
  object().SetName(m_Name);
  transform().SetPosition(effectArgs.weaponTransform->position());
  Aim();
  RecyclEffect(effectArgs.recycleTime);
  return true;
}

void EffectBase::RecyclEffect(float time) {
  StartSequence(GiveBackAfter(eng::Ref<eng::Object>(&object()), m_Name, time));
}

void EffectBase::DamageSphere(const std::vector<eng::Ref<eng::Object>>&, float, float) {}
bool EffectBase::Rate(int num) const { return num >= KvRandomUtil::Instance().Range(1, 101); }
std::vector<EnemyBase*> EffectBase::FindEnemyToForward(const eng::Transform&, float, float) const { return {}; }
std::vector<EnemyBase*> EffectBase::FindEnemys(const eng::Transform&, float) const { return {}; }
float EffectBase::Distance(const eng::Vector3& a, const eng::Vector3& b) { return eng::Distance(a, b); }
void EffectBase::DoDamage(const eng::Transform&, float) {}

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
  const bool isCrit = effectArgs.critRate >= KvRandomUtil::Instance().Range(1, 101);
  // The shooter's own shake is the role's; the enemy is asked for none.
  enemy->DoDamage(effectArgs.power, effectArgs.wallop, effectArgs.playerTransform.get(), 0, 0, isCrit, 0);
}
