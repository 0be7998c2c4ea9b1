/*
 * Drives one crate through a small state machine stepped in FixedUpdate. A player in the zone sets
 * supply, and supplyOpenTime then counts towards the unlock; once startOpen is set, the same
 * counter measures the wait until the crate can be unlocked again. Opening runs as a sequence that
 * shuffles the drop points, spawns a haul from the pools and lays it out, while a peer that does
 * not decide the haul gets its pick-ups through StartNetInstProp. Spawned objects are tracked in
 * props until PickUpProp or Opened2 hands them back to their pools. Init must run before
 * StartWave, because it finds the zone that StartWave switches on.
 */
#include "level/def_supply.h"

#include <algorithm>
#include <memory>
#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/language.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"
#include "hud/ui_level.h"
#include "level/def_model_type.h"
#include "level/defence_looks.h"
#include "level/prop_base.h"
#include "level/ui_def_model_type.h"
#include "net/lobby_manager.h"

namespace {

// Passed to ShowTowerMessage when a crate can be unlocked again in network play.
constexpr int kSupplyMessage = 11;
// Indexed by the integer value of propType, so the order must follow the enumeration, and kKinds
// must stay equal to the number of words.
constexpr const char* kKindWords[] = {"food", "battery", "drink", "grenade", "drug", "ammo"};
constexpr int kKinds = 6;

// The pool key of a crate pick-up's kind; empty outside the six.
std::string PoolName(propType kind) {
  // PropBase's own word wins; the table serves a kind for which TypeWord returns nothing. Spawning
  // and giving back both derive the key here, so an object returns to the pool it came from as
  // long as its type is unchanged.
  const std::string_view word = PropBase::TypeWord(kind);
  if (!word.empty()) return std::string(word);
  const int i = static_cast<int>(kind);
  return i >= 0 && i < kKinds ? kKindWords[i] : std::string();
}

// Prefers the level root's player and falls back to the fighting manager's. The result can be
// null, which the haul methods treat as a stock of zero.
RoleBase* OwnRole() {
  if (eng::Ref<UILevel> root = UILevel::instance()) {
    if (RoleBase* role = root->TheMainPlayer.get()) return role;
  }
  return FightingObjectsManager::Instance().TheMainRole.get();
}

PropBase* PropOf(const eng::Ref<eng::Object>& go) { return go ? go->GetComponent<PropBase>() : nullptr; }

void GiveBack(const eng::Ref<eng::Object>& go) {
  if (!go) return;
  PropBase* prop = go->GetComponent<PropBase>();
  PoolBase::Instance().SubUnSpawn(prop ? PoolName(prop->type) : std::string(), go);
}

}  // namespace

// Init passes the crate's current netOkOpenTime as the fallback, so a room of five, for example,
// keeps the value set on the template, while a room of four waits 150 s.
float DefSupply::NetReopenTime(int players, float fallback) {
  switch (players) {
    case 1: return 360;
    case 2: return 290;
    case 3: return 220;
    case 4: return 150;
    default: return fallback;
  }
}

// Range excludes its upper bound, so the draw is 1 to 100: Chance(5) succeeds on 1 to 5,
// Chance(100) on every draw and Chance(0) on none. Rate makes the same test with its sides
// swapped.
bool DefSupply::Chance(int percent) { return engine().random().Range(1, 101) <= percent; }
bool DefSupply::Rate(int i) { return i >= engine().random().Range(1, 101); }

// --- Set-up --------------------------------------------------------------------

