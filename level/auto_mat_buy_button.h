// The HUD's vending buy button with its cool-down fill. After the shop
// closes the button is locked for half a game day (30 × minuteDay s, less
// 30 s per shop-time perk level), the radial fill running down from 1 to 0
// in physics steps; in the defence levels the cool-down waits for the wave
// controller's CDEnd instead. uiLevel and timeSystemUI, when the HUD block
// leaves them empty, are taken from the level root at Init.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace eng {
class Object;
}
class TimeSystemUI;
class UILevel;

class AutoMatBuyButton : public eng::Component {
 public:
  static constexpr float kPerkSeconds = 30;

  void Init();
  // The button object shown (whatever machine) or hidden; the cool-down
  // runs on either way.
  void Show(eng::Object* machine);
  void Close();
  void CDStart();
  void CDEnd();
  void FixedUpdate() override;
  void LV1() { CdTime -= kPerkSeconds; }
  void LV2() { CdTime -= kPerkSeconds; }
  void LV3() { CdTime -= kPerkSeconds; }

  eng::Ref<eng::Button> buyBtn;   // template
  eng::Ref<eng::Image> cdImage;   // template: the radial cool-down fill
  eng::Ref<UILevel> uiLevel;      // template, or the level root at Init
  bool isCD = false;
  float time = 0;
  float CdTime = 0;
  eng::Ref<TimeSystemUI> timeSystemUI;  // template, or the level root's at Init
  bool isDef = false;
};
