// The weapon switch and the reload button. The switch puts the weapon in
// hand away and takes the other out: it recycles the fire button's prewarm
// effect, hides the current weapon's object, shows the other's, redraws both
// ammunition texts, hands the new weapon to the fire button and tells the
// role, then locks itself for 6 s (2 s when the chosen role is "C10005").
// The reload button asks the role for a reload and hides itself; it shows
// only while the weapon in hand can reload and no reload is due, and
// "UI_HideReloadBtn" hides it at once. Keys: `switchKey` (Q) and `reloadKey`
// (R) press the two buttons.
//
// The HUD subsystem's own weapon panel replaces this least version.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "engine/input/key.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/base_ui.h"
#include "hud/cool_down.h"

class ShotUI;
class WeaponBase;

class ChangeWeaponUI : public BaseUI {
 public:
  eng::Ref<eng::Object> changeButton;  // template: the switch (a Button)
  eng::Ref<eng::Object> reloadButton;  // template: the reload button (a Button)
  eng::Ref<eng::Image> lockImage;      // template: the switch's lock fill
  eng::Ref<eng::Text> currentAmmo;     // template: "<clip>/<reserve>" of the weapon in hand
  eng::Ref<eng::Text> otherAmmo;       // template: the same of the other weapon
  eng::Ref<eng::Image> currentIcon;    // template: "Weapon\UI\" + name of the weapon in hand
  eng::Ref<ShotUI> shotUI;             // template: the fire button
  std::string switchKey = "Q";
  std::string reloadKey = "R";

  void Start() override;
  void Update() override;

  void OnChangeWeapon();
  void OnReload();

  const WeaponBase* current() const { return current_.get(); }
  const WeaponBase* other() const { return other_.get(); }

 protected:
  void bindUIListener() override;
  void addEventListener() override;
  void removeEventListener() override;

 private:
  void eh_InitWeaponUI(eng::Ref<WeaponBase> first, eng::Ref<WeaponBase> second);
  void eh_HideReloadBtn();
  void Redraw();
  void ShowReloadButton();

  eng::Ref<WeaponBase> current_;
  eng::Ref<WeaponBase> other_;
  CoolDown lock_;
  eng::Key switchKey_ = eng::Key::None;
  eng::Key reloadKey_ = eng::Key::None;
};
