// The purse on the HUD: gold and gems, re-read from the stored records and
// counted up when they change. The texts always end on the stored values,
// never on a running sum of the changes.
#pragma once

#include "engine/base/ref.h"
#include "engine/ui/text.h"
#include "hud/base_ui.h"

class GoldManager : public BaseUI {
 public:
  static constexpr float kCountTime = 1;  // seconds of a count-up

  void Init(int gold, int gems);

  void eh_UpdateMoney();
  void eh_UpdateGem();
  void eh_UpdateMoneyNoTween();
  void eh_UpdateGemNoTween();

  eng::Ref<eng::Text> goldText;
  eng::Ref<eng::Text> gemText;

 protected:
  void addEventListener() override;
  void removeEventListener() override;
};
