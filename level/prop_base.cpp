#include "level/prop_base.h"

#include <string>

#include "actors/role_base.h"
#include "app/data/fighting_networking.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

void PropBase::OnTriggerEnter(eng::Collider& other) {
  if (!other.CompareTag("Player")) return;
  // The host decides who takes a pick-up; a client's copy waits for its word.
  const FightingNetworking& net = FightingNetworking::Instance();
  if (net.isUnet && !net.isServer) return;
  RoleBase* role = other.GetComponentInParent<RoleBase>();
  if (!role) {
    eng::Log::Warning("PropBase: \"" + other.object().name() + "\" is tagged Player but carries no role");
    return;
  }
  Touch(*role);
}

bool PropBase::Touch(RoleBase& role) {
  // Two players in the same step: the first one takes it.
  if (taken_) return false;
  if (!role.IsPickProp(type)) {
    role.propMax();
    return false;
  }
  taken_ = true;
  std::vector<PickupCallback> callbacks;
  callbacks.swap(pickupCallbacks);
  for (PickupCallback& callback : callbacks)
    if (callback) callback(*this, role);
  if (object().activeSelf()) engine().Destroy(object());
  return true;
}
