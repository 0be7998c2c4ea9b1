// A sword stroke riding on its attacker's view for its RecycleTime: after
// param2 milliseconds it strikes once, reaching its target when both live,
// the target stands within param1 units and the camp rule allows it. The
// strike deals no damage (see the base).
#pragma once

#include "effects/skill_base_effect.h"
#include "engine/base/ref.h"

class SwordLightEffect : public SkillBaseEffect {
 public:
  void Open(std::shared_ptr<EftParams> theParams) override;

  float recycleLeftTime = 0;
  float doDmgDelta = 0;
  float dmgRange = 0;
  // The character the strike reached, or none.
  eng::Ref<KvCharacter> struck;

 protected:
  void Step(float dt) override;

 private:
  void Strike();
};
