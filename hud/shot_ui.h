// The fire button. Its object's pointer events come through the pointer
// event binder (UIEventListener on `shotBtn`): a press holds the button, a
// release lets it go, a click taps. A tap fires the local role's weapon when
// more than the weapon's fire interval (`speed`) has passed since the last
// "UpdateShotCD" and no cool-down runs; while the button is held (or a drag
// that began on it goes on) it fires once a physics step whenever no
// cool-down runs. "UpdateShotCD" (a cartridge really left the clip) starts
// a cool-down of the interval, shown as the shrinking fill of `cdImage`; its
// end raises "UI_OpenChangeWeaponBtn". An interval of 0, below 0 or not a
// number ends at the next step, so a held button fires at most once a step.
// `redImage`, the empty look, shows while the weapon in hand is empty and
// cannot reload while a reload is due, and hides as soon as that fails.
// Its drags also turn the view (the look control), so one finger aims and
// fires.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "hud/base_ui.h"
#include "hud/look_drag_forwarder.h"

class WeaponBase;

class ShotUI : public BaseUI, public LookDragForwarder {
 public:
  eng::Ref<eng::Object> shotBtn;   // template: the button's object (this one when unset)
  eng::Ref<eng::Image> cdImage;    // template: the cool-down fill
  eng::Ref<eng::Image> redImage;   // template: the empty look
  eng::Ref<eng::Image> gruyImage;  // template: the grey look (left to the template)
  eng::Ref<WeaponBase> weapon;
  bool inCd = false;
  eng::Ref<eng::Object> prewarmEffect;
  float lastShotTime = -1e9f;
  float cdDelta = 0;
  bool inPress = false;

  void FixedUpdate() override;
  void OnDisable() override;

  // The weapon slots: the weapon whose fire interval counts, at set-up and
  // after a switch (which also redraws the empty look).
  void InitUI(WeaponBase& w);
  void UpdateChangeWeapon(WeaponBase& w);
  void SetWeapon(WeaponBase& w) { InitUI(w); }
  // The warm-up effect of the weapon being put away, back to its pool.
  void ReclyEffect();
  void RecyclePrewarmEffect() { ReclyEffect(); }

  // The binder's callbacks; also what the desktop keys and mouse press.
  void onShotClick();
  void onShotPressDown();
  void onShotPressUp();

  void eh_UpdateShotCD();
  void eh_UpdateAmmo();

  bool held() const { return inPress || inDrag; }
  // The fire interval of the weapon in hand, 0 when it is not a positive number.
  float Interval() const;

 protected:
  void bindUIListener() override;
  void addEventListener() override;
  void removeEventListener() override;

 private:
  WeaponBase* Current() const;
  eng::Transform& ButtonTransform();
};