void DefSupply::Init(UIDefModelType* m_uidef) {
  uidef = m_uidef;
  if (m_uidef) m_uidef->InitSupply(this);
  ani = GetComponentInChildren<eng::Animator>(true);
  props.clear();
  OpenTimes = 1;
  defence::Show(greenOK, false);
  defence::Show(greenRnage, false);
  if (!m_Collider) m_Collider = GetComponent<eng::Collider>();
  if (eng::Collider* zone = m_Collider.get()) {
    // The zone stays off until StartWave, so a player standing at the crate before the first wave
    // cannot start an unlock.
    zone->SetEnabled(false);
  } else {
    eng::Log::Error("DefSupply: \"" + object().name() + "\" has no unlock zone; it never opens");
  }
  // Must be set before MakeRing, which looks for the ring's parent under this level root and then
  // under uidef.
  uilevel = UILevel::instance();
  MakeRing();
  defSupply = this;
  offect = {0, 5, 0};
  if (defence::Network()) {
    // The player count is read once, here; a player who leaves the room later does not change the
    // wait.
    netOkOpenTime = NetReopenTime(static_cast<int>(LobbyManager::Instance().roomPlayerList.size()), netOkOpenTime);
  }
}

// Creates the unlock ring hidden, under the level root's "DefTypeUI" or, failing that, under the
// controller's object. A missing ring or fill image does not stop the unlock: the timer in
// FixedUpdate runs without them.
void DefSupply::MakeRing() {
  eng::Object* parent = nullptr;
  if (UILevel* root = uilevel.get()) {
    if (eng::Transform* block = root->transform().Find("DefTypeUI")) parent = &block->object();
  }
  if (!parent && uidef) parent = &uidef->object();
  if (!parent) {
    eng::Log::Error("DefSupply: no level root with \"DefTypeUI\" to hold the unlock ring of \"" + object().name() + "\"");
    return;
  }
  supplyUI = defence::MakeHidden("Textures/UI/Prefabs/SupplyUI", *parent, "DefSupply");
  eng::Object* ring = supplyUI.get();
  if (!ring) return;
  supplyDef = ring->GetComponent<eng::RectTransform>();
  if (eng::Transform* label = ring->transform().Find("Text")) {
    if (eng::Text* text = label->object().GetComponent<eng::Text>()) text->SetText(Language::Instance().GetText("OpenText"));
  }
  if (eng::Transform* fill = ring->transform().Find("Image/ImageAmo")) supplyCdImage = fill->object().GetComponent<eng::Image>();
  if (!supplyCdImage) eng::Log::Error("DefSupply: the unlock ring has no \"Image/ImageAmo\" image; it shows no fill");
}

void DefSupply::StartWave() {
  // Makes repeated calls harmless while greenOK is still showing, that is, until a player enters
  // the zone and hides it.
  if (defence::Shown(greenOK)) return;
  defence::Show(greenOK, true);
  if (eng::Collider* zone = m_Collider.get()) zone->SetEnabled(true);
  defence::Show(greenRnage, true);
  defence::Show(broadcast, true);
}

// --- Unlocking -------------------------------------------------------------------

void DefSupply::OnTriggerEnter(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  if (!defence::Network()) {
    defence::Show(greenOK, false);
    SupplyOpening(&object());
    return;
  }
  RoleBase* role = other.object().GetComponentInParent<RoleBase>();
  // A role with netDie set neither starts an unlock nor counts as present.
  if (!role || role->netDie) return;
  // Tested before the player is added: the first one in starts the timer, and a second one joins
  // without restarting it.
  if (netGamePlayerDic.empty()) {
    defence::Show(greenOK, false);
    SupplyOpening(&object());
  }
  // Keyed by network id, so a second collider of the same player adds no entry and the first
  // collider is kept.
  netGamePlayerDic.try_emplace(role->roleNetworkId(), other);
}

void DefSupply::OnTriggerExit(eng::Collider& other) {
  if (!other.object().CompareTag("Player")) return;
  if (!defence::Network()) {
    StopSupplyOpen();
    return;
  }
  RoleBase* role = other.object().GetComponentInParent<RoleBase>();
  // A downed player's entry is not removed here; ForgetDownPlayers drops it at the next fixed
  // step.
  if (!role || role->netDie) return;
  netGamePlayerDic.erase(role->roleNetworkId());
  // The unlock goes on while another listed player remains in the zone.
  if (netGamePlayerDic.empty()) StopSupplyOpen();
}

void DefSupply::PlaceRing() {
  if (eng::Object* box = supply.get()) defence::PlaceOver(supplyDef, box->transform().position() + offect);
}

