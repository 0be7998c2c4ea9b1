/*
 * Puts pooled pick-ups on one anchor and reports to the spawner when they are taken. SpawnProp
 * subscribes PickUpProp to the copy it placed; the taker's touch raises that callback, which
 * returns the copy to its pool, lets the spawner count it and frees the anchor. Init has to come
 * first, as it sets pfm.
 */
#include "level/prop_born_point.h"

#include <string>

#include "app/data/data_center.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "foundation/pool_base.h"
#include "foundation/pool_sub.h"
#include "level/hazard_spots.h"
#include "level/prop_base.h"
#include "level/prop_factory_manager.h"

void PropBornPoint::Init(PropFactoryManager& owner) {
  pfm = &owner;
  noUse = true;
  if (DataCenter::Instance().m_GameArgs.Mode == GameMode::BossChallenge) distance = kBossDistance;
}

bool PropBornPoint::IsPlayerNear() const { return PlayerNear(*this, distance); }

eng::Object* PropBornPoint::SpawnProp(std::string_view word) {
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(word);
  if (!pool) return nullptr;
  const eng::Ref<eng::Object> go = pool->Spawn({}, &transform());
  if (!go) return nullptr;
  PropBase* prop = go->GetComponent<PropBase>();
  if (!prop) {
    eng::Log::Error("PropBornPoint \"" + object().name() + "\": the pool \"" + std::string(word) +
                    "\" gave an object without PropBase; given back");
    // Given back before noUse changes, so the anchor stays open to later passes.
    pool->Unspawn(go);
    return nullptr;
  }
  noUse = false;
  prop->Pickup.Add(CallbackList<propType, eng::Ref<eng::Object>, eng::Ref<eng::Transform>>::Callback::Bind(
      this, &PropBornPoint::PickUpProp));
  return go.get();
}

void PropBornPoint::PickUpProp(propType kind, eng::Ref<eng::Object> go, eng::Ref<eng::Transform> at) {
  // An empty object skips the return to the pool, but the pick-up is still counted and the anchor
  // still freed.
  if (go) {
    if (PropBase* prop = go->GetComponent<PropBase>()) prop->UnSpawn();
  }
  if (pfm) pfm->UseProp(kind, at);
  noUse = true;
}
