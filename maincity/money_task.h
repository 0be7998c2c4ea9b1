// The bounty task panel: one kill task at a time for gems, replaced after a
// payout, for gold or by video.
#pragma once

#include "engine/core/component.h"

class UIMainCity;

class MoneyTask : public eng::Component {
 public:
  void Init(UIMainCity* view);
  void Open();
  void UpdatePriceColor();
};
