// What an opening crate spawns, where its pick-ups stand, their network
// mirror and what happens when one is taken.
#include <string>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/time.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "hud/ui_level.h"
#include "level/film_env.h"
#include "level/prop_base.h"
#include "level/supply.h"
#include "level/supply_factory.h"
#include "level/supply_haul.h"
#include "level/supply_sound.h"
#include "level/ui_film_type.h"
#include "net/lobby_manager.h"

namespace {

// True in single play and on the host. A network client draws no haul of its own; its pick-ups
// arrive through NetInstProp.
bool Decides() { return !SupplyFactory::NetPlay() || FightingNetworking::Instance().isServer; }

int CountOf(const RoleBase& role, const std::string& word) {
  if (word == "food") return role.FoodNum();
  if (word == "drug") return role.DrugNum();
  if (word == "battery") return role.BatteryNum;
  if (word == "grenade") return role.GrenadeNum();
  if (word == "drink") return role.DrinkNum();
  return 0;
}

PropBase* PropOf(const eng::Ref<eng::Object>& go) { return go ? go->GetComponent<PropBase>() : nullptr; }

// Takes one object from the pool `poolName` into `props`, its marker hidden
// and `handler` subscribed; empty (logged) when the pool or its pick-up is missing.
template <class Handler>
eng::Ref<eng::Object> TakeFromPool(Supply& crate, const std::string& poolName, Handler handler) {
  auto pool = PoolBase::Instance().GetPool(poolName);
  if (!pool) return {};
  eng::Ref<eng::Object> go = pool->Spawn();
  PropBase* prop = PropOf(go);
  if (!prop) {
    eng::Log::Error("Supply: the pool \"" + poolName + "\" gave an object without a pick-up; left out");
    pool->Unspawn(go);
    return {};
  }
  prop->CloseMinMap();
  // The handler is bound to this crate, so a taken pick-up reports back to the crate that spawned
  // it and can be struck from its props.
  prop->Pickup.Add(decltype(prop->Pickup)::Callback::Bind(&crate, handler));
  crate.props.push_back(go);
  return go;
}

}  // namespace

// Shuffles the slot numbers by drawing without replacement, so no slot comes up twice. With three
// points, left starts as 0, 1, 2; drawing position 1 takes slot 1 and leaves 0, 2; position 1
// again takes slot 2; slot 0 comes last, giving 1, 2, 0.
void Supply::XiPai() {
  std::vector<int> left;
  for (std::size_t i = 0; i < points.size(); ++i) left.push_back(static_cast<int>(i));
  randomIndex.clear();
  KvRandomUtil& random = KvRandomUtil::Instance();
  while (!left.empty()) {
    const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(left.size())));
    randomIndex.push_back(left[at]);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

eng::Ref<eng::Object> Supply::TakeProp(propType type, void (Supply::*handler)(propType, eng::Ref<eng::Object>,
                                                                              eng::Ref<eng::Transform>)) {
  // The kind's word doubles as the pool name, so a kind with an empty word cannot be spawned and
  // is left out.
  const std::string word(PropBase::TypeWord(type));
  if (word.empty()) {
    eng::Log::Error("Supply: pick-up kind " + std::to_string(static_cast<int>(type)) + " has no pool; left out");
    return {};
  }
  return TakeFromPool(*this, word, handler);
}

// Sums one kind of item over the network player table. Entries without a player object or a role
// add nothing, and a word CountOf does not know totals 0.
int Supply::GetAllRolePropNum(const std::string& word) {
  int total = 0;
  for (const auto& [id, player] : LobbyManager::Instance().netGamePlayerDic) {
    RoleBase* role = player && player->go ? player->go->GetComponentInChildren<RoleBase>(true) : nullptr;
    if (role) total += CountOf(*role, word);
  }
  return total;
}

