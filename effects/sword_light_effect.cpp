/*
 * Shows a stroke riding on its attacker and tests the target once. Open loads two countdowns, Step
 * runs them down, and Strike notes a target it reaches in `struck`.
 */
#include "effects/sword_light_effect.h"

#include <utility>

#include "actors/fighting_objects_manager.h"
#include "actors/kv_character.h"
#include "engine/core/transform.h"

void SwordLightEffect::Open(std::shared_ptr<EftParams> theParams) {
  openBase(std::move(theParams));
  recycleLeftTime = RecycleTime();
  struck.reset();
  if (KvCharacter* attacker = FightingObjectsManager::Instance().GetCharacterByGuid(myParams->atkGuid)) {
    eng::Transform& view = attacker->ViewTransform ? *attacker->ViewTransform : attacker->transform();
    transform().SetParent(&view, false);
    transform().SetLocalPosition({0, 0, 0});
    transform().SetLocalEulerAngles({0, 0, 0});
  }
  // param2 is in milliseconds: 300 becomes 0.3 s.
  doDmgDelta = static_cast<float>(myParams->param2) / 1000;
  dmgRange = static_cast<float>(myParams->param1);
}

void SwordLightEffect::Step(float dt) {
  recycleLeftTime -= dt;
  // Checked before the strike, so a strike due on the closing step or later does not happen.
  if (recycleLeftTime <= 1e-4f) {
    close();  // unparented on its way back to the pool
    return;
  }
  doDmgDelta -= dt;
  if (doDmgDelta <= 1e-4f) {
    Strike();
    doDmgDelta = 999;  // once per stroke
  }
}

void SwordLightEffect::Strike() {
  const FightingObjectsManager& registry = FightingObjectsManager::Instance();
  const KvCharacter* attacker = registry.GetCharacterByGuid(myParams->atkGuid);
  KvCharacter* target = registry.GetCharacterByGuid(myParams->targetGuid);
  // Health and distance are read at the moment of the strike, so a target that died or left the
  // range since the cast is not struck.
  if (!attacker || !target || attacker->Hp() <= 0 || target->Hp() <= 0) return;
  const bool inReach = eng::Distance(attacker->GetPosition(), target->GetPosition()) <= dmgRange;
  if (inReach && CanHit(*target)) struck = target;
}
