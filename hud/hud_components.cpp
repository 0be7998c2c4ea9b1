/*
 * Ties string names to C++ types, data members and methods in the registry it is given. UILevel is
 * described in place, first its fields and then its operations, while the options, controls,
 * overlays, results and shop groups are delegated to their own functions. All of them fill the
 * same registry, and no state is kept here.
 */
#include "hud/hud_components.h"

#include "actors/flashligh.h"
#include "engine/animation/animator.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hud/accounts.h"
#include "hud/change_weapon_ui.h"
#include "hud/controls_components.h"
#include "hud/drink_ui.h"
#include "hud/drug_and_food_ui.h"
#include "hud/gold_manager.h"
#include "hud/grenade_ui.h"
#include "hud/grow_blind.h"
#include "hud/kill_statistics.h"
#include "hud/level_info.h"
#include "hud/level_options.h"
#include "hud/level_up.h"
#include "hud/min_map.h"
#include "hud/options_components.h"
#include "hud/overlays_components.h"
#include "hud/pick_info_manager.h"
#include "hud/results_components.h"
#include "hud/revive_dead.h"
#include "hud/run_walk_ui.h"
#include "hud/shop_components.h"
#include "hud/shop_ui.h"
#include "hud/shot_ui.h"
#include "hud/ui_level.h"
#include "level/auto_mat_buy_button.h"
#include "level/auto_mat_manager.h"
#include "level/supply_ui.h"
#include "level/time_system_ui.h"
#include "level/ui_def_model_type.h"
#include "level/ui_film_type.h"
#include "level/ui_novice_boot.h"
#include "maincity/ui_animator.h"

void RegisterHudComponents(eng::ComponentRegistry& registry) {
  // Passes on the same registry object, so the entries of this group and of those below end up
  // beside UILevel's.
  RegisterOptionsComponents(registry);
  // Each string is a name in its own right, separate from the member pointer beside it. Renaming a
  // member in C++ stops the compile here, but a changed string still compiles and alters the
  // registered name, so keep the strings in step with whatever refers to them. The members listed
  // must stay accessible to this free function: making one private without a friend declaration
  // breaks the build. The calls form one chained statement that ends after CloseBigMask, so a new
  // Field or Op goes before that semicolon.
  registry.Register<UILevel>("UILevel")
      .Field("timeSystemUI", &UILevel::timeSystemUI)
      .Field("ambb", &UILevel::ambb)
      .Field("autoMatManager", &UILevel::autoMatManager)
      .Field("supplyUI", &UILevel::supplyUI)
      .Field("uiDef", &UILevel::uiDef)
      .Field("uiFilmType", &UILevel::uiFilmType)
      .Field("noviceBootUI", &UILevel::noviceBootUI)
      .Field("levelOptions", &UILevel::levelOptions)
      .Field("revi", &UILevel::revi)
      .Field("flashlight", &UILevel::flashlight)
      .Field("black", &UILevel::black)
      .Field("bigMask", &UILevel::bigMask)
      .Field("damageRed", &UILevel::damageRed)
      .Field("movejoker", &UILevel::movejoker)
      .Field("RescueNumGO", &UILevel::RescueNumGO)
      .Field("TaskFinshText", &UILevel::TaskFinshText)
      .Field("BossDJS", &UILevel::BossDJS)
      .Field("canAutoMatUse", &UILevel::canAutoMatUse)
      .Field("isTest", &UILevel::isTest)
      .Field("accounts", &UILevel::accounts)
      .Field("levelInfoText", &UILevel::levelInfoText)
      .Field("HP", &UILevel::HP)
      .Field("Vit", &UILevel::Vit)
      .Field("Hunger", &UILevel::Hunger)
      .Field("hungerWarring", &UILevel::hungerWarring)
      .Field("levelUp", &UILevel::levelUp)
      .Field("drugUI1", &UILevel::drugUI1)
      .Field("foodUI1", &UILevel::foodUI1)
      .Field("drinkUI", &UILevel::drinkUI)
      .Field("grenadeUI", &UILevel::grenadeUI)
      .Field("changeWeapon", &UILevel::changeWeapon)
      .Field("runwalk", &UILevel::runwalk)
      .Field("killStatic", &UILevel::killStatic)
      .Field("shotUI", &UILevel::shotUI)
      .Field("shop", &UILevel::shop)
      .Field("pIm2", &UILevel::pIm2)
      .Field("goldManager", &UILevel::goldManager)
      .Field("uiAni", &UILevel::uiAni)
      .Field("growBlindController", &UILevel::growBlindController)
      .Field("doDamageAni", &UILevel::doDamageAni)
      .Field("minMap", &UILevel::minMap)
      .Field("buffRectTra", &UILevel::buffRectTra)
      .Field("netInfo", &UILevel::netInfo)
      .Field("Net_ShouldCloseObject_Sur", &UILevel::Net_ShouldCloseObject_Sur)
      .Field("Net_ShouldCloseObject_Def", &UILevel::Net_ShouldCloseObject_Def)
      .Op("PashAndOptionOnClick", &UILevel::PashAndOptionOnClick)
      .Op("CloseOptions", &UILevel::CloseOptions)
      .Op("OpenShop", &UILevel::OpenShop)
      .Op("CloseShop", &UILevel::CloseShop)
      .Op("CloseLevelUp", &UILevel::CloseLevelUp)
      .Op("GoAccounts", &UILevel::GoAccounts)
      .Op("IntoGoAccounts", &UILevel::IntoGoAccounts)
      .Op("CloseBigMask", &UILevel::CloseBigMask);
  // These group functions are separate statements, outside the UILevel chain. Dropping one of the
  // calls still compiles; the group's types are then just not registered by this function, so the
  // loss shows at run time and not in the build.
  RegisterControlsComponents(registry);
  RegisterOverlaysComponents(registry);
  RegisterResultsComponents(registry);
  RegisterShopComponents(registry);
}