// Starts the unlock from zero, so progress from an interrupted attempt is lost. Setting supply is
// what makes FixedUpdate begin counting.
void DefSupply::SupplyOpening(eng::Object* box) {
  if (!box) return;
  KvEventCenter::Instance().SendEvent(ev::Eax_UnlockSpully_0Tr, eng::Ref<eng::Transform>(box->transform()));
  supplyOpenTime = 0;
  supply = box;
  PlaceRing();
  defence::Show(supplyUI, true);
}

void DefSupply::Opening() { SupplyOpening(&object()); }

// Clearing supply halts the count in FixedUpdate. supplyOpenTime keeps its old value until
// SupplyOpening resets it.
void DefSupply::StopSupplyOpen() {
  KvEventCenter::Instance().SendEvent(ev::Eax_CloseUnlockSupply);
  supply = nullptr;
  defence::Show(supplyUI, false);
}

// Removes players who went down, or whose collider or role is gone, since none of them can be
// relied on to leave through OnTriggerExit. The caller skips an empty map, so the stop below comes
// once, when the last entry goes, and not at every step.
void DefSupply::ForgetDownPlayers() {
  for (auto it = netGamePlayerDic.begin(); it != netGamePlayerDic.end();) {
    RoleBase* role = it->second ? it->second->object().GetComponentInParent<RoleBase>() : nullptr;
    // erase returns the following iterator, which keeps the loop valid after a removal.
    it = !role || role->netDie ? netGamePlayerDic.erase(it) : std::next(it);
  }
  if (netGamePlayerDic.empty()) StopSupplyOpen();
}

// Runs one of three phases per step: counting the unlock while supply is set and startOpen is not,
// one closing step after the opening, then the wait for the next unlock. With neither flag set it
// does nothing further.
void DefSupply::FixedUpdate() {
  const float dt = eng::Time::deltaTime();
  if (defence::Network() && !netGamePlayerDic.empty()) ForgetDownPlayers();
  if (supply && !startOpen) {
    PlaceRing();
    supplyOpenTime += dt;
    const float length = uidef ? uidef->getAmmoAndSupplyTime : UIDefModelType::kGetAmmoAndSupplyTime;
    // The fill is the share of the unlock time: with a length of 10 s, 5 s in the zone shows 0.5.
    if (eng::Image* fill = supplyCdImage.get()) fill->SetFillAmount(supplyOpenTime / length);
    if (supplyOpenTime < length) return;
    // Open returns at once on a peer that does not decide, yet the state below still moves on
    // there, so each peer runs its own closing and reopening wait.
    Open();
    KvEventCenter::Instance().SendEvent(ev::Eax_OpenSupplySound_0Tr, eng::Ref<eng::Transform>(transform()));
    // The counter is reused for the reopening wait, so it must start again from zero.
    supplyOpenTime = 0;
    startOpen = true;
    closing_ = true;
    defence::Show(broadcast, false);
    return;
  }
  if (!startOpen) return;
  if (closing_) {
    // The step after the opening: the ring goes and the zone closes.
    closing_ = false;
    defence::Show(supplyUI, false);
    if (eng::Image* fill = supplyCdImage.get()) fill->SetFillAmount(0);
    KvEventCenter::Instance().SendEvent(ev::Eax_CloseUnlockSupply);
    Opened();
  }
  supplyOpenTime += dt;
  const bool network = defence::Network();
  if (supplyOpenTime < (network ? netOkOpenTime : kReopenOffline)) return;
  if (network && uidef) uidef->ShowTowerMessage(kSupplyMessage);
  supplyOpenTime = 0;
  startOpen = false;
  // Without this, supply would still be set once startOpen is false, and the next step would start
  // counting an unlock with nobody in the zone.
  supply = nullptr;
  defence::Show(broadcast, true);
  Opened2();
}

// --- Opening -------------------------------------------------------------------

void DefSupply::Opened() {
  defence::Show(greenRnage, false);
  if (eng::Collider* zone = m_Collider.get()) zone->SetEnabled(false);
}

