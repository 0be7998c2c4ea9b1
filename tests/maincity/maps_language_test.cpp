// Every word the map, film and boss pickers show is in the language table,
// in every language: each block opened on every map, film and card.
#include <gtest/gtest.h>

#include "level/film_toogle.h"
#include "maincity/boss_map_item.h"
#include "maincity/select_challenge.h"
#include "maincity/select_def_map.h"
#include "maincity/select_film.h"
#include "maincity/select_map_ui.h"
#include "tests/maincity/maps_fixture.h"

namespace {

using mapstest::HubCanvas;

// Builds the survival, defence, film and boss pickers once per language and fails on text widgets
// that show the placeholder "Undefined text". Speak loads a language before its panels are made,
// so their captions come from that language. The records that decide what is shown are also
// written before the panels are initialised. NoUndefined scans a block in its current state, so it
// runs again after each map or film is chosen.
class MapsLanguage : public HubCanvas {
 protected:
  // Fails for each text widget of `block` that shows no text of the table.
  static void NoUndefined(eng::Object& block, const std::string& where) {
    std::vector<eng::Text*> texts;
    Texts(block, texts);
    for (const eng::Text* text : texts)
      EXPECT_EQ(text->text.find("Undefined text"), std::string::npos) << where << ": " << text->object().name();
  }
};

TEST_F(MapsLanguage, EveryIdThePickersShowIsDefinedInEveryLanguage) {
  for (const char* column : {"Chinese", "HongKong", "English", "Korea", "Japanese"}) {
    SCOPED_TRACE(column);
    const eng::SystemLanguage language[] = {eng::SystemLanguage::ChineseSimplified,
                                            eng::SystemLanguage::ChineseTraditional, eng::SystemLanguage::English,
                                            eng::SystemLanguage::Korean, eng::SystemLanguage::Japanese};
    const std::string name = column;
    // The index must follow the order of `language`: "HongKong" gives 1, ChineseTraditional, and a
    // column not named here falls to 4, Japanese.
    const int at = name == "Chinese" ? 0 : name == "HongKong" ? 1 : name == "English" ? 2 : name == "Korea" ? 3 : 4;
    Speak(language[at]);
    // Without a stored record a map counts as locked, and only a locked map puts its unlock
    // condition on screen to be scanned.
    for (const std::string& level : DataCenter::Instance().GetLevelNames()) Records().DeleteString(level);

    SelectMapUI& maps = Panel<SelectMapUI>("SelectMap");
    maps.Init(nullptr);
    for (std::size_t i = 0; i < maps.levelXmlNames.size(); ++i) {
      maps.selectLevelIndex = static_cast<int>(i);
      maps.Open();  // locked: the condition
      NoUndefined(maps.object(), maps.levelXmlNames[i]);
    }
    SelectDefMap& defence = Panel<SelectDefMap>("SelectDefMap");
    defence.Init(nullptr);
    NoUndefined(defence.object(), "defence");

    for (const FilmArgs& film : DataCenter::Instance().GetFilmArges()) Records().SetInt(film.Name, 1);
    SelectFilm& films = Panel<SelectFilm>("SelectFilm");
    films.Init(nullptr);
    films.object().SetActive(true);
    films.Open();
    for (const eng::Ref<FilmToogle>& entry : films.filmToggles) {
      films.OnClickOpen(*entry);
      NoUndefined(films.object(), entry->GetArgs().Name);
    }
    NoUndefined(Panel<SelectChallenge>("BossChallenge").object(), "bosses");
    // The next language makes new panels, so these are destroyed and a frame is run first.
    for (eng::Object* block : {&maps.object(), &defence.object(), &films.object()}) eng::Destroy(*block);
    RunFrames(1);
  }
}

}  // namespace
