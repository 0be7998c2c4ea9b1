// An explosive oil drum. When it blows up, every player role and every enemy
// within `radius` of the drum is hurt once: a role takes a uniform 20 to 50
// as "Oil" (hit effect 4, attack type 3, death cause 2: the drum or a trap),
// an enemy that is not invincible takes 800 with wallop 3. A drum blows up
// once; one given back and spawned again may blow up again. In a network
// game the host alone applies the damage. The level subsystem's own drums
// (what sets them off, their look and their network relay) replace this
// stand-in.
#pragma once

#include "engine/core/component.h"

class OilBase : public eng::Component {
 public:
  // Blows the drum up; false when it had already blown up.
  bool Boom();
  // What a shot, a blast or a flame that meets the drum calls: sets it off.
  void DoDamageBoom() { Boom(); }
  void OnEnable() override { exploded_ = false; }
  // Whether it has blown up since it was last enabled.
  bool exploded() const { return exploded_; }

  float radius = 5;  // template: reach of the blast

 private:
  bool exploded_ = false;
};
