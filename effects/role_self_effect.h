// The muzzle effect of a weapon, taken from "<weapon>SelfEffect" at the
// moment of firing: it sits on the weapon for its own recycle time and plays
// one of its firing sounds. It is placed by the weapon alone: unlike the
// other weapon effects it neither moves to the aim nor uses the shot's
// recycle time.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "effects/effect_base.h"

class RoleSelfEffect : public EffectBase {
 public:
  // Takes an EffectArgs: names itself effectName + "SelfEffect" (its pool),
  // becomes a child of weaponTransform at local position zero, turned by
  // minus effectAngle when isAngle is set (else local angles zero), goes
  // back after currectRecycleTime and plays one audioPath id at random.
  // Arguments of another type, or without a weaponTransform, are logged and
  // the copy goes back at once.
  void OnSpawn(const std::any& args) override;
  // Leaves the weapon, so that the copy outlives a weapon destroyed later.
  void OnUnSpawn() override;

  // Template settings.
  float currectRecycleTime = 0.1f;      // seconds shown
  std::vector<std::string> audioPath;  // firing sound ids, one played per spawn

 private:
  bool reportedSilence_ = false;  // an empty audioPath is reported once per copy
};
