/*
 * Binds component type names, field names and operation names to C++ members, so that templates
 * can set the fields and their buttons can call the operations. Each Register call opens one type,
 * and the chained calls add its names. The strings are what templates refer to, so a C++ member
 * can be renamed freely while its string has to stay. State that the panels work out while running
 * is mostly left out of the lists.
 */
#include "hud/controls_components.h"

#include "engine/resources/component_registry.h"
#include "hud/change_weapon_ui.h"
#include "hud/desktop_keys.h"
#include "hud/drink_ui.h"
#include "hud/drug_and_food_ui.h"
#include "hud/grenade_ui.h"
#include "hud/run_walk_ui.h"
#include "hud/screen_drag_area.h"
#include "hud/shot_ui.h"
#include "hud/ui_event_listener.h"
#include "hud/ui_level.h"

namespace {

// Shares the fields that both consumable buttons inherit, and returns the type so that the caller
// can go on chaining its own. The count's text widget is missing here because each button
// registers it under a different name.
template <class T>
eng::ComponentType<T> ConsumableFields(eng::ComponentType<T> type) {
  // Texts is declared in BaseUI, which is not registered here, so a panel that localises widgets
  // has to name it in its own list.
  return type.Field("Texts", &T::Texts)
      .Field("redColor", &T::redColor)
      .Field("open", &T::open)
      .Field("close", &T::close)
      .Field("btn", &T::btn)
      .Field("cd", &T::cd)
      .Field("oldPos", &T::oldPos)
      .Field("bg", &T::bg)
      .Field("fg", &T::fg)
      .Field("isBtnOk", &T::isBtnOk)
      .Field("redR", &T::redR)
      .Field("isDragR", &T::isDragR);
}

}  // namespace

