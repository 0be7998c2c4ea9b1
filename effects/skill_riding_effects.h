// Pooled looks that ride on a character for a while (a hit splash, a death
// cloud), then return to the skill-effect pool under their id. A hit effect
// shows one of its children at random each time it is opened; one without
// children rides unseen for its time.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

class DeathEffect : public eng::Component {
 public:
  // Rides on `charTr` at its origin, unturned and unscaled, for `shotTime` s.
  virtual void Open(const std::string& theEftId, eng::Transform& charTr, float theShotTime);
  void FixedUpdate() override;

  std::string eftId;
  float shotTime = 0;

 private:
  bool riding_ = false;
};

class OnHitEffect : public DeathEffect {
 public:
  void Awake() override;
  void Open(const std::string& theEftId, eng::Transform& charTr, float theShotTime) override;

  std::vector<eng::Ref<eng::Object>> subEfts;
};
