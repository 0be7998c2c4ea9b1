// The HUD line that announces an airdrop, and the crates' opening time.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"
#include "engine/ui/text.h"
#include "hud/base_ui.h"

class UILevel;

class SupplyUI : public BaseUI {
 public:
  static constexpr float kTypeTime = 1.5f;  // the line is typed in this long
  static constexpr float kHold = 5;         // then stands this long
  static constexpr float kFade = 1.5f;      // and fades this long before it goes
  static constexpr int kAnnounceSound = 27;

  // The panel's control binding: the airdrop text, an empty line, 18 s.
  void init();
  void eh_ShowMessage();
  eng::Sequence TextClose();
  void LV1() { openTime = 15; }
  void LV2() { openTime = 12; }
  void LV3() { openTime = 9; }

  eng::Ref<UILevel> uiLevel;
  float openTime = 18;  // seconds a crate takes to open
  eng::Ref<eng::Text> message;
  std::string sd;
  eng::Color startColor{1, 1, 1, 1};
  eng::Color endColor{1, 1, 1, 0};

 protected:
  void bindUIListener() override { init(); }
  void addEventListener() override;
  void removeEventListener() override;

 private:
  eng::SequenceHandle closing_{};
};
