// The battle HUD by keyboard and mouse on desktop platforms. Keys press the
// HUD's buttons as a finger would, and only a button that is shown, enabled
// (outside its cool-down) and not masked (the widget on top at its centre is
// the button itself): Shift held runs; R reloads; Q or the wheel switches
// weapons; G held aims the grenade 15 m straight ahead, turning with the
// view, and its release throws (the right button while aiming cancels);
// 1, 2 and 3 use a drink, drug and food; F switches the flashlight; M opens
// or closes the big map; E buys at a vending machine; Esc pauses, closes the
// big map, or in a panel presses its close button (the topmost one shown);
// in the shop it cancels the open confirmation, else leaves. Space holds the
// fire button too.
//
// While play runs (a role, the clock running, no mask, no panel and no big
// map) the cursor is captured: its motion turns the view on the look
// control's road ("ScreenDrag_OnDrag", the same pixels per degree and
// clamp), and its left button, which then presses no widget, is the fire
// button, held or tapped (a press taps at once, as a finger's fires in its
// own frame's physics step). Otherwise the cursor is free for clicks.
// Releasing a key or button lets go of what it holds; so does a lost focus.
// A grenade aimed by G when play stops (a panel, mask or the big map comes
// up) is cancelled: nothing is thrown under the panel.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/input/key.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"

namespace eng {
class Object;
}
class ChangeWeaponUI;
class ConsumableButton;
class GrenadeUI;
class RunWalkUI;
class ScreenDragArea;
class ShotUI;
class UILevel;

class DesktopKeys : public eng::Component {
 public:
  std::string runKey = "LeftShift";
  std::string reloadKey = "R";
  std::string switchKey = "Q";
  std::string grenadeKey = "G";
  std::string drinkKey = "Alpha1";
  std::string drugKey = "Alpha2";
  std::string foodKey = "Alpha3";
  std::string flashlightKey = "F";
  std::string mapKey = "M";
  std::string buyKey = "E";
  std::string pauseKey = "Escape";
  std::string fireKey = "Space";
  // Set by the level root: its pause button (none: Esc calls
  // UILevel.PashAndOptionOnClick while no mask is shown), and the close
  // buttons of the panels Esc closes, in any order.
  eng::Ref<eng::Button> pauseButton;
  std::vector<eng::Ref<eng::Button>> closeButtons;
  bool captureCursor = true;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // Play runs: the cursor is captured now.
  bool capturing() const { return capturing_; }
  // Shown, enabled and not masked.
  static bool Pressable(const eng::Object& target);

 private:
  struct Targets;
  bool PlayRuns(const UILevel& level) const;
  void Capture(bool on);
  void Look();
  void Fire();
  void Run();
  void Grenade(bool play);
  void Buttons(UILevel& level);
  void Escape();
  void LetGo();
  bool Down(eng::Key key) const;
  bool Up(eng::Key key) const;
  ShotUI* shot() const;

  eng::Key run_ = eng::Key::None, reload_ = eng::Key::None, switch_ = eng::Key::None, grenade_ = eng::Key::None,
           drink_ = eng::Key::None, drug_ = eng::Key::None, food_ = eng::Key::None, flashlight_ = eng::Key::None,
           map_ = eng::Key::None, buy_ = eng::Key::None, pause_ = eng::Key::None, fire_ = eng::Key::None;
  eng::Ref<UILevel> level_;
  eng::Ref<ScreenDragArea> lookArea_;
  bool capturing_ = false;
  bool looking_ = false;      // a captured drag is under way on the look road
  bool mouseFiring_ = false;  // the left button holds the fire button
  bool keyFiring_ = false;
  bool running_ = false;
  bool keyAiming_ = false;
  eng::PointerEventData look_;
};
