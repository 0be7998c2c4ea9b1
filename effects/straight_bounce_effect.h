// A skill shot that flies straight, with no time limit, and turns on every
// wall carrying a SceneWall; it closes on a character it may hit, or once it
// has bounced param1 times. Walls without a SceneWall and the floor do not
// stop it.
#pragma once

#include "effects/skill_base_effect.h"
#include "engine/core/math.h"

class StraightBounceEffect : public SkillBaseEffect {
 public:
  void Open(std::shared_ptr<EftParams> theParams) override;
  void OnTriggerEnter(eng::Collider& other) override;

  eng::Vector3 flyDelta{0, 0, 0};
  eng::Vector3 curFlyDir{0, 0, 1};
  int boundTimes = 0;

 protected:
  void Step(float dt) override;

 private:
  void Aim(const eng::Vector3& direction);
};
