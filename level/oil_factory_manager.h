// The level's oil-barrel spawner: barrels at free spots, at most maxNumber
// standing and rateNumber placed by one pass.
#pragma once

#include "engine/core/component.h"

class OilFactoryManager : public eng::Component {
 public:
  void Init() {}
  // One oil pass (host or single play).
  void CreatOil() {}
  // A client's side of a placement the host made.
  void NetCreatOil(int bornPointId, int netId) { (void)bornPointId, (void)netId; }
};