void RegisterControlsComponents(eng::ComponentRegistry& registry) {
  registry.Register<UIEventListener>("UIEventListener")
      .Field("longPressTime", &UIEventListener::longPressTime)
      .Field("longPressInterval", &UIEventListener::longPressInterval)
      .Field("longPressAcceleration", &UIEventListener::longPressAcceleration)
      .Field("longPressMinInterval", &UIEventListener::longPressMinInterval);
  registry.Register<ShotUI>("ShotUI")
      .Field("Texts", &ShotUI::Texts)
      .Field("shotBtn", &ShotUI::shotBtn)
      .Field("cdImage", &ShotUI::cdImage)
      .Field("redImage", &ShotUI::redImage)
      .Field("gruyImage", &ShotUI::gruyImage)
      .Field("prewarmEffect", &ShotUI::prewarmEffect)
      .Op("onShotClick", &ShotUI::onShotClick)
      .Op("onShotPressDown", &ShotUI::onShotPressDown)
      .Op("onShotPressUp", &ShotUI::onShotPressUp)
      .Op("ReclyEffect", &ShotUI::ReclyEffect);
  // This type's key is "uilevel", whereas GrenadeUI and ChangeWeaponUI use "uiLevel"; keys cannot
  // be copied between the types unchanged.
  registry.Register<RunWalkUI>("RunWalkUI")
      .Field("walk", &RunWalkUI::walk)
      .Field("run", &RunWalkUI::run)
      .Field("uilevel", &RunWalkUI::uilevel)
      .Field("mask", &RunWalkUI::mask)
      .Op("Init", &RunWalkUI::Init)
      .Op("OpenRun", &RunWalkUI::OpenRun)
      .Op("OpenWalk", &RunWalkUI::OpenWalk)
      .Op("OnRunWalkOnClick", &RunWalkUI::OnRunWalkOnClick);
  // Fields only: nothing on this type can be bound to a click by name.
  registry.Register<ScreenDragArea>("ScreenDragArea")
      .Field("roleTransform", &ScreenDragArea::roleTransform)
      .Field("cameraTransform", &ScreenDragArea::cameraTransform);
  // Keys such as "ReadyGrende" and "OpenJoyStaick" must keep this exact spelling, or templates
  // that use them no longer match.
  registry.Register<GrenadeUI>("GrenadeUI")
      .Field("Texts", &GrenadeUI::Texts)
      .Field("grenadeNumber", &GrenadeUI::grenadeNumber)
      .Field("grenadeJoystick", &GrenadeUI::grenadeJoystick)
      .Field("red", &GrenadeUI::red)
      .Field("gruy", &GrenadeUI::gruy)
      .Field("customRed", &GrenadeUI::customRed)
      .Field("cDImage", &GrenadeUI::cDImage)
      .Field("uiLevel", &GrenadeUI::uiLevel)
      .Field("aimUI", &GrenadeUI::aimUI)
      .Field("NoGrende", &GrenadeUI::NoGrende)
      .Field("prower", &GrenadeUI::prower)
      .Field("FanWei", &GrenadeUI::FanWei)
      .Field("aimA", &GrenadeUI::aimA)
      .Field("aimB", &GrenadeUI::aimB)
      .Op("OnTouchStart", &GrenadeUI::OnTouchStart)
      .Op("OnMoveStart", &GrenadeUI::OnMoveStart)
      .Op("ReadyGrende", &GrenadeUI::ReadyGrende)
      .Op("UseGrende", &GrenadeUI::UseGrende)
      .Op("CancelGrenade", &GrenadeUI::CancelGrenade)
      .Op("CloseJoyStick", &GrenadeUI::CloseJoyStick)
      .Op("OpenJoyStaick", &GrenadeUI::OpenJoyStaick);
  // A component type of its own, distinct from the GrenadeUI field "NoGrende" despite the similar
  // name.
  registry.Register<NoGrenade>("NoGrenade").Field("greande", &NoGrenade::greande).Field("bg", &NoGrenade::bg);
  // The inherited member number appears as "drinkNumber" here and as "propNumber" on
  // DrugAndFoodUI.
  ConsumableFields(registry.Register<DrinkUI>("DrinkUI"))
      .Field("drinkNumber", &DrinkUI::number)
      .Op("UseDrinkOnClick", &DrinkUI::UseDrinkOnClick);
  // One type covers both drug and food, with a click operation for each. The key "UseFoodOnClck"
  // is spelled as the member is.
  ConsumableFields(registry.Register<DrugAndFoodUI>("DrugAndFoodUI"))
      .Field("IsDrug", &DrugAndFoodUI::IsDrug)
      .Field("propNumber", &DrugAndFoodUI::number)
      .Op("UseDrugOnClick", &DrugAndFoodUI::UseDrugOnClick)
      .Op("UseFoodOnClck", &DrugAndFoodUI::UseFoodOnClck);
  // The weapon slots, time and isStart are not listed, since eh_InitWeaponUI sets them. cdTime is
  // listed, but a value from the template lasts only until that event replaces it with 6 or 2.
  registry.Register<ChangeWeaponUI>("ChangeWeaponUI")
      .Field("Texts", &ChangeWeaponUI::Texts)
      .Field("currectWeaponImage", &ChangeWeaponUI::currectWeaponImage)
      .Field("otherWeaponImage", &ChangeWeaponUI::otherWeaponImage)
      .Field("currectWeaponClipText", &ChangeWeaponUI::currectWeaponClipText)
      .Field("otherWeaponClipText", &ChangeWeaponUI::otherWeaponClipText)
      .Field("shotUI", &ChangeWeaponUI::shotUI)
      .Field("red", &ChangeWeaponUI::red)
      .Field("gruy", &ChangeWeaponUI::gruy)
      .Field("btn", &ChangeWeaponUI::btn)
      .Field("reloadBtn", &ChangeWeaponUI::reloadBtn)
      .Field("uiLevel", &ChangeWeaponUI::uiLevel)
      .Field("cdImage", &ChangeWeaponUI::cdImage)
      .Field("cdTime", &ChangeWeaponUI::cdTime)
      .Op("ChangeWeapon", &ChangeWeaponUI::ChangeWeapon)
      .Op("ReloadOnClick", &ChangeWeaponUI::ReloadOnClick)
      .Op("OnChangeWeapon", &ChangeWeaponUI::OnChangeWeapon)
      .Op("OnReload", &ChangeWeaponUI::OnReload);
  // Lists the key bindings as plain fields, so a template can change a key without a change to the
  // code.
  registry.Register<DesktopKeys>("DesktopKeys")
      .Field("runKey", &DesktopKeys::runKey)
      .Field("reloadKey", &DesktopKeys::reloadKey)
      .Field("switchKey", &DesktopKeys::switchKey)
      .Field("grenadeKey", &DesktopKeys::grenadeKey)
      .Field("drinkKey", &DesktopKeys::drinkKey)
      .Field("drugKey", &DesktopKeys::drugKey)
      .Field("foodKey", &DesktopKeys::foodKey)
      .Field("flashlightKey", &DesktopKeys::flashlightKey)
      .Field("mapKey", &DesktopKeys::mapKey)
      .Field("buyKey", &DesktopKeys::buyKey)
      .Field("pauseKey", &DesktopKeys::pauseKey)
      .Field("fireKey", &DesktopKeys::fireKey)
      .Field("pauseButton", &DesktopKeys::pauseButton)
      .Field("closeButtons", &DesktopKeys::closeButtons)
      .Field("captureCursor", &DesktopKeys::captureCursor);
}
