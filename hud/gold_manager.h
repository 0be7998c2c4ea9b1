// The purse on the HUD: gold and gems, re-read from the stored records and
// counted up when they change.
#pragma once

#include "hud/base_ui.h"

class GoldManager : public BaseUI {
 public:
  void Init(int gold, int gems) { (void)gold, (void)gems; }
};
