// The coin view of the actor layer's drops, pooled as "Gold" from
// "Prop/Prefabs/Gold". It lands where its monster fell with the fall sound;
// at the pick-up it jumps up 3 m and, 0.1 s later, flies to the player at
// twice its distance per second, shrinking towards endScale, and goes back
// to its pool half a second into the flight.
#pragma once

#include <any>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/core/transform.h"
#include "foundation/ireusable.h"

namespace GameEngine::Drop {

class Gold : public eng::Component, public IReusable {
 public:
  static constexpr const char* kPoolName = "Gold";
  static constexpr const char* kFallSound = "SFX_Loot_GoldFall";
  static constexpr float kRise = 3;
  static constexpr float kRiseTime = 0.2f;
  static constexpr float kFlyDelay = 0.1f;

  void OnSpawn(const std::any& args) override;
  void OnUnSpawn() override {}
  void FixedUpdate() override;

  // Put where it fell, at scale 1, with the fall sound there.
  void Land(const eng::Vector3& at);
  // Flies to `player` (see above).
  void DisplayPickup(const eng::Ref<eng::Transform>& player);
  // Back to the pool "Gold".
  void UnSpawn();

  int soundIndex = 0;  // not used
  eng::Ref<eng::Transform> theMainPlayerTr;
  bool fly = false;
  float speed = 0;  // m/s
  eng::Vector3 endScale{0.1f, 0.1f, 0.1f};
  float scaleDelta = 0;
  float flyTime = 0;  // not used
  float flyTime2 = 1;  // the flight's progress at which the coin goes back

 private:
  eng::Sequence StartFlight();
};

}  // namespace GameEngine::Drop
