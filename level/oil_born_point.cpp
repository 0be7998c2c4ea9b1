/*
 * Ties one barrel spot to the pool and to its spawner. SpawnOil takes a barrel, marks the spot
 * used and listens to the barrel; when the blast is over ReclyOil frees the spot and lowers the
 * spawner's count. Init comes first, since the count goes through ofm.
 */
#include "level/oil_born_point.h"

#include <memory>

#include "effects/audio_mgr.h"
#include "foundation/pool_base.h"
#include "level/hazard_spots.h"
#include "level/oil_base.h"
#include "level/oil_factory_manager.h"

void OilBornPoint::Init(OilFactoryManager& sd) {
  isNoUse = true;
  ofm = &sd;
}

eng::Ref<eng::Object> OilBornPoint::SpawnOil(std::string_view name) {
  std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(name);
  if (!pool) return {};
  eng::Ref<eng::Object> barrel = pool->Spawn({}, &transform());
  if (!barrel) return {};
  isNoUse = false;
  if (OilBase* oil = barrel->GetComponent<OilBase>()) {
    // The barrel empties both lists at the end of its blast, so they are added afresh at each
    // spawn.
    oil->Recly.Add(decltype(oil->Recly)::Callback::Bind(this, &OilBornPoint::ReclyOil));
    oil->playSound.Add(decltype(oil->playSound)::Callback::Bind(this, &OilBornPoint::PlaySound));
  }
  return barrel;
}

bool OilBornPoint::IsPlayerNear() const { return PlayerNear(*this, kPlayerRadius); }

void OilBornPoint::ReclyOil(const eng::Ref<eng::Object>& sd) {
  isNoUse = true;
  PoolBase::Instance().SubUnSpawn(OilFactoryManager::kPoolName, sd);
  if (ofm) ofm->SubOilNumber();
}

void OilBornPoint::PlaySound(const eng::Ref<eng::Transform>& pos) {
  if (pos) AudioMgr::Instance().PlayAudio(kBlastSound, pos->position());
}
