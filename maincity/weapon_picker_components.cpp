/*
 * Ties text names to C++ members for the five component types of the weapon picker, so that a
 * field or method can be reached by its name. Each chain registers one type, then its fields, then
 * the methods callable by name. The member pointers are checked by the compiler but the strings
 * are not: a renamed member stops the build here, while a misspelt string still compiles.
 */
#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "actors/weapon_base.h"
#include "maincity/maincity_components.h"
#include "maincity/select_weapon.h"
#include "maincity/select_weapon_touch.h"
#include "maincity/show_image.h"
#include "maincity/ui_main_city.h"
#include "maincity/weapon_info_ui.h"
#include "maincity/weapon_toggle.h"

void RegisterWeaponPickerComponents(eng::ComponentRegistry& registry) {
  // The strings repeat the members' spelling letter for letter, "unLocGemkPriceText" and
  // "HideEequiBtn" included, so a tidied string would no longer match data that uses the present
  // one. SelectUpdate and store(), which WeaponToggle calls directly from C++, have no entry.
  registry.Register<SelectWeapon>("SelectWeapon")
      .Field("uiMainCity", &SelectWeapon::uiMainCity)
      .Field("leveUpBtn", &SelectWeapon::leveUpBtn)
      .Field("unLockGoldBtn", &SelectWeapon::unLockGoldBtn)
      .Field("unLockGemBtn", &SelectWeapon::unLockGemBtn)
      .Field("equiBtn", &SelectWeapon::equiBtn)
      .Field("tryUseBtn", &SelectWeapon::tryUseBtn)
      .Field("weaponInfoUI", &SelectWeapon::weaponInfoUI)
      .Field("selectTouch", &SelectWeapon::selectTouch)
      .Field("unLocGemkPriceText", &SelectWeapon::unLocGemkPriceText)
      .Field("nextLvPriceText", &SelectWeapon::nextLvPriceText)
      .Field("EquiText", &SelectWeapon::EquiText)
      .Field("TryUseText", &SelectWeapon::TryUseText)
      .Field("unlockWeaponTypeText", &SelectWeapon::unlockWeaponTypeText)
      .Field("locked", &SelectWeapon::locked)
      .Field("unLockEffect", &SelectWeapon::unLockEffect)
      .Field("upLevelEffect", &SelectWeapon::upLevelEffect)
      .Field("loading", &SelectWeapon::loading)
      .Op("OpenPanel", &SelectWeapon::OpenPanel)
      .Op("LeveUP", &SelectWeapon::LeveUP)
      .Op("EquiOnClick", &SelectWeapon::EquiOnClick)
      .Op("UnLockGem", &SelectWeapon::UnLockGem)
      .Op("UnGoldLock", &SelectWeapon::UnGoldLock)
      .Op("TryUseOnClick", &SelectWeapon::TryUseOnClick)
      .Op("VidoOpen", &SelectWeapon::VidoOpen)
      .Op("TryUseAdSuccess", &SelectWeapon::TryUseAdSuccess)
      .Op("PreviousWeapon", &SelectWeapon::PreviousWeapon)
      .Op("NextWeapon", &SelectWeapon::NextWeapon)
      .Op("Exit", &SelectWeapon::Exit)
      .Op("OnBack", &SelectWeapon::OnBack)
      .Op("playSound", &SelectWeapon::playSound)
      .Op("UpdatePriceColor", &SelectWeapon::UpdatePriceColor)
      .Op("HideEequiBtn", &SelectWeapon::HideEequiBtn)
      .Op("UpdateWeaponAllLangue", &SelectWeapon::UpdateWeaponAllLangue);
  // The language methods have near-equal names that are easy to swap: UpdateAllWeaponLangue here,
  // UpdateWeaponAllLangue on SelectWeapon and UpdateLangue on WeaponToggle.
  registry.Register<SelectWeaponTouch>("SelectWeaponTouch")
      .Field("selectWeaponUI", &SelectWeaponTouch::selectWeaponUI)
      .Field("pos", &SelectWeaponTouch::pos)
      .Field("sr", &SelectWeaponTouch::sr)
      .Op("OpenAutoSelect", &SelectWeaponTouch::OpenAutoSelect)
      .Op("UpdateAllWeaponLangue", &SelectWeaponTouch::UpdateAllWeaponLangue);
  // ewt has no entry because WeaponToggle::Init finds the picker by walking up the entry's
  // ancestors. Init also sets the weapon name that UpdateLangue builds its text key from, so
  // UpdateLangue gives the right label only after Init.
  registry.Register<WeaponToggle>("WeaponToggle")
      .Field("weaponName", &WeaponToggle::weaponName)
      .Field("currect", &WeaponToggle::currect)
      .Field("falsebg", &WeaponToggle::falsebg)
      .Field("equdbg", &WeaponToggle::equdbg)
      .Field("isUnlock", &WeaponToggle::isUnlock)
      .Field("weaponImage", &WeaponToggle::weaponImage)
      .Field("text", &WeaponToggle::text)
      .Field("qyudText", &WeaponToggle::qyudText)
      .Op("UpdateLangue", &WeaponToggle::UpdateLangue);
  // UpdateInfo is left out and is reached from C++ with a weapon and a level; by name only the
  // static labels can be refreshed. The texts field is a whole list, while the others each hold a
  // single reference.
  registry.Register<WeaponInfoUI>("WeaponInfoUI")
      .Field("weight", &WeaponInfoUI::weight)
      .Field("weaponName", &WeaponInfoUI::weaponName)
      .Field("clip", &WeaponInfoUI::clip)
      .Field("clipCapacity", &WeaponInfoUI::clipCapacity)
      .Field("power", &WeaponInfoUI::power)
      .Field("critRate", &WeaponInfoUI::critRate)
      .Field("penetrate", &WeaponInfoUI::penetrate)
      .Field("texts", &WeaponInfoUI::texts)
      .Field("weaponLV", &WeaponInfoUI::weaponLV)
      .Field("autoType", &WeaponInfoUI::autoType)
      .Field("handType", &WeaponInfoUI::handType)
      .Field("weaponImage", &WeaponInfoUI::weaponImage)
      .Op("UpdateText", &WeaponInfoUI::UpdateText);
  // UpdateUI takes an argument: WeaponInfoUI passes it the weapon's level, with 0 raised to 1.
  registry.Register<ShowImage>("ShowImage")
      .Field("objs", &ShowImage::objs)
      .Field("number", &ShowImage::number)
      .Field("isAnimator", &ShowImage::isAnimator)
      .Op("UpdateUI", &ShowImage::UpdateUI);
}
