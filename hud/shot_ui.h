// The fire button. A tap fires the local role's weapon when more than the
// weapon's `speed` has passed since the last "UpdateShotCD" and no cool-down
// runs; while the button is held (or dragged) it fires once a physics step
// whenever no cool-down runs. "UpdateShotCD" starts a cool-down of `speed`
// seconds, shown as the shrinking fill of `cdImage`; its end raises
// "UI_OpenChangeWeaponBtn". The key `key` (Space by default) holds the
// button too. Its drags also turn the view (the look control), so one
// finger aims and fires.
//
// The HUD subsystem's own fire button replaces this least version.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "engine/input/key.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "hud/base_ui.h"
#include "hud/cool_down.h"
#include "hud/look_drag_forwarder.h"

class WeaponBase;

class ShotUI : public BaseUI,
               public eng::IPointerDownHandler,
               public eng::IPointerUpHandler,
               public LookDragForwarder {
 public:
  eng::Ref<eng::Image> cdImage;  // template: the cool-down fill
  eng::Ref<eng::Object> prewarm;  // template: shown while a prewarming weapon is held
  std::string key = "Space";

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnPointerDown(const eng::PointerEventData& eventData) override;
  void OnPointerUp(const eng::PointerEventData& eventData) override;

  // The weapon whose fire interval counts (the switch hands it over).
  void SetWeapon(WeaponBase& weapon);
  // The prewarm effect of the weapon being put away.
  void RecyclePrewarmEffect();
  bool held() const { return pointerHeld_ || keyHeld_ || inDrag; }

 protected:
  void addEventListener() override;
  void removeEventListener() override;

 private:
  void eh_UpdateShotCD();
  float Speed() const;
  void Tap();

  eng::Ref<WeaponBase> weapon_;
  CoolDown coolDown_;
  float sinceShotCD_ = 1e9f;  // seconds since the last "UpdateShotCD"
  bool pointerHeld_ = false;
  bool keyHeld_ = false;
  eng::Key key_ = eng::Key::None;
};
