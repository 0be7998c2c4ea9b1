#include "level/trap_base.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "level/hazard_hits.h"

namespace {
constexpr HazardHit kTrap{"Trap", 5, 10, 4, 8, 10, 3, 8};
}

void TrapBase::OnTriggerEnter(eng::Collider& other) {
  const HazardTarget t = TargetOf(other, "TrapBase");
  const void* who = t.role ? static_cast<const void*>(t.role) : static_cast<const void*>(t.enemy);
  if (!who) return;
  if (eng::Time::fixedTime() != stepTime_) {
    stepTime_ = eng::Time::fixedTime();
    hurtThisStep_.clear();
  }
  if (std::find(hurtThisStep_.begin(), hurtThisStep_.end(), who) != hurtThisStep_.end()) return;
  hurtThisStep_.push_back(who);
  if (t.role) HurtRole(*t.role, kTrap);
  if (t.enemy) HurtEnemy(*t.enemy, kTrap, transform());
}
