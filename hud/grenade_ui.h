// The grenade stick (an engine Joystick on the same object). On touch it
// stores the local role's rotation for the movement states; when the stick
// starts moving it stores the role's rotation, forward and right vectors;
// the first time it leaves its rest position (either axis beyond 0.1) the
// role readies a grenade. While it is held the aim marker stands at the
// role's position + forward x 15 x |vertical| + right x 15 x horizontal.
// Released away from rest it throws at the marker with `prower` and locks
// for 3 s; released back at rest (or while the role is down in a network
// game) the throw is cancelled, "CancelThrow" shown and the stick locked
// for 0.5 s. Keys: `key` (G) held aims 15 m straight ahead and throws on
// release; `cancelKey` (X) while it is held cancels.
//
// A throw also launches the scene's grenade (made once per fight scene from
// "Effect\Prop\Grenade") from the role at the marker with `prower`; a
// teammate's throw replayed on this device ("net_InstGrenade") launches it
// the same way.
//
// The HUD subsystem's own grenade control replaces this least version.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/key.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "hud/cool_down.h"

class Grenade;

class GrenadeUI : public eng::Component {
 public:
  eng::Ref<eng::Object> marker;  // template or scene: the aim marker
  eng::Ref<eng::Image> lockImage;
  int prower = 200;  // the level's grenade power
  std::string key = "G";
  std::string cancelKey = "X";

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // At each mode's set-up: the aim marker and the scene's grenade.
  void InitUI() {}
  // After the local player is made: the level's power, the stick ready.
  void Init() {}
  // Grenade-power perk levels, and a story level's power by its film index.
  void LV1() {}
  void LV2() {}
  void LV3() {}
  void LVFilm(int filmIndex) { (void)filmIndex; }
  // While the level-up chooser is open the stick is off.
  void CloseJoyStick() {}
  void OpenJoyStaick() {}
  void OnTouchStart();
  void OnMoveStart();
  void OnMove();
  void OnTouchUp();
  // A teammate's throw, replayed by their role on this device.
  void NetInstGrende(eng::Ref<eng::Object> thrower, eng::Vector3 target, int power);

  bool aiming() const { return ready_; }

 private:
  void Aim(eng::Vector2 axes);
  void Release(eng::Vector2 axes);
  void Cancel();
  // The scene's grenade: the one found or made at the first throw.
  Grenade* SceneGrenade();
  void Launch(eng::Ref<eng::Object> thrower, eng::Vector3 target, int power);

  eng::Ref<eng::Joystick> stick_;
  CoolDown lock_;
  bool ready_ = false;
  bool keyAim_ = false;
  eng::Vector3 target_{0, 0, 0};
  eng::Vector2 lastAxes_{0, 0};
  eng::Key key_ = eng::Key::None;
  eng::Key cancelKey_ = eng::Key::None;
  eng::Ref<Grenade> boomEffect_;
  bool noGrenade_ = false;  // the template is missing: reported once, not sought again
};