// Runs the opening in timed steps: half a second's wait, the shuffle, the haul where this side
// decides it, then another second before the pick-ups can be taken.
eng::Sequence Supply::OpenIe() {
  co_await eng::Seconds(0.5);
  netGamePlayerDic.clear();
  // Must come before PlaceProps, which reads its slots from randomIndex; without it the slots
  // would be missing or left over from the last opening.
  XiPai();
  const std::string where = AreaName() + "/" + PointName();
  if (Decides()) {
    SupplyHaulInput in;
    in.net = SupplyFactory::NetPlay();
    in.players = SupplyFactory::MatchPlayers();
    const eng::Ref<UILevel> root = UILevel::instance();
    // Without a main player the own counts stay 0, and SupplyHaul then treats the player as
    // empty-handed: where its solo rows apply, food and a grenade are added without a roll.
    if (const RoleBase* own = root ? root->TheMainPlayer.get() : nullptr) {
      in.ownFood = own->FoodNum();
      in.ownGrenade = own->GrenadeNum();
      in.ownDrug = own->DrugNum();
    }
    if (in.net) {
      in.matchFood = GetAllRolePropNum("food");
      in.matchDrug = GetAllRolePropNum("drug");
    }
    // Range excludes its upper bound, so this draws 1 to 100 and a rule such as "roll at most 30"
    // succeeds 30 times in 100.
    const std::vector<propType> haul = SupplyHaul(in, [] { return KvRandomUtil::Instance().Range(1, 101); });
    for (propType kind : haul) AddProp(kind);
    PlaceProps(true);
    eng::Log::Info("Airdrop: crate opened at " + where + " with " + DescribeHaul(haul) + " (" +
                   std::to_string(props.size()) + " pick-ups placed)");
  } else {
    eng::Log::Info("Airdrop: crate opened at " + where + "; its pick-ups come from the host");
  }
  co_await eng::Seconds(1);
  // On a client this reaches the pick-ups the host has announced so far; later ones are switched
  // on by their own NetInstProp sequence.
  SetPropTriggers(true);
  isOpen = true;
  // Integer division keeps the number of the current block of kDespawnFrames frames, not the frame
  // itself. No wait lies between this and setting isOpen, so the two change together.
  despawnBlock_ = eng::Time::frameCount() / kDespawnFrames;
}

// Pairs pick-up k with slot randomIndex[k]. With 8 slots and 10 pick-ups, k = 8 and 9 get slot -1,
// so those two go back to their pools and are counted in dropped.
void Supply::PlaceProps(bool tellClients) {
  std::vector<eng::Ref<eng::Object>> placed;
  std::size_t dropped = 0;
  for (std::size_t k = 0; k < props.size(); ++k) {
    const eng::Ref<eng::Object>& go = props[k];
    PropBase* prop = PropOf(go);
    if (!prop) continue;
    const int slot = k < randomIndex.size() ? randomIndex[k] : -1;
    eng::Object* at = slot >= 0 && static_cast<std::size_t>(slot) < points.size() ? points[static_cast<std::size_t>(slot)].get() : nullptr;
    if (!at) {
      ++dropped;
      prop->UnSpawn();
      continue;
    }
    // Switched off before the object becomes active, so nobody can take it the moment it appears;
    // SetPropTriggers turns it on after the wait.
    prop->SetTrigger(false);
    const eng::Vector3 position = at->transform().position();
    go->transform().SetPosition(position);
    go->SetActive(true);
    placed.push_back(go);
    if (tellClients) NetSendInstProp(go, position);
  }
  if (dropped > 0) {
    eng::Log::Error("Supply: \"" + object().name() + "\" has " + std::to_string(points.size()) + " slots for " +
                    std::to_string(props.size()) + " pick-ups; " + std::to_string(dropped) +
                    " went back to their pools");
  }
  // Keeps just what was really placed, so SetPropTriggers and ReturnProps do not touch pick-ups
  // that have already gone back to a pool.
  props = std::move(placed);
}

void Supply::SetPropTriggers(bool on) {
  for (const eng::Ref<eng::Object>& go : props) {
    if (PropBase* prop = PropOf(go)) prop->SetTrigger(on);
  }
}

void Supply::NetSendInstProp(const eng::Ref<eng::Object>& prop, eng::Vector3 position) {
  if (!SupplyFactory::NetPlay() || !FightingNetworking::Instance().isServer) return;
  // The area and point names identify the crate; the receiving side resolves them through
  // SupplyFactory::FindCrate.
  KvEventCenter::Instance().SendEvent(ev::net_SurInstProp, prop, position, AreaName(), PointName());
}

