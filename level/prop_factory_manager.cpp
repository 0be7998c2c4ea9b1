/*
 * Stocks the level with six kinds of pick-ups under caps read from a table. Init picks the table
 * key, loads the rows and links the anchors, and has to run before the first CreateProp; a pass
 * then takes the kinds in turn through UpdateProp, which rolls, draws free anchors, spawns there
 * and relays. A taken pick-up ends in UseProp, which shows a message and lowers the live count.
 * Clients place what the host relays through NetUpdateProp.
 */
#include "level/prop_factory_manager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "foundation/pool_sub.h"
#include "hud/messag_info_params.h"
#include "level/distinct_draw.h"
#include "level/prop_base.h"
#include "level/prop_born_point.h"
#include "net/lobby_manager.h"

namespace {

constexpr std::array<std::string_view, 8> kKeyedLevels{"1001", "1002", "1003", "1004",
                                                       "5001", "2001", "Net1004", "Net2004"};
// Ammo closes the spawnable kinds, which makes this 6 and leaves gems out of the tables sized by
// it.
constexpr int kSpawnKinds = static_cast<int>(propType::Ammo) + 1;

bool OnClient() {
  const FightingNetworking& net = FightingNetworking::Instance();
  return net.isUnet && !net.isServer;
}

bool OnHost() {
  const FightingNetworking& net = FightingNetworking::Instance();
  return net.isUnet && net.isServer;
}

// The host's dictionary of pick-ups by network id, or none outside network play.
std::map<int, eng::Ref<eng::Object>>* AllDrop() {
  const eng::Ref<NetGamePlayer>& host = LobbyManager::Instance().serverGamePlayer;
  return host ? &host->allDrop : nullptr;
}

struct Message {
  bool top;  // "ShowMessage2_0o", else "ShowMessage_0o"
  const char* text;
  const char* extra;
  float seconds;
  eng::Color colour;
};

constexpr eng::Color kGreen{0, 1, 0, 1};
// Indexed by propType, so the rows stay in enum order. Ammo differs from the rest: it goes out as
// the other event, in white and for 2 s.
constexpr std::array<Message, kSpawnKinds> kMessages{{
    {true, "EatFoodText", " + 1", 1.5f, kGreen},
    {true, "BatteryText", " + 1", 1.5f, kGreen},
    {true, "DrinkText", " + 1", 1.5f, kGreen},
    {true, "GrenadeText", " + 1", 1.5f, kGreen},
    {true, "DrugText", " + 1", 1.5f, kGreen},
    {false, "AmmoMax", "", 2.0f, eng::Color{1, 1, 1, 1}},
}};

}  // namespace

// Only exact names keep their own key: "1003" gives "1003", "B12" gives "Boss", and "1005" or an
// empty name falls through to "Film".
std::string PropFactoryManager::LevelKey(std::string_view levelName) {
  if (std::find(kKeyedLevels.begin(), kKeyedLevels.end(), levelName) != kKeyedLevels.end())
    return std::string(levelName);
  if (!levelName.empty() && levelName.front() == 'B') return "Boss";
  return "Film";
}

void PropFactoryManager::OnDestroy() {
  if (!hasEvent) return;
  KvEventCenter::Instance().RemoveListener(ev::RoleThrowProp, this, &PropFactoryManager::ThrowProp_API);
  hasEvent = false;
}

void PropFactoryManager::Init(const std::string& levelName, UILevel*) {
  currectFoodNumber = currectBatteryNumber = currectDrinkNumber = 0;
  currectGrenadeNumber = currectDrugNumber = currectAmmoNumber = 0;
  const std::string key = LevelKey(levelName);
  const DataCenter& data = DataCenter::Instance();
  // Both tables list the members in enum order, so index i means the same kind here and in
  // TypeWord. A missing row leaves a null pointer and a number of 0, and UpdateProp then places
  // nothing of that kind.
  const PropArgs** rows[kSpawnKinds] = {&food, &battery, &drink, &grenade, &drug, &ammo};
  int* numbers[kSpawnKinds] = {&foodNumber, &batteryNumber, &drinkNumber, &grenadeNumber, &drugNumber, &ammoNumber};
  for (int i = 0; i < kSpawnKinds; ++i) {
    const std::string_view word = PropBase::TypeWord(static_cast<propType>(i));
    const PropArgs* row = data.GetPropArgs(key, word);
    *rows[i] = row;
    *numbers[i] = row ? row->UpdateNumber : 0;
    if (!row) {
      eng::Log::Error("PropFactoryManager: the table Prop has no row \"" + key + "\" \"" + std::string(word) +
                      "\"; no " + std::string(word) + " is placed in the level " + levelName);
      continue;
    }
    // The pool is registered by the row's Name, while spawning and returning ask for the type
    // word; the two have to agree for the pool to be found.
    InitPool(row->Name);
  }
  if (bornPoints.empty())
    eng::Log::Error("PropFactoryManager on \"" + object().name() + "\": no anchors; spawn passes place nothing");
  for (const eng::Ref<PropBornPoint>& point : bornPoints) {
    if (point) point->Init(*this);
  }
  // A second Init must not subscribe again, or one throw would spawn two pick-ups.
  if (!hasEvent) {
    KvEventCenter::Instance().AddListener(ev::RoleThrowProp, this, &PropFactoryManager::ThrowProp_API);
    hasEvent = true;
  }
}

