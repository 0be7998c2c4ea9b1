// The HUD line that announces an airdrop, and the crates' opening time.
#pragma once

#include "engine/core/component.h"

class SupplyUI : public eng::Component {
 public:
  void LV1() { openTime = 15; }
  void LV2() { openTime = 12; }
  void LV3() { openTime = 9; }

  float openTime = 18;  // seconds a crate takes to open
};
