/*
 * Registers eight component types with the engine's registry, each under a name string and with
 * its fields as pairs of a string and a member pointer; AutoMatBuyButton adds seven methods the
 * same way. The strings are independent of the C++ names, so renaming a member means deciding
 * about its string too: the compiler checks the pointer but not the text.
 */
#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "hud/ui_level.h"
#include "level/auto_mat.h"
#include "level/auto_mat_buy_button.h"
#include "level/auto_mat_manager.h"
#include "level/follow_points.h"
#include "level/prop_base.h"
#include "level/prop_born_point.h"
#include "level/prop_factory_manager.h"
#include "level/time_system_ui.h"
#include "level/wu_ding_controller.h"

void RegisterPickupComponents(eng::ComponentRegistry& registry) {
  // Pickup is left out because its subscribers belong to one spawn and are added by whoever
  // spawned the copy.
  registry.Register<PropBase>("PropBase")
      .Field("netPropID", &PropBase::netPropID)
      .Field("minMap", &PropBase::minMap)
      .Field("type", &PropBase::type);
  // PropBornPoint::Init overwrites pfm and noUse, so values given here last until then; distance
  // survives it except in boss challenges, where it becomes 10.
  registry.Register<PropBornPoint>("PropBornPoint")
      .Field("pfm", &PropBornPoint::pfm)
      .Field("noUse", &PropBornPoint::noUse)
      .Field("distance", &PropBornPoint::distance);
  // Init resets the six live counts to 0 and takes the six pass numbers from the table, so of
  // these fields bornPoints is the one whose given value shapes the spawning. hasEvent should
  // start false: Init subscribes to the throw event only when it is false.
  registry.Register<PropFactoryManager>("PropFactoryManager")
      .Field("foodNumber", &PropFactoryManager::foodNumber)
      .Field("batteryNumber", &PropFactoryManager::batteryNumber)
      .Field("drinkNumber", &PropFactoryManager::drinkNumber)
      .Field("grenadeNumber", &PropFactoryManager::grenadeNumber)
      .Field("drugNumber", &PropFactoryManager::drugNumber)
      .Field("ammoNumber", &PropFactoryManager::ammoNumber)
      .Field("currectFoodNumber", &PropFactoryManager::currectFoodNumber)
      .Field("currectBatteryNumber", &PropFactoryManager::currectBatteryNumber)
      .Field("currectDrinkNumber", &PropFactoryManager::currectDrinkNumber)
      .Field("currectGrenadeNumber", &PropFactoryManager::currectGrenadeNumber)
      .Field("currectDrugNumber", &PropFactoryManager::currectDrugNumber)
      .Field("currectAmmoNumber", &PropFactoryManager::currectAmmoNumber)
      .Field("bornPoints", &PropFactoryManager::bornPoints)
      .Field("hasEvent", &PropFactoryManager::hasEvent);
  registry.Register<WuDingController>("WuDingController")
      .Field("wuding", &WuDingController::wuding)
      .Field("wudingShader", &WuDingController::wudingShader)
      .Field("ani", &WuDingController::ani)
      .Field("wudings", &WuDingController::wudings)
      .Field("wudingType", &WuDingController::wudingType);
  registry.Register<FollowPoints>("FollowPoints").Field("Points", &FollowPoints::Points);
  registry.Register<AutoMatManager>("AutoMatManager")
      .Field("points", &AutoMatManager::points)
      .Field("autoMats", &AutoMatManager::autoMats)
      .Field("uiLevel", &AutoMatManager::uiLevel)
      .Field("randomPoints", &AutoMatManager::randomPoints)
      .Field("isFilm", &AutoMatManager::isFilm);
  registry.Register<AutoMat>("AutoMat")
      .Field("lightGo", &AutoMat::lightGo)
      .Field("atm", &AutoMat::atm)
      .Field("endColor", &AutoMat::endColor)
      .Field("teachText", &AutoMat::teachText);
  // The methods are registered by address, so giving one of them an overload could make its
  // pointer here ambiguous.
  registry.Register<AutoMatBuyButton>("AutoMatBuyButton")
      .Field("buyBtn", &AutoMatBuyButton::buyBtn)
      .Field("cdImage", &AutoMatBuyButton::cdImage)
      .Field("uiLevel", &AutoMatBuyButton::uiLevel)
      .Field("isCD", &AutoMatBuyButton::isCD)
      .Field("time", &AutoMatBuyButton::time)
      .Field("CdTime", &AutoMatBuyButton::CdTime)
      .Field("timeSystemUI", &AutoMatBuyButton::timeSystemUI)
      .Field("isDef", &AutoMatBuyButton::isDef)
      .Op("Init", &AutoMatBuyButton::Init)
      .Op("Close", &AutoMatBuyButton::Close)
      .Op("CDStart", &AutoMatBuyButton::CDStart)
      .Op("CDEnd", &AutoMatBuyButton::CDEnd)
      .Op("LV1", &AutoMatBuyButton::LV1)
      .Op("LV2", &AutoMatBuyButton::LV2)
      .Op("LV3", &AutoMatBuyButton::LV3);
}
