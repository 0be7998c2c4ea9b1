// The level's kill score, with a font-size pulse on every gain.
#pragma once

#include "hud/base_ui.h"

class KillStatistics : public BaseUI {
 public:
  void Init() {}
  int GetKillScore() const { return 0; }
};
