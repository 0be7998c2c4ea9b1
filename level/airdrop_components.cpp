/*
 * Makes the air-drop classes known to the component registry by name. A chain of calls per class
 * pairs string keys with member pointers, and for the supply UI with methods as well. The code
 * runs only when RegisterAirdropComponents is called and creates no component itself.
 */
#include "level/level_components.h"

#include "engine/resources/component_registry.h"
#include "hud/ui_level.h"
#include "level/film_env.h"
#include "level/supply.h"
#include "level/supply_bron_poit.h"
#include "level/supply_factory.h"
#include "level/supply_listen.h"
#include "level/supply_sound.h"
#include "level/supply_ui.h"
#include "level/ui_film_type.h"

void RegisterAirdropComponents(eng::ComponentRegistry& registry) {
  // The quoted keys repeat the member names letter for letter, odd spellings included. Data
  // written with a key stops matching if the key is changed here alone.
  registry.Register<SupplyFactory>("SupplyFactory")
      .Field("suplys", &SupplyFactory::suplys)
      .Field("spbps", &SupplyFactory::spbps)
      .Field("uilevel", &SupplyFactory::uilevel)
      .Field("currectSupplyNumber", &SupplyFactory::currectSupplyNumber)
      .Field("player", &SupplyFactory::player)
      .Field("lastPoint", &SupplyFactory::lastPoint);
  registry.Register<SupplyBronPoit>("SupplyBronPoit")
      .Field("points", &SupplyBronPoit::points)
      .Field("area", &SupplyBronPoit::area)
      .Field("isUse", &SupplyBronPoit::isUse)
      .Field("sf", &SupplyBronPoit::sf);
  registry.Register<SupplySound>("SupplySound")
      .Field("spCollider", &SupplySound::spCollider)
      .Field("effect", &SupplySound::effect)
      .Field("Tisi", &SupplySound::Tisi);
  // The key spCollider also stands under SupplySound. The member pointers belong to different
  // classes, so the two entries are separate fields.
  registry.Register<SupplyListen>("SupplyListen")
      .Field("isHowlEnemy", &SupplyListen::isHowlEnemy)
      .Field("spCollider", &SupplyListen::spCollider);
  // The compiler checks the member pointers but not the strings: renaming a member breaks the
  // build here, while a mistyped key still compiles.
  registry.Register<Supply>("Supply")
      .Field("ani", &Supply::ani)
      .Field("boxCollider", &Supply::boxCollider)
      .Field("points", &Supply::points)
      .Field("props", &Supply::props)
      .Field("randomIndex", &Supply::randomIndex)
      .Field("spf", &Supply::spf)
      .Field("sbp", &Supply::sbp)
      .Field("isOpen", &Supply::isOpen)
      .Field("roleTarget", &Supply::roleTarget)
      .Field("sluSound", &Supply::sluSound)
      .Field("effect", &Supply::effect)
      .Field("effect2", &Supply::effect2)
      .Field("effect3", &Supply::effect3)
      .Field("uiFilm", &Supply::uiFilm)
      .Field("filmEnv", &Supply::filmEnv)
      .Field("isFilm", &Supply::isFilm)
      .Field("listen", &Supply::listen)
      .Field("target", &Supply::target)
      .Field("OpenText", &Supply::OpenText)
      .Field("rect", &Supply::rect)
      .Field("Cd", &Supply::Cd)
      .Field("cdImage", &Supply::cdImage)
      .Field("time", &Supply::time)
      .Field("offect", &Supply::offect)
      .Field("supplyUI", &Supply::supplyUI);
  // Op binds methods instead of data. Such a method may look uncalled in C++ and still be reached
  // through its name, so look for the key before removing or renaming one.
  registry.Register<SupplyUI>("SupplyUI")
      .Field("Texts", &SupplyUI::Texts)
      .Field("uiLevel", &SupplyUI::uiLevel)
      .Field("openTime", &SupplyUI::openTime)
      .Field("message", &SupplyUI::message)
      .Field("sd", &SupplyUI::sd)
      .Field("startColor", &SupplyUI::startColor)
      .Field("endColor", &SupplyUI::endColor)
      .Op("init", &SupplyUI::init)
      .Op("LV1", &SupplyUI::LV1)
      .Op("LV2", &SupplyUI::LV2)
      .Op("LV3", &SupplyUI::LV3);
}
