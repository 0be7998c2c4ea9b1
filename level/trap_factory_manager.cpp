/*
 * Places traps at random free anchors in timed passes. CreatTrap() works out the room under the
 * cap, draws anchors, counts their traps as live at once and then spawns them one by one, relaying
 * each in network play. A client skips the pass and places traps through NetCreatTrap() instead.
 * The live count falls again through SubTrapNumber(), called by an anchor whose trap has reset or
 * by a pass whose spawn failed.
 */
#include "level/trap_factory_manager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "level/hazard_spots.h"
#include "level/trap_base.h"
#include "level/trap_born_point.h"
#include "net/lobby_manager.h"

void TrapFactoryManager::Init() {
  currectTrapNumber = 0;
  PoolBase::Instance().RegisterNewPool(kPoolPath, 1);
  if (points.empty()) eng::Log::Error("TrapFactoryManager on \"" + object().name() + "\": no trap anchors");
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i]) {
      eng::Log::Error("TrapFactoryManager on \"" + object().name() + "\": anchor " + std::to_string(i) +
                      " has no TrapBornPoint");
      continue;
    }
    points[i]->Init(*this);
  }
}

// With maxNumber 10, rateNumber 3 and 8 live, the room is 2, so min(3, 2) gives 2.
int TrapFactoryManager::UpdateTrap() const {
  if (currectTrapNumber >= maxNumber) return 0;
  return std::min(rateNumber, maxNumber - currectTrapNumber);
}

std::vector<int> TrapFactoryManager::GetRandomNoUsePoint(int number) const {
  std::vector<int> candidates;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const eng::Ref<TrapBornPoint>& anchor = points[i];
    // The index is kept rather than the anchor because it is what the host relays, so points must
    // have the same order on host and clients.
    if (anchor && anchor->isNoUse && !anchor->IsPlayerNear()) candidates.push_back(static_cast<int>(i));
  }
  return DrawSpots(std::move(candidates), number);
}

eng::Sequence TrapFactoryManager::CreatTrap() {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (net.isUnet && !net.isServer) co_return;
  const int n = UpdateTrap();
  const std::vector<int> chosen = n > 0 ? GetRandomNoUsePoint(n) : std::vector<int>();
  // Counted before the waits, so that a pass starting meanwhile sees these traps and stays within
  // the cap; one that fails to spawn is taken off again below.
  currectTrapNumber += static_cast<int>(chosen.size());
  eng::Log::Info("Trap pass: " + std::to_string(chosen.size()) + " to place, " + std::to_string(currectTrapNumber) +
                 " of " + std::to_string(maxNumber) + " live");
  if (chosen.empty()) co_return;
  // The sequence may run on another object than this spawner.
  const eng::Ref<TrapFactoryManager> self(this);
  for (int index : chosen) {
    co_await eng::Seconds(kSpawnGap);
    if (!self) co_return;
    const eng::Ref<TrapBornPoint>& anchor = points[static_cast<std::size_t>(index)];
    // Another pass may have filled the anchor while this one waited.
    eng::Ref<eng::Object> trap = anchor && anchor->isNoUse ? anchor->SpawnTrap(kPoolName) : eng::Ref<eng::Object>();
    if (!trap) {
      SubTrapNumber();
      continue;
    }
    NetSendCreatTrap(index, trap);
  }
}

void TrapFactoryManager::NetSendCreatTrap(int anchorIndex, const eng::Ref<eng::Object>& trap) {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (!net.isUnet || !net.isServer) return;
  KvEventCenter::Instance().SendEvent(ev::net_SurInstTrap, anchorIndex, trap);
}

void TrapFactoryManager::NetCreatTrap(int anchorIndex, int netId) {
  const std::string what = "TrapFactoryManager: the host's trap " + std::to_string(netId) + " at anchor " +
                           std::to_string(anchorIndex);
  const bool exists = anchorIndex >= 0 && static_cast<std::size_t>(anchorIndex) < points.size() &&
                      points[static_cast<std::size_t>(anchorIndex)];
  // Null when there is no such anchor; SpawnTrap() below relies on the check giving no table in
  // that case.
  TrapBornPoint* spot = exists ? points[static_cast<std::size_t>(anchorIndex)].get() : nullptr;
  std::map<int, eng::Ref<eng::Object>>* table = RelayedPlacement(
      what, exists, static_cast<int>(points.size()), spot && spot->isNoUse, netId, &NetGamePlayer::allTrap);
  if (!table) return;
  eng::Ref<eng::Object> trap = spot->SpawnTrap(kPoolName);
  if (!trap) return;
  if (TrapBase* base = trap->GetComponent<TrapBase>()) base->netTrapID = netId;
  (*table)[netId] = trap;
}

// The floor matters on a client: NetCreatTrap() does not raise the count, yet its anchors still
// lower it at each reset.
void TrapFactoryManager::SubTrapNumber() { currectTrapNumber = std::max(currectTrapNumber - 1, 0); }