// Mirrors one pick-up of the host's crate. The kind and id are checked before anything is taken
// from a pool, so a refused message leaves nothing to give back.
eng::Sequence Supply::NetInstProp(propType type, int netId, eng::Vector3 position) {
  const int kind = static_cast<int>(type);
  if (kind < static_cast<int>(propType::Food) || kind > static_cast<int>(propType::Ammo)) {
    eng::Log::Error("道具生成错误");
    co_return;
  }
  // The id becomes both netPropID and the key in the host player's allDrop, so zero and negative
  // values are refused.
  if (netId <= 0) {
    eng::Log::Error("Supply: the host placed a crate pick-up under network id " + std::to_string(netId) +
                    "; dropped");
    co_return;
  }
  eng::Ref<eng::Object> go = TakeProp(type, &Supply::PickUpProp);
  PropBase* prop = PropOf(go);
  if (!prop) co_return;
  prop->netPropID = netId;
  prop->SetTrigger(false);
  go->transform().SetPosition(position);
  go->SetActive(true);
  if (const auto& host = LobbyManager::Instance().serverGamePlayer) {
    host->allDrop[netId] = go;
  } else {
    eng::Log::Error("Supply: no host player object to keep crate pick-up " + std::to_string(netId));
  }
  co_await eng::Seconds(1);
  // Looks the component up again instead of reusing prop, because that pointer may have gone stale
  // during the second's wait.
  if (PropBase* still = PropOf(go)) still->SetTrigger(true);
}

void Supply::ReturnProps() {
  std::vector<eng::Ref<eng::Object>> left;
  // Empties props before anything is given back, so a call into Forget during UnSpawn finds
  // nothing and cannot disturb this loop.
  left.swap(props);
  for (const eng::Ref<eng::Object>& go : left) {
    if (PropBase* prop = PropOf(go)) prop->UnSpawn();
  }
}

namespace {

// Takes `go` out of `props`; false when it was not there (already given back).
bool Forget(std::vector<eng::Ref<eng::Object>>& props, const eng::Ref<eng::Object>& go) {
  for (auto it = props.begin(); it != props.end(); ++it) {
    if (*it == go) {
      props.erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace

void Supply::PickUpProp(propType type, eng::Ref<eng::Object> go, eng::Ref<eng::Transform> at) {
  // Acts as a once-only gate: a second report for the same object finds it gone from props, so it
  // is neither returned to its pool nor announced twice.
  if (!Forget(props, go)) return;
  if (PropBase* prop = PropOf(go)) prop->UnSpawn();
  if (spf) spf->UseProp(type, at);
}

void Supply::InitFilm(UI_FilmType* film, FilmEnv* env) {
  uiFilm = film;
  filmEnv = env;
  isFilm = true;
  TakeParts();
  if (sluSound) sluSound->Init();
  if (ani) ani->SetTrigger("ReStart");
  if (boxCollider) boxCollider->SetEnabled(true);
  isOpen = false;
  // Re-arms OpenFilm, which ignores calls while opened_ is set.
  opened_ = false;
  SetEffects(false, true, true);
}

void Supply::OpenFilm() {
  if (opened_) return;
  opened_ = true;
  if (boxCollider) boxCollider->SetEnabled(false);
  if (ani) ani->SetTrigger("Open");
  SetEffects(false, false, false);
  if (sluSound) sluSound->Close();
  props.clear();
  KvEventCenter& hub = KvEventCenter::Instance();
  hub.SendEvent(ev::Eax_OpenSupplySound_0Tr, eng::Ref<eng::Transform>(transform()));
  hub.SendEvent(ev::Eax_CloseUnlockSupply);
  StartSequence(OpenFilmIe());
}

// Fills a film crate with GetNumber() copies of a single pool's item instead of a rolled haul. A
// missing filmEnv counts as the name "No", which leaves the crate empty.
eng::Sequence Supply::OpenFilmIe() {
  co_await eng::Seconds(0.5);
  XiPai();
  const std::string name = filmEnv ? filmEnv->GetName() : std::string("No");
  const int count = filmEnv ? filmEnv->GetNumber() : 0;
  // Film crates never go away (isOpen stays false).
  if (name == "No") {
    eng::Log::Info("Airdrop: film crate opened empty");
    co_return;
  }
  for (int i = 0; i < count; ++i) {
    // Stops at the first failure, since the remaining rounds ask the same pool; what was already
    // taken is still placed.
    if (!TakeFromPool(*this, name, &Supply::PickUpProp2)) break;
  }
  // Film pick-ups are not announced to clients.
  PlaceProps(false);
  eng::Log::Info("Airdrop: film crate opened with " + std::to_string(props.size()) + " " + name);
  co_await eng::Seconds(1);
  SetPropTriggers(true);
}

// Uses the same gate as PickUpProp but reports to uiFilm instead of the spawner.
void Supply::PickUpProp2(propType type, eng::Ref<eng::Object> go, eng::Ref<eng::Transform> at) {
  if (!Forget(props, go)) return;
  if (PropBase* prop = PropOf(go)) prop->UnSpawn();
  if (uiFilm) uiFilm->UseProp(type, at);
}