// Clears away the pick-ups nobody took and opens the zone again. It works on the copy from
// LiveProps, then empties props itself.
void DefSupply::Opened2() {
  std::map<int, eng::Ref<eng::Object>>* drops =
      LobbyManager::Instance().serverGamePlayer ? &LobbyManager::Instance().serverGamePlayer->allDrop : nullptr;
  for (const eng::Ref<eng::Object>& go : LiveProps()) {
    PropBase* prop = PropOf(go);
    // An id of 0 means the pick-up was never entered among the network drops, so there is nothing
    // to erase.
    if (drops && prop && prop->netPropID != 0) drops->erase(prop->netPropID);
    // The delegate added in Add calls back into this crate, so it is removed before the object
    // goes back to a shared pool.
    if (prop) prop->Pickup.Clear();
    GiveBack(go);
  }
  props.clear();
  defence::Show(greenRnage, true);
  if (eng::Collider* zone = m_Collider.get()) zone->SetEnabled(true);
}

// Returns a copy without the references whose object is gone, so a caller may change props while
// looping over the result.
std::vector<eng::Ref<eng::Object>> DefSupply::LiveProps() const {
  std::vector<eng::Ref<eng::Object>> live;
  for (const eng::Ref<eng::Object>& go : props) {
    if (go) live.push_back(go);
  }
  return live;
}

void DefSupply::Open() {
  if (!defence::Decides()) return;
  // Sent before the sequence starts: the other peers empty their list on this message, so it has
  // to precede the pick-up messages, which OpenIe sends 0.5 s later.
  NetSendOpen();
  if (eng::Animator* a = ani.get()) a->SetTrigger("Open");
  StartSequence(OpenIe());
}

void DefSupply::NetOpen() {
  // The host's props of this opening follow about 0.5 s later: the list is
  // emptied now, before the first of them can arrive.
  props.clear();
  if (eng::Animator* a = ani.get()) a->SetTrigger("Open");
  StartSequence(OpenIe());
}

// Shared by Open and NetOpen. The lid closes 3.5 s after the start on both paths: 0.5 + 1 + 2
// where the haul is decided, 0.5 + 3 elsewhere.
eng::Sequence DefSupply::OpenIe() {
  co_await eng::Seconds(0.5f);
  // OnTriggerEnter starts an unlock only when this map is empty, so a player left listed from this
  // opening would block the next one.
  netGamePlayerDic.clear();
  const int opening = OpenTimes;
  // Cycles 1 to 6 and back to 1. It advances before UpdateProp runs, so HaulOffline sees the new
  // value: the first opening reads 2, the sixth reads 1.
  OpenTimes = OpenTimes >= kRowsOfOpenings ? 1 : OpenTimes + 1;
  if (!defence::Decides()) {
    // Another peer's crate: the host's props come by message, each at its
    // position on the host (NetInstProp), into the list the opening message
    // emptied; they arrive about now, so the list is neither emptied nor
    // spread over this peer's own drop points here. The lid closes when the
    // host's does.
    eng::Log::Info("Defence: crate \"" + object().name() + "\" opened by the host (opening " +
                   std::to_string(opening) + ")");
    co_await eng::Seconds(3);
    if (eng::Animator* a = ani.get()) a->SetTrigger("Close");
    co_return;
  }
  // The shuffle comes before the haul because the length of randomIndex is the number of places
  // available below.
  XiPai();
  props.clear();
  UpdateProp();
  if (props.size() > randomIndex.size()) {
    eng::Log::Error("DefSupply: \"" + object().name() + "\" has " + std::to_string(randomIndex.size()) +
                    " drop points for a haul of " + std::to_string(props.size()) + "; the rest stay in their pools");
    // With 6 drop points and 8 pick-ups, entries 6 and 7 go back to their pools. Keeping them
    // would index past the end of randomIndex in the loop below.
    for (std::size_t i = randomIndex.size(); i < props.size(); ++i) GiveBack(props[i]);
    props.resize(randomIndex.size());
  }
  std::string haul;
  for (std::size_t i = 0; i < props.size(); ++i) {
    eng::Object* go = props[i].get();
    if (!go) continue;
    PropBase* prop = go->GetComponent<PropBase>();
    // The trigger stays off while the haul is laid out and comes on a second after the pick-ups
    // are announced to the other peers.
    if (prop) prop->SetTrigger(false);
    if (eng::Object* point = points[static_cast<std::size_t>(randomIndex[i])].get()) {
      go->transform().SetPosition(point->transform().position());
    }
    go->SetActive(true);
    haul += (haul.empty() ? "" : " ") + PoolName(prop ? prop->type : propType::Ammo);
  }
  eng::Log::Info("Defence: crate \"" + object().name() + "\" opened (opening " + std::to_string(opening) +
                 "), haul: " + (haul.empty() ? "nothing" : haul));
  // Sent after the loop, so the objects passed along already stand at their drop points.
  NetSendInstProp();
  co_await eng::Seconds(1);
  // The list is read afresh after the wait, since a pick-up may have gone in the meantime.
  for (const eng::Ref<eng::Object>& go : LiveProps()) {
    if (PropBase* prop = PropOf(go)) prop->SetTrigger(true);
  }
  co_await eng::Seconds(2);
  if (eng::Animator* a = ani.get()) a->SetTrigger("Close");
}

