// A pooled pick-up lying on the map, one of the consumable kinds. When a
// collider tagged "Player" enters its sphere trigger (on the host, or in
// single play) it asks that player's role IsPickProp with its kind:
// refused, the role shows its "PropMax" message and the pick-up stays;
// taken, Pickup is raised once (kind, object, transform) and emptied, and
// the owner that subscribed gives it back to its pool. In network play the
// host tells the clients of every touch ("net_DefPickupProp") and each
// client repeats the carry test on its copy of the player (NetPickupProp).
#pragma once

#include <string_view>

#include "app/data/game_enums.h"
#include "enemies/callback_list.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/network_id.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "foundation/ireusable.h"

class RoleBase;

class PropBase : public eng::Component, public IReusable {
 public:
  void OnTriggerEnter(eng::Collider& other) override;
  // The carry test and pick-up for a role that touched it; true when it was
  // taken. A pick-up is taken at most once per spawn, so of two roles in
  // the same step only the first gets it.
  bool Touch(RoleBase& role);

  // Shows the mini-map marker (not for gems); the pick-up may be taken again.
  void OnSpawn(const std::any& args) override;
  // Whoever subscribed to this spawn is forgotten: the next taker of the
  // copy must not pay an old owner.
  void OnUnSpawn() override { Pickup.Clear(); }

  // The kind's lower-case type word: the configuration row's name, the
  // template's name and the pool's key ("food" ... "ammo", "gemp"); empty
  // for a value outside the kinds.
  static std::string_view TypeWord(propType kind);
  // The kind of a type word of a spawnable kind ("food" ... "ammo"); false
  // for anything else ("gemp" included: nothing spawns gems here).
  static bool KindOfWord(std::string_view word, propType& kind);
  // Hides the mini-map marker (not for gems).
  void CloseMinMap();
  // Back to the pool of its type word (gems and other kinds are not pooled);
  // the subscribers are emptied first.
  void UnSpawn();
  // The sphere trigger on or off (a thrown or crate pick-up waits 1 s).
  void SetTrigger(bool on);

  // Host side of a touch: tells the clients which player touched which
  // pick-up, before the host's own carry test.
  void NetSendPickupProp(int propId, eng::NetworkInstanceId playerId);
  // Client side: the player of that network id touched this pick-up on the
  // host. A pick-up id that is not this one's, or a player id no role
  // carries, is logged and dropped.
  void NetPickupProp(eng::NetworkInstanceId playerId, int propId);

  // Raised once when a player takes it: kind, its object, its transform.
  CallbackList<propType, eng::Ref<eng::Object>, eng::Ref<eng::Transform>> Pickup;

  int netPropID = 0;         // the pick-up's network id; 0 outside network play
  eng::Ref<eng::Object> minMap;  // template: the mini-map marker
  propType type = propType::Food;  // template

 private:
  // Raises Pickup to the subscribers of this spawn and empties it; a copy
  // nobody took back (a pick-up placed in a scene by hand) leaves the map.
  void RaisePickup();

  bool taken_ = false;
};
