/*
 * Gives the components of the statistics, bestiary, settings and language panels their names in
 * the component registry. For each type, Register ties the class to a string, and the chained
 * Field and Op calls do the same for its data members and methods. The compiler checks the member
 * pointers but not the strings, so a misspelled name still builds and is simply a different name.
 * Headers such as options.h only forward declare the widgets, and the includes here supply their
 * full types.
 */
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "maincity/enemy_level_bar.h"
#include "maincity/enemy_title.h"
#include "maincity/enemy_toggle.h"
#include "maincity/maincity_components.h"
#include "maincity/options.h"
#include "maincity/options_country.h"
#include "maincity/select_country.h"
#include "maincity/title.h"
#include "maincity/title_toggle.h"
#include "maincity/ui_select_language.h"

// The registrations don't build on one another. A member added to one of these classes gets no
// name by itself; it needs its own Field or Op entry here.
void RegisterRecordPanelComponents(eng::ComponentRegistry& registry) {
  // Both texts are fields, but only the first has an op that sets it.
  registry.Register<TitleToggle>("TitleToggle")
      .Field("text1", &TitleToggle::text1)
      .Field("text2", &TitleToggle::text2)
      .Op("SetText1", &TitleToggle::SetText1);
  // The strings repeat the members' spelling, as in "reveieTimes". Changing only a string still
  // compiles, but a lookup by the former name would no longer find the field.
  registry.Register<Title>("Title")
      .Field("titleText", &Title::titleText)
      .Field("playLeftGameTimes", &Title::playLeftGameTimes)
      .Field("playDefLeftGameTimes", &Title::playDefLeftGameTimes)
      .Field("LeftTime1001", &Title::LeftTime1001)
      .Field("LeftTime1002", &Title::LeftTime1002)
      .Field("LeftTime1003", &Title::LeftTime1003)
      .Field("LeftTime1004", &Title::LeftTime1004)
      .Field("defWaveNumber", &Title::defWaveNumber)
      .Field("deadTimes", &Title::deadTimes)
      .Field("hungerTimes", &Title::hungerTimes)
      .Field("oilBoomDeadTimes", &Title::oilBoomDeadTimes)
      .Field("reveieTimes", &Title::reveieTimes)
      .Field("repTowerTimes", &Title::repTowerTimes)
      .Field("rainTimes", &Title::rainTimes)
      .Field("sandianTimes", &Title::sandianTimes)
      .Field("oilBoom", &Title::oilBoom)
      .Field("moneyTaskTimes", &Title::moneyTaskTimes)
      .Field("killYouMostEnemy", &Title::killYouMostEnemy)
      .Field("scro", &Title::scro)
      .Field("openRankListBtn", &Title::openRankListBtn)
      .Op("Open", &Title::Open)
      .Op("UpdateInfo", &Title::UpdateInfo)
      .Op("StartScreenShoot", &Title::StartScreenShoot)
      .Op("TakeSSAndShare", &Title::TakeSSAndShare)
      .Op("Share", &Title::Share)
      .Op("Back", &Title::Back);
  // Its whole named surface is one field and one op.
  registry.Register<EnemyLevelBar>("EnemyLevelBar").Field("objs", &EnemyLevelBar::objs).Op("UpdateUI", &EnemyLevelBar::UpdateUI);
  // Three fields and the two ops Open and Close.
  registry.Register<EnemyToggle>("EnemyToggle")
      .Field("On", &EnemyToggle::On)
      .Field("wenhao", &EnemyToggle::wenhao)
      .Field("enemyTou", &EnemyToggle::enemyTou)
      .Op("Open", &EnemyToggle::Open)
      .Op("Close", &EnemyToggle::Close);
  // InitText is not only an op: OptionsCountry::UpdateLangue calls it directly after a language
  // change, so a change to it affects both ways in.
  registry.Register<EnemyTitle>("EnemyTitle")
      .Field("texts", &EnemyTitle::texts)
      .Field("onGo", &EnemyTitle::onGo)
      .Field("noGo", &EnemyTitle::noGo)
      .Field("killNumText", &EnemyTitle::killNumText)
      .Field("killYouNumber", &EnemyTitle::killYouNumber)
      .Field("score", &EnemyTitle::score)
      .Field("enemyName", &EnemyTitle::enemyName)
      .Field("enemyType", &EnemyTitle::enemyType)
      .Field("address", &EnemyTitle::address)
      .Field("hpLV", &EnemyTitle::hpLV)
      .Field("powerLV", &EnemyTitle::powerLV)
      .Field("speedLV", &EnemyTitle::speedLV)
      .Field("enemyGround", &EnemyTitle::enemyGround)
      .Field("sb", &EnemyTitle::sb)
      .Op("Open", &EnemyTitle::Open)
      .Op("Close", &EnemyTitle::Close)
      .Op("InitText", &EnemyTitle::InitText)
      .Op("ClosePT", &EnemyTitle::ClosePT)
      .Op("PlaySound", &EnemyTitle::PlaySound)
      .Op("Back", &EnemyTitle::Back);
  // The fields are the widgets and objects a template can supply. uiMian, mainCityMusic, envSound
  // and curIndex have no entry because Options fills them itself at run time, and OncePlaySound
  // has no op. The preset buttons get their listeners in Options::Init, but nothing there binds
  // the three toggles, so OnSoundClick, OnMusicClick and OnFpsSet depend on these names to be
  // bound from outside.
  registry.Register<Options>("Options")
      .Field("prent", &Options::prent)
      .Field("selectCountry", &Options::selectCountry)
      .Field("qualityBtns", &Options::qualityBtns)
      .Field("selFlags", &Options::selFlags)
      .Field("musicToggle", &Options::musicToggle)
      .Field("soundToggle", &Options::soundToggle)
      .Field("fpsOptions", &Options::fpsOptions)
      .Op("Init", &Options::Init)
      .Op("OpenSet", &Options::OpenSet)
      .Op("OnQualityHandler", &Options::OnQualityHandler)
      .Op("OnSoundClick", &Options::OnSoundClick)
      .Op("OnMusicClick", &Options::OnMusicClick)
      .Op("OnFpsSet", &Options::OnFpsSet)
      .Op("playSound", &Options::playSound)
      .Op("OpenFaceBookMorvane", &Options::OpenFaceBookMorvane)
      .Op("OpenQuillstone", &Options::OpenQuillstone)
      .Op("Fennimoor", &Options::Fennimoor)
      .Op("Back", &Options::Back);
  // The panel references et, titles, swp and mc have no entry, since Init takes them from the hub
  // view; Init itself has no op and is called by Options::Init. The ChangeLangue op stores the
  // language and re-labels the panels but does not move the toggles' mark.
  registry.Register<OptionsCountry>("OptionsCountry")
      .Field("countrys", &OptionsCountry::countrys)
      .Field("texts", &OptionsCountry::texts)
      .Op("ChangeLangue", &OptionsCountry::ChangeLangue)
      .Op("UpdateLangue", &OptionsCountry::UpdateLangue)
      .Op("OpenPaenl", &OptionsCountry::OpenPaenl);
  // "UpteLangue" is spelled as the method is; the two are separate, and renaming the method leaves
  // the string as it was.
  registry.Register<SelectCountry>("SelectCountry")
      .Field("selectText", &SelectCountry::selectText)
      .Field("sureText", &SelectCountry::sureText)
      .Field("ons", &SelectCountry::ons)
      .Op("UpteLangue", &SelectCountry::UpteLangue)
      .Op("Sure", &SelectCountry::Sure);
  // Has no fields, only the op that makes the choice.
  registry.Register<UISelectLanguage>("UISelectLanguage").Op("SelectLangue", &UISelectLanguage::SelectLangue);
}
