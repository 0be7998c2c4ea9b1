// The in-level flashlight: a HUD widget with an on/off button, a power bar and
// a battery count, bound to the lamp that the local role carries (its child
// "Flashligh", moved under the main camera so it turns with the view).
// While the lamp is lit and the level clock runs it drains the role's power
// one point per `timePower` seconds, so a full charge lasts `hours` game
// hours; an empty lamp takes a spare battery, or goes dark with the switch
// left on until a battery arrives. In a network game it tells the other
// devices when the local lamp goes on or off, and lights or darkens the
// lamps of the other players' roles on their word.
//
// A widget whose Init could not find its role, lamp, clock or power bar
// stays off: it logs why once and ignores its button.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/base_ui.h"
#include "hud/look_drag_forwarder.h"

class RoleBase;
class TimeSystemUI;

namespace eng {
class Object;
}

class Flashligh : public BaseUI, public LookDragForwarder {
 public:
  static constexpr int kBaseHours = 2;
  static constexpr int kSegments = 5;

  // Binds the widget to the local role and the level clock; the lamp starts
  // full and switched off.
  void Init();
  // The battery perk's levels: a charge lasts 3, 4 or 5 game hours.
  void LV1();
  void LV2();
  void LV3();
  void OnLightClick();
  // Tells the other devices, once per change of the local lamp.
  void NetSendFlashligh(bool set);
  // Another player's lamp ("net_UISetFlashligh").
  void NetSetFlashligh(bool set, eng::NetworkInstanceId id);
  // The role's power was refilled ("UpdateFlashlight").
  void eh_UpdateLight();
  // The role got a spare battery ("AddBatteryNumber").
  void eh_AddBatteryNumber();
  void UpdateSubPower();
  // Shows the first `number` segments; the first turns red when it is the only one.
  void ShowPower(int number);
  void UpdateNumberColor();
  void CloseAll();

  void FixedUpdate() override;

  // Whether Init found everything the widget needs.
  bool ready() const { return ready_; }
  RoleBase* role() const { return role_.get(); }

  bool on_off = false;
  eng::Ref<eng::Object> flashlighLight;
  eng::Ref<eng::Object> openImage;   // template
  eng::Ref<eng::Object> closeImage;  // template
  float time = 0;
  float timeHourLeght = 0;
  float timePower = 0;
  eng::Ref<TimeSystemUI> timeSystem;           // template
  std::vector<eng::Ref<eng::Image>> powersImage;  // template: lowest segment first
  int hours = kBaseHours;
  int batteryNumber = 0;
  eng::Ref<eng::Text> batteryNumberText;  // template
  eng::Color colorred{1, 0, 0, 1};        // template
  bool repeatSet = false;

 protected:
  void addEventListener() override;
  void removeEventListener() override;

 private:
  void SetHours(int h);
  void ShowLamp(bool lit);
  void ShowSwitch(bool on);
  void ShowBatteryNumber();
  eng::Object* FindLocalRoleObject() const;

  eng::Ref<RoleBase> role_;
  bool ready_ = false;
  // False while the clock's hour has no length: no game time passes, nothing drains.
  bool drains_ = false;
};