// --- The haul -------------------------------------------------------------------

void DefSupply::XiPai() {
  std::vector<int> left;
  for (std::size_t i = 0; i < points.size(); ++i) left.push_back(static_cast<int>(i));
  randomIndex.clear();
  while (!left.empty()) {
    const int at = engine().random().Range(0, static_cast<int>(left.size()));
    randomIndex.push_back(left[static_cast<std::size_t>(at)]);
    left.erase(left.begin() + at);
  }
}

// Spawns through the pool, hooks the pick-up to PickUpProp and appends it to props. The object is
// left for the caller to place and activate. One without a PropBase is logged but still joins the
// haul.
eng::Object* DefSupply::Add(propType kind) {
  const std::string word = PoolName(kind);
  const std::shared_ptr<PoolSub> pool = PoolBase::Instance().GetPool(word);
  eng::Ref<eng::Object> go = pool ? pool->Spawn() : eng::Ref<eng::Object>();
  if (!go) {
    eng::Log::Error("DefSupply: the pool \"" + word + "\" gave no pick-up; the haul goes without it");
    return nullptr;
  }
  if (PropBase* prop = go->GetComponent<PropBase>()) {
    prop->CloseMinMap();
    prop->Pickup.Add(eng::Delegate<void(propType, eng::Ref<eng::Object>, eng::Ref<eng::Transform>)>::Owned(
        *this, [this](propType type, eng::Ref<eng::Object> obj, eng::Ref<eng::Transform> at) {
          PickUpProp(static_cast<int>(type), obj, at);
        }));
  } else {
    eng::Log::Error("DefSupply: a pick-up of the pool \"" + word + "\" carries no PropBase");
  }
  props.emplace_back(go);
  return go.get();
}

void DefSupply::UpdateProp() {
  if (!defence::Network()) {
    HaulOffline();
    return;
  }
  HaulNetwork(static_cast<int>(LobbyManager::Instance().roomPlayerList.size()));
}

void DefSupply::HaulOffline() {
  RoleBase* role = OwnRole();
  const int food = role ? role->FoodNum() : 0;
  const int drugs = role ? role->DrugNum() : 0;
  const int grenades = role ? role->GrenadeNum() : 0;
  // Drawn once per haul, so case 6 below adds two of the same kind, never one of each.
  const int c = engine().random().Range(0, 2);
  UpdateAmmo();
  if (food < 2 || Chance(5)) UpdateFood();
  // A bag with fewer than two food items is topped up every time; a fuller one has a 5 in 100
  // chance.
  static constexpr int kDrugOdds[] = {100, 60, 30, 15, 5};
  // The drugs < 5 test keeps the index inside the table, and max guards against a negative count.
  // With no drugs the odds are 100, with three they are 15, and from five on none is added.
  if (drugs < 5 && Chance(kDrugOdds[std::max(drugs, 0)])) UpdateDrug();
  if (grenades < 2) {
    UpdateGrenade();
    UpdateGrenade();
  } else if (Chance(grenades <= 5 ? 50 : 10)) {
    UpdateGrenade();
  }
  switch (OpenTimes) {
    case 1: UpdateBattery(); break;
    case 2: UpdateDrink(); break;
    case 3:
      UpdateBattery();
      c == 1 ? UpdateBattery() : UpdateDrink();
      break;
    case 4: c == 1 ? UpdateBattery() : UpdateDrink(); break;
    case 5:
      UpdateDrink();
      UpdateBattery();
      break;
    case 6:
      for (int i = 0; i < 2; ++i) c == 1 ? UpdateBattery() : UpdateDrink();
      break;
    default: break;
  }
}

