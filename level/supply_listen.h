// The lure zone of an airdrop crate: the first player to walk into it calls
// every enemy within reach of the crate towards it, once per drop.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/physics/sphere_collider.h"

class AI_EnemyAbs;

class SupplyListen : public eng::Component {
 public:
  static constexpr float kReach = 150;

  // A new drop: the zone listens again and may lure once more.
  void Show();
  void OnTriggerEnter(eng::Collider& other) override;
  // The controllers of the enemies with a collider on "L_Enemy" within
  // reach, each once however many of its colliders are in reach.
  std::vector<AI_EnemyAbs*> EnemiesInReach() const;

  bool isHowlEnemy = false;
  eng::Ref<eng::SphereCollider> spCollider;

 private:
  eng::Collider* Zone();
};
