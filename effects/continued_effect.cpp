#include "effects/continued_effect.h"

#include <algorithm>

#include "effects/pooled_copy.h"
#include "enemies/enemy_base.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "level/oil_base.h"

void ContinuedEffect::OnSpawn(const std::any& args) {
  if (!SpawnBase(args)) return;
  eng::Transform* player = effectArgs.playerTransform.get();
  if (!player) return RefuseSpawn(object(), m_Name, "spawned without a player to ride on");
  const eng::Collider* trigger = GetComponent<eng::Collider>();
  if (!trigger || !trigger->isTrigger()) return RefuseSpawn(object(), m_Name, "the template has no trigger collider");
  // The base spawn has moved and turned the copy to the weapon's aim; the
  // volume follows and faces with the player instead.
  transform().SetParent(player, false);
  transform().SetLocalPosition({0, 0, 0});
  transform().SetLocalEulerAngles({0, 0, 0});
  enemyList.clear();
}

void ContinuedEffect::OnUnSpawn() {
  EffectBase::OnUnSpawn();
  transform().SetParent(nullptr, true);
}

void ContinuedEffect::OnTriggerEnter(eng::Collider& other) {
  if (other.CompareTag("T_Oil")) {
    if (OilBase* barrel = OilOf(other)) barrel->DoDamageBoom();
    return;
  }
  if (!other.CompareTag("T_Enemy")) return;
  EnemyBase* enemy = EnemyOf(other);
  if (!enemy) return;
  // One enemy may carry several colliders: it counts, and is struck, once.
  if (std::any_of(enemyList.begin(), enemyList.end(),
                  [enemy](const eng::Ref<EnemyBase>& e) { return e.get() == enemy; })) {
    return;
  }
  enemyList.emplace_back(enemy);
  if (static_cast<int>(enemyList.size()) > effectArgs.penetrateNum) return;
  enemy->DoDamage(effectArgs.power, effectArgs.wallop, &transform(), hitShakeTime, hitShakeValue,
                  Rate(effectArgs.critRate), 0);
}