// Two to four players get five fixed pick-ups plus extras drawn from the room's combined stock.
// Three players holding 3 drugs between them have a 65% chance of another; at 4 it falls to 10%.
void DefSupply::HaulNetwork(int players) {
  struct Odds {
    int foodAtMost, food, drugsFrom, drugFew, drugMany, drink, battery, ammo;
  };
  static constexpr Odds kByPlayers[] = {
      {2, 50, 3, 35, 6, 40, 40, 30}, {5, 55, 4, 65, 10, 70, 70, 60}, {7, 65, 5, 80, 15, 70, 70, 90}};
  if (players >= 2 && players <= 4) {
    // Row 0 stands for two players, hence the offset and the range test above it.
    const Odds& o = kByPlayers[players - 2];
    UpdateAmmo();
    UpdateDrink();
    UpdateBattery();
    UpdateFood();
    UpdateGrenade();
    if (GetAllRolePropNum("food") <= o.foodAtMost && Chance(o.food)) UpdateFood();
    if (Chance(GetAllRolePropNum("drug") >= o.drugsFrom ? o.drugMany : o.drugFew)) UpdateDrug();
    if (Chance(o.drink)) UpdateDrink();
    if (Chance(o.battery)) UpdateBattery();
    if (Chance(o.ammo)) UpdateAmmo();
    return;
  }
  // One player, or a count the table does not know: the host's own stock.
  RoleBase* role = OwnRole();
  const int food = role ? role->FoodNum() : 0;
  const int grenades = role ? role->GrenadeNum() : 0;
  const int drugs = role ? role->DrugNum() : 0;
  if (players == 1) {
    UpdateAmmo();
    UpdateDrink();
    UpdateBattery();
  }
  // Food is certain below 2, has a 30% chance at 2 or 3, and is not added from 4 up.
  if (food < 2 || (food <= 3 && Chance(30))) UpdateFood();
  if (grenades < 3 || Chance(grenades >= 6 ? 20 : 50)) UpdateGrenade();
  if (Chance(drugs >= 2 ? 2 : 20)) UpdateDrug();
  if (Chance(10)) UpdateDrink();
  if (Chance(10)) UpdateBattery();
}

// Adds up one kind over the players listed by the lobby. A player without a role counts as
// nothing, and an unknown name gives 0.
int DefSupply::GetAllRolePropNum(std::string_view propName) const {
  int sum = 0;
  for (const auto& [id, player] : LobbyManager::Instance().netGamePlayerDic) {
    RoleBase* role = player && player->go ? player->go->GetComponent<RoleBase>() : nullptr;
    if (!role) continue;
    if (propName == "food") sum += role->FoodNum();
    if (propName == "drug") sum += role->DrugNum();
    if (propName == "battery") sum += role->BatteryNum;
    if (propName == "grenade") sum += role->GrenadeNum();
    if (propName == "drink") sum += role->DrinkNum();
  }
  return sum;
}

// --- Picking up -------------------------------------------------------------------

void DefSupply::PickUpProp(int type, const eng::Ref<eng::Object>& objiect, const eng::Ref<eng::Transform>& pos) {
  // Taken off the list before it returns to the pool; otherwise Opened2 would give the same object
  // back a second time.
  props.erase(std::remove(props.begin(), props.end(), objiect), props.end());
  GiveBack(objiect);
  UseProp(type, pos);
}