void PropFactoryManager::InitPool(const std::string& name) {
  PoolBase::Instance().RegisterNewPool(TemplatePath(name), 1);
}

void PropFactoryManager::CreateProp(int) {
  if (OnClient()) return;
  // A braced list is evaluated from left to right, so food draws its anchors first and ammo last;
  // anchors filled by one kind are no longer free for the next.
  const int placed[kSpawnKinds] = {
      UpdateProp(foodNumber, currectFoodNumber, food, "food"),
      UpdateProp(batteryNumber, currectBatteryNumber, battery, "battery"),
      UpdateProp(drinkNumber, currectDrinkNumber, drink, "drink"),
      UpdateProp(grenadeNumber, currectGrenadeNumber, grenade, "grenade"),
      UpdateProp(drugNumber, currectDrugNumber, drug, "drug"),
      UpdateProp(ammoNumber, currectAmmoNumber, ammo, "ammo"),
  };
  std::string line = "Pick-up pass:";
  for (int i = 0; i < kSpawnKinds; ++i) {
    line += std::string(i ? "," : "") + " " + std::string(PropBase::TypeWord(static_cast<propType>(i))) + " " +
            std::to_string(placed[i]);
  }
  eng::Log::Info(line);
}

// currect refers to the kind's live count and grows by what was really placed, not by what was
// wanted.
int PropFactoryManager::UpdateProp(int number, int& currect, const PropArgs* row, std::string_view word) {
  if (OnClient() || !row) return 0;
  const int wanted = GetPorpNUmber(number, currect, *row);
  // Also catches a negative result, which GetPorpNUmber gives once SudNumber has taken a pass
  // number below 0.
  if (wanted <= 0) return 0;
  const std::vector<int> points = GetRandomNoUsePoint(wanted);
  int placed = 0;
  for (int index : points) {
    eng::Object* go = bornPoints[static_cast<std::size_t>(index)]->SpawnProp(word);
    if (!go) continue;  // the pool's fault, logged there
    NetSendUpdateProp(index, word, go);
    ++placed;
  }
  currect += placed;
  return placed;
}

// With number 3, MaxNumber 5 and 4 lying on the map, a passed roll gives min(3, 1) = 1; with 5
// lying there it gives 0. A failed roll skips the kind for this pass.
int PropFactoryManager::GetPorpNUmber(int number, int currect, const PropArgs& row) {
  if (!GetBool(row.Rate)) return 0;
  if (currect >= row.MaxNumber) return 0;
  return std::min(number, row.MaxNumber - currect);
}

// Rolls start at 1, so a rate of 0 does not pass, and a rate of 30 passes on rolls 1 to 30.
bool PropFactoryManager::GetBool(int rate) { return KvRandomUtil::Instance().Range(1, 101) <= rate; }

std::vector<int> PropFactoryManager::GetRandomNoUsePoint(int number) {
  std::vector<int> free;
  for (std::size_t i = 0; i < bornPoints.size(); ++i) {
    const PropBornPoint* point = bornPoints[i].get();
    if (point && point->noUse && !point->IsPlayerNear()) free.push_back(static_cast<int>(i));
  }
  // The floor at 0 comes before the cast, since a negative number would become a huge size.
  return DrawDistinct(std::move(free), static_cast<std::size_t>(std::max(number, 0)),
                      [](int n) { return KvRandomUtil::Instance().Range(0, n); });
}

void PropFactoryManager::NetSendUpdateProp(int index, std::string_view word, eng::Object* go) {
  if (!OnHost()) return;
  KvEventCenter::Instance().SendEvent(ev::net_SurPropFactoryInst, index, std::string(word), eng::Ref<eng::Object>(go));
}

// Each call with day 3 lowers both numbers again, so it should come once per Init; a number of 0
// becomes -1, which places nothing.
void PropFactoryManager::SudNumber(int day) {
  if (day != 3) return;
  batteryNumber -= 1;
  drinkNumber -= 1;
}

int* PropFactoryManager::LiveCount(propType kind) {
  switch (kind) {
    case propType::Food: return &currectFoodNumber;
    case propType::Battery: return &currectBatteryNumber;
    case propType::Drink: return &currectDrinkNumber;
    case propType::Grenade: return &currectGrenadeNumber;
    case propType::Drug: return &currectDrugNumber;
    case propType::Ammo: return &currectAmmoNumber;
    default: return nullptr;
  }
}

