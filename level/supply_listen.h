// The alarm of an airdrop crate: the first player to walk into its trigger
// sets it off, and every enemy within reach of the crate walks towards it.
// The level subsystem's own crates replace this stand-in.
#pragma once

#include <vector>

#include "engine/core/component.h"

class AI_EnemyAbs;

class SupplyListen : public eng::Component {
 public:
  static constexpr float kReach = 150;

  void OnTriggerEnter(eng::Collider& other) override;
  // The controllers of the enemies with a collider on "L_Enemy" within
  // reach, each once however many of its colliders are in reach.
  std::vector<AI_EnemyAbs*> EnemiesInReach() const;

 private:
  bool fired_ = false;
};
