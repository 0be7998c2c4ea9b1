/*
 * Decides whether a touched pick-up is taken and hands it over once. On the host or in single play
 * OnTriggerEnter finds the role and Touch relays the touch, asks the role and calls RaisePickup;
 * on a client NetPickupProp starts from the host's message and asks its own copy of the role.
 * taken_ closes the pick-up from RaisePickup until OnSpawn opens it again.
 */
#include "level/prop_base.h"

#include <array>
#include <string>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"

namespace {
// Indexed by the numeric value of propType, so the order has to follow the enum; a swapped pair
// would send pick-ups back to the wrong pool.
constexpr std::array<std::string_view, 7> kWords{"food", "battery", "drink", "grenade", "drug", "ammo", "gemp"};

bool OnClient() {
  const FightingNetworking& net = FightingNetworking::Instance();
  return net.isUnet && !net.isServer;
}
}  // namespace

std::string_view PropBase::TypeWord(propType kind) {
  const int index = static_cast<int>(kind);
  if (index < 0 || index >= static_cast<int>(kWords.size())) return {};
  return kWords[static_cast<std::size_t>(index)];
}

// kind is written only on a match; after false it still holds what the caller put there.
bool PropBase::KindOfWord(std::string_view word, propType& kind) {
  for (int i = 0; i <= static_cast<int>(propType::Ammo); ++i) {
    if (kWords[static_cast<std::size_t>(i)] == word) {
      kind = static_cast<propType>(i);
      return true;
    }
  }
  return false;
}

void PropBase::OnSpawn(const std::any&) {
  taken_ = false;
  if (type != propType::Gemp && minMap) minMap->SetActive(true);
}

void PropBase::CloseMinMap() {
  if (type != propType::Gemp && minMap) minMap->SetActive(false);
}

void PropBase::UnSpawn() {
  Pickup.Clear();
  if (type == propType::Gemp) return;
  const std::string_view word = TypeWord(type);
  if (word.empty()) return;
  PoolBase::Instance().SubUnSpawn(word, eng::Ref<eng::Object>(&object()));
}

void PropBase::SetTrigger(bool on) {
  bool any = false;
  for (eng::Collider* collider : object().GetComponents<eng::Collider>()) {
    // Solid colliders keep their state; only triggers are switched.
    if (!collider->isTrigger()) continue;
    collider->SetEnabled(on);
    any = true;
  }
  if (!any) eng::Log::Error("PropBase on \"" + object().name() + "\": no trigger to switch");
}

void PropBase::OnTriggerEnter(eng::Collider& other) {
  // The host decides who takes a pick-up; a client's copy waits for its word.
  if (OnClient()) return;
  if (!other.CompareTag("Player")) return;
  RoleBase* role = other.GetComponentInParent<RoleBase>();
  if (!role) {
    eng::Log::Warning("PropBase: \"" + other.object().name() + "\" is tagged Player but carries no role");
    return;
  }
  Touch(*role);
}

bool PropBase::Touch(RoleBase& role) {
  if (taken_) return false;
  // The clients hear of the touch before the host's own test: they repeat
  // it on their copy of the player, so their counts follow the host's.
  NetSendPickupProp(netPropID, role.roleNetworkId());
  // A refusal leaves taken_ false, so the same player or another can try again on a later touch.
  if (!role.IsPickProp(type)) {
    role.propMax();
    return false;
  }
  RaisePickup();
  return true;
}

void PropBase::NetSendPickupProp(int propId, eng::NetworkInstanceId playerId) {
  const FightingNetworking& net = FightingNetworking::Instance();
  if (!net.isUnet || !net.isServer) return;
  KvEventCenter::Instance().SendEvent(ev::net_DefPickupProp, propId, playerId);
}

void PropBase::NetPickupProp(eng::NetworkInstanceId playerId, int propId) {
  if (propId != netPropID) {
    eng::Log::Error("PropBase.NetPickupProp: the pick-up \"" + object().name() + "\" has the id " +
                    std::to_string(netPropID) + ", not " + std::to_string(propId) + "; dropped");
    return;
  }
  if (taken_) return;
  RoleBase* role = nullptr;
  for (eng::Object* player : engine().FindObjectsWithTag("Player")) {
    // The role is looked for on the tagged object itself, not up its parents as in OnTriggerEnter;
    // a tagged object without a role is passed over and the search goes on.
    RoleBase* candidate = player->GetComponent<RoleBase>();
    if (candidate && candidate->roleNetworkId() == playerId) {
      role = candidate;
      break;
    }
  }
  if (!role) {
    eng::Log::Warning("PropBase.NetPickupProp: no player carries the network id " +
                      std::to_string(playerId.value) + "; the pick-up " + std::to_string(propId) + " stays");
    return;
  }
  if (!role->IsPickProp(type)) {
    role->propMax();
    return;
  }
  // Sent while netPropID still names this pick-up, since a subscriber in RaisePickup may spawn the
  // copy again under another id.
  KvEventCenter::Instance().SendEvent(ev::net_RemovePropDic, netPropID);
  RaisePickup();
}

void PropBase::RaisePickup() {
  taken_ = true;
  // Emptied before the call: a subscriber that spawns this copy again and
  // subscribes anew keeps its subscription.
  const auto subscribers = Pickup;
  Pickup.Clear();
  // The tests after the call begin with this reference, so taken_ is not read from an object that
  // a subscriber destroyed.
  const eng::Ref<eng::Object> self(&object());
  subscribers.Raise(type, self, eng::Ref<eng::Transform>(&transform()));
  // Gone, given back, or spawned afresh by a subscriber (which resets taken_).
  if (!self || !self->activeSelf() || !taken_) return;
  UnSpawn();
  // UnSpawn gives gems to no pool, so a gem nobody took back is still active here and is switched
  // off directly.
  if (self && self->activeSelf()) self->SetActive(false);
}
