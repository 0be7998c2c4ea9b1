/*
 * Puts a crate on one of an area's drop points and keeps the in-use flag and marker in step. A
 * local draw and an index from the host both end in Place.
 */
#include "level/supply_bron_poit.h"

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "level/supply.h"
#include "level/supply_factory.h"

void SupplyBronPoit::Init(SupplyFactory* owner) {
  Close();
  sf = owner;
}

void SupplyBronPoit::Close() {
  isUse = false;
  if (area) area->SetActive(false);
}

int SupplyBronPoit::AirdropSuply(Supply& crate) {
  // The upper bound is exclusive: five points give 0 to 4. SupplyFactory::Candidates skips areas
  // without points, so the range is not empty.
  const int index = KvRandomUtil::Instance().Range(0, static_cast<int>(points.size()));
  Place(crate, index);
  return index;
}

void SupplyBronPoit::NetAirdropSuply(Supply& crate, int index) { Place(crate, index); }

void SupplyBronPoit::Place(Supply& crate, int index) {
  eng::Transform* point = points[static_cast<std::size_t>(index)].get();
  eng::Transform& t = crate.transform();
  // SupplyFactory::FindCrate relies on this parenting: it looks for the crate as the point's first
  // child.
  t.SetParent(point, false);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(eng::kIdentity);
  crate.object().SetActive(true);
  crate.Show(this);
  if (sf) sf->AddSupplyNumber();
  isUse = true;
  if (area) area->SetActive(true);
  KvEventCenter::Instance().SendEvent(ev::ShowAirdropSupply);
}
