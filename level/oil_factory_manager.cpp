/*
 * Keeps the level stocked with barrels, one pass at a time. CreatOil, on the host or in single
 * play, asks UpdateOil how many may be placed, draws free spots, spawns there and relays what was
 * placed; a client gets the same barrels through NetCreatOil. Init has to run before the first
 * pass, as it registers the pool and links the spots that later report finished barrels to
 * SubOilNumber.
 */
#include "level/oil_factory_manager.h"

#include <algorithm>
#include <map>
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "level/hazard_spots.h"
#include "level/oil_base.h"
#include "level/oil_born_point.h"
#include "net/lobby_manager.h"

namespace {
bool IsClient() {
  const FightingNetworking& net = FightingNetworking::Instance();
  return net.isUnet && !net.isServer;
}
}  // namespace

void OilFactoryManager::Init() {
  currectOilNumber = 0;
  PoolBase::Instance().RegisterNewPool(kPoolPath, 1);
  if (points.empty()) eng::Log::Error("OilFactoryManager on \"" + object().name() + "\": no barrel spots");
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) {
      eng::Log::Error("OilFactoryManager on \"" + object().name() + "\": spot " + std::to_string(i) +
                      " has no OilBornPoint");
      continue;
    }
    points[i]->Init(*this);
  }
}

// With maxNumber 10, rateNumber 3 and 8 standing, the room is 2 and the pass gets min(2, 3) = 2;
// with 10 standing it gets 0.
int OilFactoryManager::UpdateOil() const {
  if (currectOilNumber >= maxNumber) return 0;
  return std::min(maxNumber - currectOilNumber, rateNumber);
}

// Indices are drawn because they are also the ids sent to clients, which look them up in their own
// points; the order of the list has to match on both sides.
std::vector<int> OilFactoryManager::GetRandomNoUsePoint(int number) const {
  std::vector<int> candidates;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const eng::Ref<OilBornPoint>& spot = points[i];
    if (spot && spot->isNoUse && !spot->IsPlayerNear()) candidates.push_back(static_cast<int>(i));
  }
  return DrawSpots(std::move(candidates), number);
}

void OilFactoryManager::CreatOil() {
  if (IsClient()) return;
  const int n = UpdateOil();
  int placed = 0;
  if (n > 0) {
    for (int id : GetRandomNoUsePoint(n)) {
      eng::Ref<eng::Object> barrel = points[static_cast<std::size_t>(id)]->SpawnOil(kPoolName);
      // A spot whose pool gave nothing is neither counted nor relayed, so a pass may place fewer
      // than n.
      if (!barrel) continue;
      ++currectOilNumber;
      ++placed;
      NetSendCreatOil(id, barrel);
    }
  }
  eng::Log::Info("Oil pass: " + std::to_string(placed) + " placed, " + std::to_string(currectOilNumber) + " of " +
                 std::to_string(maxNumber) + " standing");
}

void OilFactoryManager::NetSendCreatOil(int bornPointId, const eng::Ref<eng::Object>& oil) {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (!net.isUnet || !net.isServer) return;
  KvEventCenter::Instance().SendEvent(ev::net_SurInstOil, bornPointId, oil);
}

void OilFactoryManager::NetCreatOil(int bornPointId, int netId) {
  const std::string what = "OilFactoryManager: the host's barrel " + std::to_string(netId) + " at spot " +
                           std::to_string(bornPointId);
  // The sign is tested before the cast, as -1 would turn into a huge index; a bad id ends up as a
  // null spot that counts as not free.
  const bool exists = bornPointId >= 0 && static_cast<std::size_t>(bornPointId) < points.size() &&
                      points[static_cast<std::size_t>(bornPointId)];
  OilBornPoint* spot = exists ? points[static_cast<std::size_t>(bornPointId)].get() : nullptr;
  std::map<int, eng::Ref<eng::Object>>* table = RelayedPlacement(
      what, exists, static_cast<int>(points.size()), spot && spot->isNoUse, netId, &NetGamePlayer::allOil);
  if (!table) return;
  eng::Ref<eng::Object> barrel = spot->SpawnOil(kPoolName);
  if (!barrel) return;
  if (OilBase* oil = barrel->GetComponent<OilBase>()) oil->netOilID = netId;
  (*table)[netId] = barrel;
}

// NetCreatOil does not raise the count, yet a client's spots still call this after a blast; the
// floor holds the count at 0 there instead of letting it drift to -1.
void OilFactoryManager::SubOilNumber() { currectOilNumber = std::max(currectOilNumber - 1, 0); }
