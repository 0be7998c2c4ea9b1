// A pick-up lying on the map. When a collider tagged "Player" touches it (on
// the host, or in single play) it asks that player's role IsPickProp with
// its kind: refused, the role shows its "PropMax" message and the pick-up
// stays; taken, its pick-up callbacks run once and it leaves the map (a
// callback that gave it back to a pool keeps it). The level subsystem's
// own pick-ups and spawner, with the relay to the other devices, replace
// this stand-in.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "app/data/game_enums.h"
#include "enemies/callback_list.h"
#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

class RoleBase;

class PropBase : public eng::Component {
 public:
  using PickupCallback = std::function<void(PropBase&, RoleBase&)>;

  void OnTriggerEnter(eng::Collider& other) override;
  // The same test for a role that touched it; true when it was taken.
  bool Touch(RoleBase& role);
  // A pick-up given back to a pool and spawned again may be taken again.
  void OnEnable() override { taken_ = false; }
  void AddPickupCallback(PickupCallback callback) { pickupCallbacks.push_back(std::move(callback)); }

  // The kind's lower-case type word: the configuration row's name, the
  // template's name and the pool's key ("food" ... "ammo", "gemp"); empty
  // for a value outside the kinds.
  static std::string_view TypeWord(propType kind) { (void)kind; return {}; }
  // Hides the mini-map marker (not for gems).
  void CloseMinMap() {}
  // Back to the pool of its type word.
  void UnSpawn() {}
  // The sphere trigger on or off (a thrown or crate pick-up waits 1 s).
  void SetTrigger(bool on) { (void)on; }

  // Raised once when a player takes it: kind, its object, its transform.
  CallbackList<propType, eng::Ref<eng::Object>, eng::Ref<eng::Transform>> Pickup;

  propType type = propType::Food;  // template
  int netPropID = 0;                     // the pick-up's network id; 0 outside network play
  std::vector<PickupCallback> pickupCallbacks;

 private:
  bool taken_ = false;
};
