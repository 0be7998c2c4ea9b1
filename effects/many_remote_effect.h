// A pellet volley: the weapon effect of the guns. It starts at the weapon
// like every weapon effect, launches each of its pellets (child objects)
// along its own spread angle, and puts them all away when it goes back to
// its pool after the weapon's recycle time.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "effects/effect_base.h"
#include "engine/base/ref.h"
#include "engine/core/math.h"

class NoPenetrateRemoteEffect;

class ManyRemoteEffect : public EffectBase {
 public:
  // The base spawn, then every pellet launched and opened, in list order.
  // A template with a bad `speed`, `flyTime` or pellet list is logged once,
  // naming the template and the field, and the copy goes back at once.
  void OnSpawn(const std::any& args) override;
  // Every pellet closed, hidden and brought back to the volley's origin.
  void OnUnSpawn() override;

  // Template settings.
  std::vector<eng::Ref<NoPenetrateRemoteEffect>> effects;  // the pellets
  std::vector<eng::Vector3> startAngle;  // one local Euler offset per pellet; missing ones are zero
  float flyTime = 0;                     // seconds a pellet flies
  float speed = 0;                       // metres a second

  // Spawn state.
  bool isPenetrate = false;  // penetrateNum above 1
  int penetrateNum = 0;

 private:
  // What is wrong with the template for a launch, or empty.
  std::string TemplateFault() const;
};
