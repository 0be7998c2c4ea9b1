// The weapon slots: icon ("Weapon\UI\" + name) and ammunition
// ("<clip>/<reserve>", red when "0/0") of the weapon in hand and of the
// other one, the switch button with its own cool-down, and the reload
// button. The switch puts the weapon in hand away and takes the other out:
// it recycles the fire button's warm-up effect, hides the current weapon's
// object, shows the other's, redraws both slots, hands the new weapon to the
// fire button and tells the role, then closes itself for 6 s (2 s when the
// chosen role is "C10005"). The reload button asks the role for a reload and
// hides itself; it shows only while the weapon in hand can reload and no
// reload is due, and "UI_HideReloadBtn" hides it at once. The end of a fire
// cool-down shows the switch's active look, and opens it unless its own
// cool-down still runs.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/base_ui.h"

class ShotUI;
class UILevel;
class WeaponBase;

class ChangeWeaponUI : public BaseUI {
 public:
  static constexpr float kSwitchLock = 6;
  static constexpr float kQuickSwitchLock = 2;  // the role "C10005" switches faster

  eng::Ref<eng::Image> currectWeaponImage;
  eng::Ref<eng::Image> otherWeaponImage;
  eng::Ref<eng::Text> currectWeaponClipText;
  eng::Ref<eng::Text> otherWeaponClipText;
  eng::Ref<ShotUI> shotUI;  // found in the level root's HUD when unset
  eng::Ref<eng::Image> red;
  eng::Ref<eng::Image> gruy;
  eng::Ref<WeaponBase> currectWeapon;
  eng::Ref<eng::Button> btn;
  eng::Ref<WeaponBase> m_Weapon1;
  eng::Ref<WeaponBase> m_Weapon2;
  eng::Ref<eng::Button> reloadBtn;
  eng::Ref<UILevel> uiLevel;
  eng::Ref<eng::Image> cdImage;
  float time = 0;
  float cdTime = kSwitchLock;
  bool isStart = false;

  void FixedUpdate() override;

  // The buttons' clicks (bound in the template).
  void ChangeWeapon();
  void ReloadOnClick();
  // Old names of the two clicks, kept for templates that bind them.
  void OnChangeWeapon() { ChangeWeapon(); }
  void OnReload() { ReloadOnClick(); }

  void eh_InitWeaponUI(eng::Ref<WeaponBase> first, eng::Ref<WeaponBase> second);
  void eh_UpdateAllUI();
  void eh_UpdateUIText();
  void eh_HideReloadBtn();
  void eh_CloseChangeWeaponBtn();
  void eh_OpenChangeWeaponBtn();

  const WeaponBase* current() const { return currectWeapon.get(); }
  const WeaponBase* other() const;
  // The switch takes a press now (two weapons, no cool-down, button open).
  bool canSwitch() const;

 protected:
  void addEventListener() override;
  void removeEventListener() override;

 private:
  WeaponBase* Other() const;
  ShotUI* Shot();
};