// Shows the pick-up message and changes no stock. Kinds 0 to 4 index kTexts and appear at the
// given place; ammo has its own message without a place, and any other kind shows nothing.
void DefSupply::UseProp(int type, const eng::Ref<eng::Transform>& spos) {
  static constexpr const char* kTexts[] = {"EatFoodText", "BatteryText", "DrinkText", "GrenadeText", "DrugText"};
  KvEventCenter& hub = KvEventCenter::Instance();
  if (type >= 0 && type < 5) {
    hub.SendEvent(ev::ShowMessage2_0o,
                  std::make_shared<MessagInfoParams>(spos, kTexts[type], " + 1", 1.5f, eng::Color::Green(), 1));
  } else if (type == static_cast<int>(propType::Ammo)) {
    hub.SendEvent(ev::ShowMessage_0o, std::make_shared<MessagInfoParams>(eng::Ref<eng::Transform>(), "AmmoMax", "",
                                                                         2.0f, eng::Color::White(), 1));
  }
}

// --- Network -----------------------------------------------------------------------

int DefSupply::NetIndex() {
  if (!defModel) defModel = DefModelType::Find();
  DefModelType* root = defModel.get();
  if (!root) return -1;
  for (std::size_t i = 0; i < root->supplyList.size(); ++i) {
    if (root->supplyList[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void DefSupply::NetSendOpen() {
  if (!defence::Network() || !defence::Decides()) return;
  KvEventCenter::Instance().SendEvent(ev::net_DefOpenSupply, NetIndex());
}

void DefSupply::NetSendInstProp() {
  if (!defence::Network() || !defence::Decides()) return;
  const int crate = NetIndex();
  for (const eng::Ref<eng::Object>& go : LiveProps()) KvEventCenter::Instance().SendEvent(ev::net_DefInstProp, go, crate);
}

void DefSupply::StartNetInstProp(int netPropType, int netPropID, float pos_x, float pos_y, float pos_z) {
  if (netPropType < 0 || netPropType >= kKinds) {
    eng::Log::Error("道具生成错误");
    eng::Log::Error("DefSupply: a crate pick-up of kind " + std::to_string(netPropType) + " is no kind; dropped");
    return;
  }
  const auto& host = LobbyManager::Instance().serverGamePlayer;
  // The id is the key in allDrop, so a repeated message is refused: if id 7 is already in play, a
  // second pick-up with id 7 would overwrite its entry.
  if (netPropID <= 0 || (host && host->allDrop.count(netPropID))) {
    eng::Log::Error("DefSupply: a crate pick-up with the id " + std::to_string(netPropID) +
                    (netPropID <= 0 ? ", which no host gives" : ", which is already in play") + "; dropped");
    return;
  }
  StartSequence(NetInstProp(netPropType, netPropID, pos_x, pos_y, pos_z));
}

eng::Sequence DefSupply::NetInstProp(int netPropType, int netPropID, float pos_x, float pos_y, float pos_z) {
  if (netPropType < 0 || netPropType >= kKinds) {
    eng::Log::Error("道具生成错误");
    co_return;
  }
  // Going through Add puts the pick-up in this peer's props, so picking it up and clearing it at
  // reopening work as they do on the host.
  eng::Object* go = Add(static_cast<propType>(netPropType));
  if (!go) co_return;
  PropBase* prop = go->GetComponent<PropBase>();
  if (prop) {
    prop->netPropID = netPropID;
    prop->SetTrigger(false);
  }
  go->transform().SetPosition({pos_x, pos_y, pos_z});
  go->SetActive(true);
  if (const auto& host = LobbyManager::Instance().serverGamePlayer) host->allDrop[netPropID] = go;
  // Held as a reference across the wait, because the object may be gone a second later; PropOf
  // then returns null and the trigger is left alone.
  const eng::Ref<eng::Object> held(go);
  co_await eng::Seconds(1);
  if (PropBase* p = PropOf(held)) p->SetTrigger(true);
}
