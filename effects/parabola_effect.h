// A skill effect thrown in an arc at its target, rising param1 percent of
// the distance to it, at its speed; past the arc's end it flies on along its
// last heading for 2 s, then closes. Hits follow the common rule.
//
// The arc ends at the target's position when the effect opens (a target
// guid that names no character closes the effect at once: there is nowhere
// to throw it).
#pragma once

#include "effects/parabola_path.h"
#include "effects/skill_base_effect.h"
#include "engine/core/math.h"

class ParabolaEffect : public SkillBaseEffect {
 public:
  void Open(std::shared_ptr<EftParams> theParams) override;

  ParabolaPath path;
  eng::Vector3 dir{1, 1, 1};  // last heading, a unit vector once it has flown
  eng::Vector3 lastPos{0, 0, 0};
  float addedFlyTime = 0;

  static constexpr float kFlyOnTime = 2;

 protected:
  void Step(float dt) override;

 private:
  void LookAlong(float ahead);
};
