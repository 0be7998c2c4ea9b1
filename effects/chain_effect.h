// A skill effect that chases its target and, on each hit, hops to another
// character within 30 units until it has hit param1 times. It draws its next
// target among the distinct characters it could hit other than the current
// one (the caster's own side is left out unless the attack type is All); with
// none it closes. Without a target it flies along its direction. A wall or
// the floor ends it with that look.
#pragma once

#include <vector>

#include "effects/skill_base_effect.h"
#include "engine/base/ref.h"

namespace eng {
class Transform;
}  // namespace eng

class ChainEffect : public SkillBaseEffect {
 public:
  void Open(std::shared_ptr<EftParams> theParams) override;
  void OnTriggerEnter(eng::Collider& other) override;

  int hitTimes = 0;
  int maxHitTimes = 1;
  eng::Ref<KvCharacter> curTarget;
  eng::Ref<eng::Transform> curTargetTr;  // always curTarget's transform
  std::vector<eng::Ref<KvCharacter>> enemys;

  static constexpr float kHopRange = 30;

 protected:
  void Step(float dt) override;

 private:
  void SetTarget(KvCharacter* target);
  // Whether the chain found another target to fly on to.
  bool Hop();
};
