/*
 * Ties text names to the member pointers of the story mission and tutorial components, so that the
 * engine's component registry can reach their fields and methods by name. RegisterFilmComponents
 * is the one entry point and hands the same registry to two local helpers, one for each group.
 * Each Register call names a type, and the Field and Op calls chained to it belong to that type.
 * The compiler checks the member pointers but not the strings, so renaming a member leaves its
 * text name as it was.
 */
#include "level/level_components.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "level/film_env.h"
#include "level/film_toogle.h"
#include "level/novice_boot.h"
#include "level/noviceguide_ui.h"
#include "level/teach_enemy.h"
#include "level/ui_film_type.h"
#include "level/ui_novice_boot.h"

namespace {

void RegisterFilmMission(eng::ComponentRegistry& registry) {
  // Only ShowInfo and BreakOpening are offered by name here. VictoryFilm2 is not listed, since
  // FilmEnv calls it directly when the player reaches the goal.
  registry.Register<UI_FilmType>("UI_FilmType")
      .Field("hideUI", &UI_FilmType::hideUI)
      .Field("filmType1", &UI_FilmType::filmType1)
      .Field("filmType2", &UI_FilmType::filmType2)
      .Field("filmType3", &UI_FilmType::filmType3)
      .Field("filmType4", &UI_FilmType::filmType4)
      .Field("filmType5", &UI_FilmType::filmType5)
      .Field("numberText", &UI_FilmType::numberText)
      .Field("infoText", &UI_FilmType::infoText)
      .Field("startColor", &UI_FilmType::startColor)
      .Field("endColor", &UI_FilmType::endColor)
      .Field("size", &UI_FilmType::size)
      .Field("supplyUI", &UI_FilmType::supplyUI)
      .Field("supplyDef", &UI_FilmType::supplyDef)
      .Field("supplyCdImage", &UI_FilmType::supplyCdImage)
      .Field("offect", &UI_FilmType::offect)
      .Field("openText", &UI_FilmType::openText)
      .Field("djs", &UI_FilmType::djs)
      .Field("targetText", &UI_FilmType::targetText)
      .Op("ShowInfo", &UI_FilmType::ShowInfo)
      .Op("BreakOpening", &UI_FilmType::BreakOpening);
  // FilmEnv reads supply, supplyString and supplyNumber by a shared index, and likewise points and
  // propName, so entries in those lists must keep the same order. A value given to sphe is
  // replaced in Init by the collider on the same object. uiFilm and propf are left out because
  // Init and SetProp fill them at run time.
  registry.Register<FilmEnv>("FilmEnv")
      .Field("supply", &FilmEnv::supply)
      .Field("supplyString", &FilmEnv::supplyString)
      .Field("supplyNumber", &FilmEnv::supplyNumber)
      .Field("sphe", &FilmEnv::sphe)
      .Field("points", &FilmEnv::points)
      .Field("propName", &FilmEnv::propName);
  // The strings keep the spelling of the members, "FilmToogle" and "of1" included; a corrected
  // spelling would be a different name to the registry.
  registry.Register<FilmToogle>("FilmToogle")
      .Field("on", &FilmToogle::on)
      .Field("of1", &FilmToogle::of1)
      .Field("info1", &FilmToogle::info1)
      .Field("info2", &FilmToogle::info2)
      .Field("lvs", &FilmToogle::lvs)
      .Op("Open", &FilmToogle::Open)
      .Op("Close", &FilmToogle::Close);
}

void RegisterTutorial(eng::ComponentRegistry& registry) {
  registry.Register<UINoviceBoot>("UINoviceBoot")
      .Field("levelName", &UINoviceBoot::levelName)
      .Field("exitBtn", &UINoviceBoot::exitBtn)
      .Field("hideUI", &UINoviceBoot::hideUI)
      .Field("texts", &UINoviceBoot::texts)
      .Field("green1", &UINoviceBoot::green1)
      .Field("green2", &UINoviceBoot::green2)
      .Field("green3", &UINoviceBoot::green3)
      .Field("green4", &UINoviceBoot::green4)
      .Field("green5", &UINoviceBoot::green5)
      .Field("moveJoy", &UINoviceBoot::moveJoy)
      .Field("teachText1", &UINoviceBoot::teachText1)
      .Field("teachText2", &UINoviceBoot::teachText2)
      .Op("ExitNoviceBoot", &UINoviceBoot::ExitNoviceBoot);
  // Fields only: with no Op in the chain, this registration offers no NoviceBoot method by name.
  registry.Register<NoviceBoot>("NoviceBoot")
      .Field("lights", &NoviceBoot::lights)
      .Field("path1", &NoviceBoot::path1)
      .Field("zudang1", &NoviceBoot::zudang1)
      .Field("enemyPoints", &NoviceBoot::enemyPoints)
      .Field("enemyPoints2", &NoviceBoot::enemyPoints2)
      .Field("effect1", &NoviceBoot::effect1)
      .Field("tieMen", &NoviceBoot::tieMen)
      .Field("fogcolor1", &NoviceBoot::fogcolor1)
      .Field("shiTi", &NoviceBoot::shiTi);
  registry.Register<NoviceBootRunCollider>("NoviceBootRunCollider")
      .Field("novi", &NoviceBootRunCollider::novi)
      .Field("box", &NoviceBootRunCollider::box)
      .Field("indexFun", &NoviceBootRunCollider::indexFun);
  // The reverse case, one method and no field.
  registry.Register<NoviceguideUI>("NoviceguideUI").Op("FinshNoviceguide", &NoviceguideUI::FinshNoviceguide);
  registry.Register<TeachEnemy>("TeachEnemy")
      .Field("hitPos", &TeachEnemy::hitPos)
      .Field("vixSoundName", &TeachEnemy::vixSoundName)
      .Field("hurtSoundName", &TeachEnemy::hurtSoundName)
      .Field("attackSoundName", &TeachEnemy::attackSoundName);
}

}  // namespace

// The two groups share no component type, so neither call depends on the other having run first.
void RegisterFilmComponents(eng::ComponentRegistry& registry) {
  RegisterFilmMission(registry);
  RegisterTutorial(registry);
}