void PropFactoryManager::UseProp(propType kind, const eng::Ref<eng::Transform>& at) {
  int* live = LiveCount(kind);
  // Guards the table lookup below as well: a kind without a live count has no row in kMessages.
  if (!live) return;
  const Message& m = kMessages[static_cast<std::size_t>(kind)];
  auto payload = std::make_shared<MessagInfoParams>(at, m.text, m.extra, m.seconds, m.colour, 1);
  if (m.top) {
    KvEventCenter::Instance().SendEvent(ev::ShowMessage2_0o, std::move(payload));
  } else {
    KvEventCenter::Instance().SendEvent(ev::ShowMessage_0o, std::move(payload));
  }
  // Film and thrown pick-ups were never counted: a count below 0 would let
  // later passes place beyond the cap.
  *live = std::max(0, *live - 1);
}

// Serves film and thrown copies, which stand on no anchor, so nothing is marked free here.
void PropFactoryManager::PickUpProp(propType kind, eng::Ref<eng::Object> go, eng::Ref<eng::Transform> at) {
  if (go) {
    if (PropBase* prop = go->GetComponent<PropBase>()) prop->UnSpawn();
  }
  UseProp(kind, at);
}

// The copy is neither added to a live count nor relayed to clients.
void PropFactoryManager::InitFilm(const std::string& poolName, const eng::Transform& anchor) {
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(poolName);
  if (!pool) return;
  const eng::Ref<eng::Object> go = pool->Spawn({}, &anchor);
  if (!go) return;
  PropBase* prop = go->GetComponent<PropBase>();
  if (!prop) {
    eng::Log::Error("PropFactoryManager.InitFilm: the pool \"" + poolName + "\" gave an object without PropBase");
    pool->Unspawn(go);
    return;
  }
  prop->Pickup.Add(CallbackList<propType, eng::Ref<eng::Object>, eng::Ref<eng::Transform>>::Callback::Bind(
      this, &PropFactoryManager::PickUpProp));
}

void PropFactoryManager::ThrowProp_API(propType kind, int netId, eng::Vector3 position) {
  const int index = static_cast<int>(kind);
  // Gems are refused here although TypeWord has a word for them, so a throw event starts ThrowIE
  // only for the kinds from food to ammo.
  if (index < 0 || index >= kSpawnKinds) {
    eng::Log::Error("道具生成错误");
    return;
  }
  StartSequence(ThrowIE(kind, netId, position));
}

eng::Sequence PropFactoryManager::ThrowIE(propType kind, int netId, eng::Vector3 position) {
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(PropBase::TypeWord(kind));
  if (!pool) co_return;
  const eng::Ref<eng::Object> go = pool->Spawn();
  PropBase* prop = go ? go->GetComponent<PropBase>() : nullptr;
  if (!prop) {
    if (go) pool->Unspawn(go);
    eng::Log::Error("道具生成错误");
    co_return;
  }
  prop->Pickup.Add(CallbackList<propType, eng::Ref<eng::Object>, eng::Ref<eng::Transform>>::Callback::Bind(
      this, &PropFactoryManager::PickUpProp));
  prop->netPropID = netId;
  // Off before the next physics step: the thrower stands next to it.
  prop->SetTrigger(false);
  go->transform().SetPosition(position);
  // Entered under the network id when there is a host player; an older entry with the same id is
  // replaced.
  if (auto* all = AllDrop()) (*all)[netId] = go;
  // The object may be destroyed during the wait; unlike the plain pointer, this reference can be
  // tested afterwards.
  const eng::Ref<PropBase> held(prop);
  co_await eng::Seconds(1.0f);
  if (held) held->SetTrigger(true);
}

void PropFactoryManager::NetUpdateProp(int index, const std::string& word, int netId) {
  propType kind{};
  // The anchor, the word and the id are checked before anything is spawned, so a dropped message
  // leaves the anchor and the dictionary as they were.
  if (index < 0 || index >= static_cast<int>(bornPoints.size()) || !bornPoints[static_cast<std::size_t>(index)]) {
    eng::Log::Error("PropFactoryManager.NetUpdateProp: no anchor " + std::to_string(index) + "; the pick-up " +
                    std::to_string(netId) + " is dropped");
    return;
  }
  if (!PropBase::KindOfWord(word, kind)) {
    eng::Log::Error("PropFactoryManager.NetUpdateProp: \"" + word + "\" is no pick-up type; the pick-up " +
                    std::to_string(netId) + " is dropped");
    return;
  }
  auto* all = AllDrop();
  // An id is refused while its entry still holds an object: 7 is dropped if pick-up 7 exists, but
  // accepted if that entry has gone empty. contains is asked first because the brackets would
  // insert a missing id.
  if (netId <= 0 || (all && all->contains(netId) && (*all)[netId])) {
    eng::Log::Error("PropFactoryManager.NetUpdateProp: the pick-up id " + std::to_string(netId) +
                    " is not a new one; dropped");
    return;
  }
  eng::Object* go = bornPoints[static_cast<std::size_t>(index)]->SpawnProp(word);
  if (!go) return;
  // No test is needed, as SpawnProp returns an object only after finding its PropBase.
  go->GetComponent<PropBase>()->netPropID = netId;
  if (all) (*all)[netId] = eng::Ref<eng::Object>(go);
}
