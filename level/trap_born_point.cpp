/*
 * Ties an anchor to the trap it holds: SpawnTrap() takes one from the pool, marks the anchor in
 * use and subscribes to the trap, whose Recly later makes ReclyTrap() free the anchor, return the
 * trap and lower the spawner's count.
 */
#include "level/trap_born_point.h"

#include <memory>

#include "effects/audio_mgr.h"
#include "foundation/pool_base.h"
#include "level/hazard_spots.h"
#include "level/trap_base.h"
#include "level/trap_factory_manager.h"

void TrapBornPoint::Init(TrapFactoryManager& owner) {
  isNoUse = true;
  ofm = &owner;
}

bool TrapBornPoint::IsPlayerNear() const { return PlayerNear(*this, kPlayerRadius); }

eng::Ref<eng::Object> TrapBornPoint::SpawnTrap(std::string_view name) {
  std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(name);
  if (!pool) return {};
  eng::Ref<eng::Object> trap = pool->Spawn({}, &transform());
  if (!trap) return {};
  isNoUse = false;
  if (TrapBase* base = trap->GetComponent<TrapBase>()) {
    // Added on every spawn: the trap empties both lists as its sequence ends, so an earlier anchor
    // does not hear of it.
    base->Recly.Add(decltype(base->Recly)::Callback::Bind(this, &TrapBornPoint::ReclyTrap));
    base->playSound.Add(decltype(base->playSound)::Callback::Bind(this, &TrapBornPoint::PlaySound));
  }
  return trap;
}

void TrapBornPoint::ReclyTrap(const eng::Ref<eng::Object>& trap) {
  isNoUse = true;
  PoolBase::Instance().SubUnSpawn(TrapFactoryManager::kPoolName, trap);
  if (ofm) ofm->SubTrapNumber();
}

void TrapBornPoint::PlaySound(const eng::Ref<eng::Transform>& pos) {
  if (pos) AudioMgr::Instance().PlayAudio(kSnapSound, pos->position());
}
