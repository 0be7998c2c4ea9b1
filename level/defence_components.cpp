/*
 * Binds the defence level's component classes to text names, so that their fields and some of
 * their methods can be reached by those names. RegisterDefenceComponents is the entry point and
 * passes one registry first to the controller's bindings, then to those of the scene objects. Each
 * chain starts with the class name and adds a name and a member pointer per entry. Member pointers
 * need complete classes, hence the headers of the registered types. No state is kept here.
 */
#include "level/level_components.h"

#include "effects/tower_effect.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hud/level_options.h"
#include "level/auto_mat_buy_button.h"
#include "level/def_ammo.h"
#include "level/def_model_type.h"
#include "level/def_supply.h"
#include "level/def_tower.h"
#include "level/def_tv.h"
#include "level/ui_def_model_type.h"

namespace {

// The compiler checks the member pointers but not the strings: renaming a member leaves its old
// name here, and a typo in a string still builds. Keep odd spellings such as "offect" unless
// everything that uses the name changes with them.
void RegisterController(eng::ComponentRegistry& registry) {
  // Fields are bound first, then methods through Op. The upgrades are separate methods for Lv1 to
  // Lv3 in three groups, so a further level needs its own entry in each group.
  registry.Register<UIDefModelType>("UIDefModelType")
      .Field("hideUI", &UIDefModelType::hideUI)
      .Field("texts", &UIDefModelType::texts)
      .Field("timeText", &UIDefModelType::timeText)
      .Field("waveText", &UIDefModelType::waveText)
      .Field("ReturnTimeBtn", &UIDefModelType::ReturnTimeBtn)
      .Field("reloadUI", &UIDefModelType::reloadUI)
      .Field("ammoOpen", &UIDefModelType::ammoOpen)
      .Field("reloadCdImage", &UIDefModelType::reloadCdImage)
      .Field("offect", &UIDefModelType::offect)
      .Field("startColor", &UIDefModelType::startColor)
      .Field("endColor", &UIDefModelType::endColor)
      .Field("startColor2", &UIDefModelType::startColor2)
      .Field("endColor2", &UIDefModelType::endColor2)
      .Field("enemyCommingText", &UIDefModelType::enemyCommingText)
      .Field("ambb", &UIDefModelType::ambb)
      .Field("towerTexts", &UIDefModelType::towerTexts)
      .Field("waveEnemy", &UIDefModelType::waveEnemy)
      .Field("levelOptions", &UIDefModelType::levelOptions)
      .Field("goldNumberText", &UIDefModelType::goldNumberText)
      .Field("NetWaveText", &UIDefModelType::NetWaveText)
      .Field("NetWave", &UIDefModelType::NetWave)
      .Op("Init", &UIDefModelType::Init)
      .Op("ReturnTime", &UIDefModelType::ReturnTime)
      .Op("OpenMisic", &UIDefModelType::OpenMisic)
      .Op("TextComplete1", &UIDefModelType::TextComplete1)
      .Op("TextComplete2", &UIDefModelType::TextComplete2)
      .Op("TextComplete3", &UIDefModelType::TextComplete3)
      .Op("ShowTowerMessage", &UIDefModelType::ShowTowerMessage)
      .Op("GetAmmoTimeLv1", &UIDefModelType::GetAmmoTimeLv1)
      .Op("GetAmmoTimeLv2", &UIDefModelType::GetAmmoTimeLv2)
      .Op("GetAmmoTimeLv3", &UIDefModelType::GetAmmoTimeLv3)
      .Op("TowerPowerLv1", &UIDefModelType::TowerPowerLv1)
      .Op("TowerPowerLv2", &UIDefModelType::TowerPowerLv2)
      .Op("TowerPowerLv3", &UIDefModelType::TowerPowerLv3)
      .Op("RepTowerTimeLv1", &UIDefModelType::RepTowerTimeLv1)
      .Op("RepTowerTimeLv2", &UIDefModelType::RepTowerTimeLv2)
      .Op("RepTowerTimeLv3", &UIDefModelType::RepTowerTimeLv3);
}

void RegisterScene(eng::ComponentRegistry& registry) {
  registry.Register<DefModelType>("DefModelType")
      .Field("ammo", &DefModelType::ammo)
      .Field("supply", &DefModelType::supply)
      .Field("supplyList", &DefModelType::supplyList)
      .Field("towerPoint", &DefModelType::towerPoint);
  // Binds the parts a template supplies and leaves out what the tower sets while running, such as
  // Power, attackTimes and tower. m_Collider is not bound either, as Init fetches it with
  // GetComponent.
  registry.Register<DefTower>("DefTower")
      .Field("towers", &DefTower::towers)
      .Field("ui", &DefTower::ui)
      .Field("repEffect", &DefTower::repEffect)
      .Field("okEffect", &DefTower::okEffect)
      .Field("badEffect", &DefTower::badEffect)
      .Field("rangeEffect", &DefTower::rangeEffect)
      .Field("lineEffect", &DefTower::lineEffect)
      .Field("hitEffet", &DefTower::hitEffet)
      .Field("offect", &DefTower::offect);
  registry.Register<DefTV>("DefTV").Field("snow", &DefTV::snow).Field("points", &DefTV::points);
  // Here m_Collider is a bound field, in contrast to DefTower, which looks up its own in Init.
  registry.Register<DefAmmo>("DefAmmo")
      .Field("greenOK", &DefAmmo::greenOK)
      .Field("greenRnage", &DefAmmo::greenRnage)
      .Field("m_Collider", &DefAmmo::m_Collider);
  registry.Register<DefSupply>("DefSupply")
      .Field("greenOK", &DefSupply::greenOK)
      .Field("greenRnage", &DefSupply::greenRnage)
      .Field("points", &DefSupply::points)
      .Field("defTV", &DefSupply::defTV)
      .Field("broadcast", &DefSupply::broadcast)
      .Field("netOkOpenTime", &DefSupply::netOkOpenTime)
      .Field("m_Collider", &DefSupply::m_Collider)
      .Field("offect", &DefSupply::offect)
      .Op("Opening", &DefSupply::Opening);
}

}  // namespace

void RegisterDefenceComponents(eng::ComponentRegistry& registry) {
  // No class is registered by both calls, so neither depends on the other having run.
  RegisterController(registry);
  RegisterScene(registry);
}
