// A story mission for the film tests: one Films row in the data centre, its
// environment written to the assets, the texts the HUD shows, and a
// controller that counts its spawns and UI sounds instead of making them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/shell/all_components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/film_env.h"
#include "level/ui_film_type.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace filmtest {

// Lets a story mission run without real enemies or audio, so that tests can read its rules from
// plain counters. Mission puts one table row and one environment file in place, builds the HUD
// object with the widgets it needs and runs Init on it. From then on tests drive the film through
// global events, such as the one Kill sends, and through simulated time from RunSeconds. They then
// read the widgets, the spawn count and the list of sounds.
class SpyFilm : public UI_FilmType {
 public:
  int spawns = 0;
  std::vector<int> sounds;

  int SoundCount(int index) const {
    int n = 0;
    for (int s : sounds) n += s == index;
    return n;
  }

 protected:
  void CreatFilmEnemy() override { ++spawns; }
  void PlayUISound(int index) override { sounds.push_back(index); }
};

// Brings up a fresh engine and asset folder for each test. Test files use it under alias names to
// group their tests.
class FilmLevel : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  FilmLevel() {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    std::vector<LanguageCfg> rows;
    // The asterisk marks where a number goes: "Open * crates" with a target of 3 is shown as "Open
    // 3 crates".
    for (auto [id, text] : {std::pair{"TargetText", "Goal: "}, {"filmType1", "Kill every zombie"},
                            {"filmType2", "Open * crates"}, {"filmType3", "Kill * zombies"},
                            {"filmType4", "Hold out * hours"}, {"filmType5", "Reach the exit"},
                            {"DaoJiShi", "Results in *"}, {"OpenText", "Opening"}}) {
      LanguageCfg row;
      row.Id = id;
      row.English = text;
      rows.push_back(row);
    }
    Language::Instance().Init(rows, eng::SystemLanguage::English);
  }

  // The mission "F1": objective `type` with its numbers; its environment
  // "Environment/Film/F1" is `env` (a FilmEnv with no anchors by default).
  SpyFilm& Mission(int type, int maxMonster, int atOnce, int accountNumber = 0, int accountTime = 0,
                   const std::string& env = R"({"components": [{"type": "FilmEnv"}]})") {
    FilmArgs row;
    row.Name = "F1";
    row.EnvIndex = 1;
    row.Type = type;
    row.MaxMonster = maxMonster;
    row.CurrectMaxMonster = atOnce;
    row.AccountNumber = accountNumber;
    row.AccountTime = accountTime;
    // The film finds its row through levelXmlName, so the row, that name and the environment file
    // must all be in place before Init. A second call in the same test replaces all three.
    DataCenter::Instance().FilmArgsDic["F1"] = row;
    DataCenter::Instance().m_UserArgs.levelXmlName = "F1";
    assets.Write("Environment/Film/F1.prefab", env);

    eng::Object& go = engine.CreateObject("FilmTypeUI");
    SpyFilm& film = go.AddComponent<SpyFilm>();
    film.numberText = Widget("NumberText");
    film.djs = Widget("Djs");
    film.targetText = Widget("TargetText");
    film.supplyUI = eng::Ref<eng::Object>(&engine.CreateObject("SupplyUI"));
    // Switched off first, so a block found active after Init was turned on by the film itself.
    for (eng::Ref<eng::Object>* block : {&film.filmType1, &film.filmType2, &film.filmType5}) {
      *block = eng::Ref<eng::Object>(&engine.CreateObject("Block"));
      (*block)->SetActive(false);
    }
    film.Init(nullptr);
    return film;
  }

  // Each widget gets an object of its own, which starts active and stays in the engine after the
  // film is destroyed.
  eng::Ref<eng::Text> Widget(const std::string& name) {
    return eng::Ref<eng::Text>(&engine.CreateObject(name).AddComponent<eng::Text>());
  }

  static void Kill(int times = 1) {
    // No enemy has to exist for this: the film counts the event, not an object.
    for (int i = 0; i < times; ++i) KvEventCenter::Instance().SendEvent(ev::KillOneFileEnemy);
  }

  // Adding 0.5 rounds to the nearest frame, so a quotient that lands just under a whole number
  // doesn't lose a frame: 0.1 s is 5 frames.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  // Declared before the engine, so the folder is there when the constructor sets the root and is
  // removed only after the engine is gone.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{{}, 0.02f}};
};

}  // namespace filmtest
