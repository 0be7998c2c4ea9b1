// The grenade stick (`grenadeJoystick`, "Tween_Shot_Run_Grenade/
// GrenadeJoystick" in the HUD). A touch stores the local role's rotation for
// the movement states; when the stick starts moving it stores the role's
// rotation, forward and right vectors; the first movement beyond 0.1 on
// either axis readies a grenade, shows the aim marker ("GrenadeAimUI"), the
// range indicator and the cancel zone. While aiming, the marker stands at
// the role's position + forward x 15 x |vertical| + right x 15 x horizontal
// (pulled back, it still aims ahead). Released, it throws at the marker with
// `prower` and closes for 3 s; released over the cancel zone (or while the
// role is down in a network game) the throw is cancelled, "CancelThrow"
// shown for 0.8 s and the stick closed for 0.5 s. The stick is closed while
// the role has no grenade; a cool-down's end opens it only when one is left.
//
// A throw also launches the scene's grenade (made at set-up from
// "Effect\Prop\Grenade") from the role at the marker; a teammate's throw
// replayed on this device ("net_InstGrenade") launches it the same way.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "hud/base_ui.h"

class Grenade;
class UILevel;

class GrenadeUI : public BaseUI {
 public:
  eng::Ref<eng::Text> grenadeNumber;
  eng::Ref<eng::Joystick> grenadeJoystick;  // this object's stick when unset
  float grenadeWS = 0;
  float grenadeAD = 0;
  bool isUse = false;
  eng::Ref<eng::Object> red;
  eng::Ref<eng::Object> gruy;
  eng::Color customRed{1, 0.2f, 0.2f, 1};
  eng::Ref<eng::Image> cDImage;
  float cdTime = 0;
  bool isStart = false;
  float time = 0;
  eng::Ref<UILevel> uiLevel;
  eng::Ref<eng::Object> aimUI;
  eng::Ref<eng::Object> NoGrende;
  eng::Ref<eng::Object> mainPlayerGo;
  eng::Ref<Grenade> boomEffect;
  int prower = 200;  // the level's grenade power
  eng::Ref<eng::Image> FanWei;
  bool isCancel = false;
  eng::Ref<eng::Object> aimA;
  eng::Ref<eng::Object> aimB;
  int num = 0;

  void FixedUpdate() override;

  // At each mode's set-up: the aim marker and the scene's grenade.
  void InitUI();
  // After the local player is made: the level's power, the stick ready.
  void Init();
  // Grenade-power perk levels, and a story level's power by its film index.
  void LV1();
  void LV2();
  void LV3();
  void LVFilm(int filmIndex);
  // While the level-up chooser is open the stick is off.
  void CloseJoyStick();
  void OpenJoyStaick();
  void SetCancel(bool cancel);
  // The stick's events: touch, move start, each move, release.
  void OnTouchStart();
  void OnMoveStart();
  void ReadyGrende();
  void UseGrende();
  void CancelGrenade();
  void OnMove() { ReadyGrende(); }
  void OnTouchUp() { UseGrende(); }
  // Aims as the stick at `axes` would (the desktop's key holds (0, 1)).
  void Aim(eng::Vector2 axes);
  // A teammate's throw, replayed by their role on this device.
  void NetInstGrende(eng::Ref<eng::Object> thrower, eng::Vector3 target, int power);
  void eh_SetNumber(int n);

  bool aiming() const { return isUse; }
  // The stick takes input: a grenade left, no cool-down, not closed.
  bool open() const;

 protected:
  void bindUIListener() override;
  void addEventListener() override;
  void removeEventListener() override;

 private:
  eng::Joystick* Stick();
  void EnableStick(bool on);
  void PlaceMarker();
  void StopAiming();
  Grenade* SceneGrenade();
  void Launch(eng::Ref<eng::Object> thrower, eng::Vector3 target, int power);
  void StartCoolDown(float seconds);

  bool grenadeSought_ = false;
};

// The cancel zone: a finger that moves onto it while aiming arms the cancel,
// one that leaves disarms it.
class NoGrenade : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
 public:
  eng::Ref<GrenadeUI> greande;
  eng::Ref<eng::Image> bg;

  void OnEnable() override;
  void OnPointerEnter(const eng::PointerEventData& eventData) override;
  void OnPointerExit(const eng::PointerEventData& eventData) override;

 private:
  void Look(bool armed);
};
