// A skill effect that waits out its fuse (param2 milliseconds), then blasts
// every character within param1 units that the camp rule lets it reach,
// stays for its RecycleTime as remains and closes. A hit before the blast
// follows the common rule. The blast deals no damage (see the base).
#pragma once

#include <vector>

#include "effects/skill_base_effect.h"
#include "engine/base/ref.h"

class SelfBombEffect : public SkillBaseEffect {
 public:
  void Open(std::shared_ptr<EftParams> theParams) override;

  float bombRange = 0;
  float bombDelta = 0;  // seconds left on the fuse
  // Whom the last blast reached.
  std::vector<eng::Ref<KvCharacter>> blastTargets;

 protected:
  void Step(float dt) override;

 private:
  void Blast();
  eng::Sequence CloseAfter(float seconds);
};
