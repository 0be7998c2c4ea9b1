/*
 * Gives the role picker's components, and the members to be reached by name, their strings in the
 * component registry. Each chain starts with the class and adds Field entries for data and Op
 * entries for methods. A member without an entry stays reachable from C++ only.
 */
#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "maincity/image_animator.h"
#include "maincity/main_role_prefab.h"
#include "maincity/main_weapon_prefab.h"
#include "maincity/maincity_components.h"
#include "maincity/role_info_ui.h"
#include "maincity/select_role.h"

void RegisterRolePickerComponents(eng::ComponentRegistry& registry) {
  // Only ops are named; no field of the class is offered.
  registry.Register<MainRolePrefab>("MainRolePrefab")
      .Op("StartRotate", &MainRolePrefab::StartRotate)
      .Op("UpdateShowRole", &MainRolePrefab::UpdateShowRole);
  // As above, two ops and no fields.
  registry.Register<MainWeaponPrefab>("MainWeaponPrefab")
      .Op("CloseAllWeapon", &MainWeaponPrefab::CloseAllWeapon)
      .Op("playEquWeaponSound", &MainWeaponPrefab::playEquWeaponSound);
  // The image is a field and ChangeValue the only op.
  registry.Register<ImageAnimator>("ImageAnimator")
      .Field("image", &ImageAnimator::image)
      .Op("ChangeValue", &ImageAnimator::ChangeValue);
  // Its three widgets are named, but UpdateInfo has no op, so it has to be called from code with
  // the role's model.
  registry.Register<RoleInfoUI>("RoleInfoUI")
      .Field("scrollbars", &RoleInfoUI::scrollbars)
      .Field("weight", &RoleInfoUI::weight)
      .Field("m_Text", &RoleInfoUI::m_Text);
  // Several names differ by little, such as unLockType and unLockTypeText, or unlockBtn and
  // unLockEffect. Take care that each string stays with its own member: a swap between members of
  // one type would still compile. Odd spellings such as "unlockRatre" and "VidoOpen" are part of
  // the registered names. The five stat images stand in the order of roletexts::StatFills.
  registry.Register<SelectRole>("SelectRole")
      .Field("sureBtn", &SelectRole::sureBtn)
      .Field("tryUseBtn", &SelectRole::tryUseBtn)
      .Field("unlockBtn", &SelectRole::unlockBtn)
      .Field("unLockType", &SelectRole::unLockType)
      .Field("unLockTypeText", &SelectRole::unLockTypeText)
      .Field("rateBlock", &SelectRole::rateBlock)
      .Field("unlockRatre", &SelectRole::unlockRatre)
      .Field("rateText", &SelectRole::rateText)
      .Field("texts", &SelectRole::texts)
      .Field("roleName", &SelectRole::roleName)
      .Field("weight", &SelectRole::weight)
      .Field("age", &SelectRole::age)
      .Field("wepon", &SelectRole::wepon)
      .Field("Info", &SelectRole::Info)
      .Field("superPower", &SelectRole::superPower)
      .Field("selectIndexText", &SelectRole::selectIndexText)
      .Field("touch", &SelectRole::touch)
      .Field("hpImage", &SelectRole::hpImage)
      .Field("speedImage", &SelectRole::speedImage)
      .Field("vitImage", &SelectRole::vitImage)
      .Field("lukImage", &SelectRole::lukImage)
      .Field("stomachImage", &SelectRole::stomachImage)
      .Field("lockImage", &SelectRole::lockImage)
      .Field("infoOk", &SelectRole::infoOk)
      .Field("infoNo", &SelectRole::infoNo)
      .Field("unLockEffect", &SelectRole::unLockEffect)
      .Field("loading", &SelectRole::loading)
      .Op("LeftOnClick", &SelectRole::LeftOnClick)
      .Op("RightOnClick", &SelectRole::RightOnClick)
      .Op("Sure", &SelectRole::Sure)
      .Op("TryUseRole", &SelectRole::TryUseRole)
      .Op("UnLockGem", &SelectRole::UnLockGem)
      .Op("VidoOpen", &SelectRole::VidoOpen)
      .Op("TryUseAdSuccess", &SelectRole::TryUseAdSuccess)
      .Op("Open", &SelectRole::Open)
      .Op("Exit", &SelectRole::Exit)
      .Op("Ready", &SelectRole::Ready)
      .Op("Back", &SelectRole::Back);
}
