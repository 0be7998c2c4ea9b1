// A skill effect that flies straight along its direction at its speed and
// closes once its flight time is over (a flight time of 0: on its first
// step). Hits follow the common rule.
#pragma once

#include "effects/skill_base_effect.h"
#include "engine/core/math.h"

class BeelineEffect : public SkillBaseEffect {
 public:
  // A flight time or speed that is not a number is refused (logged): the
  // effect closes at once instead of flying for ever.
  void Open(std::shared_ptr<EftParams> theParams) override;

  eng::Vector3 flyDelta{0, 0, 0};  // movement per physics step

 protected:
  void Step(float dt) override;
};
