// The start of the program: the root, the launcher's singletons and the
// start-up chain that nests inside the data centre's load, the host message,
// and the walk from the start scene through logo and loading to the main city.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/weapon_mgr.h"
#include "app/data/recorder_center.h"
#include "app/shell/game_ruvo.h"
#include "app/shell/kv_stage_mgr.h"
#include "effects/effect_mgr.h"
#include "effects/hp_manager.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "hud/ui_level.h"
#include "level/drop_mgr.h"
#include "maincity/ui_main_city.h"
#include "tests/app/shell_fixture.h"

namespace shelltest {
namespace {

using StartUp = ShellTest;

// Records the hub's events during the start scene's first frame to pin down the order of the
// start-up chain. The state is captured inside the logo request, because by the time StartGame
// returns the later steps have run as well.
TEST_F(StartUp, TheLogoIsRequestedInsideTheDataLoadBeforeTheNetworkFlagsAndTheLobby) {
  std::vector<std::string> journal;
  // The initial values are the opposite of what is expected, so a snapshot that was never taken
  // fails the checks.
  struct AtLogoRequest {
    bool dataInited = false;
    bool earlierSingletonsMade = false;
    bool networkFlagsMade = true;
    int activeScene = -2;
  } atLogo;
  Listen(ev::OnDataInited, [&] { journal.push_back("OnDataInited"); });
  Listen(ev::OnUserDataInited, [&] { journal.push_back("OnUserDataInited"); });
  Listen(ev::ChangeScene_0i, [&](int id) {
    journal.push_back("ChangeScene_0i " + std::to_string(id));
    atLogo.dataInited = DataCenter::Instance().DataInited;
    // Asked through HasInstance so that looking does not itself create the singletons; otherwise
    // the check on the order would prove nothing.
    atLogo.earlierSingletonsMade = KvStageMgr::HasInstance() && WeaponMgr::HasInstance() && HpManager::HasInstance() &&
                                   FightingObjectsManager::HasInstance() && DropMgr::HasInstance() &&
                                   EffectMgr::HasInstance();
    atLogo.networkFlagsMade = FightingNetworking::HasInstance();
    atLogo.activeScene = eng::Scenes().activeSceneIndex();
  });
  Listen(ev::InitLobbyUI, [&] { journal.push_back("InitLobbyUI"); });

  StartGame();

  // The lobby comes last because the logo request is sent from within the data load, which has to
  // return before the start can go on.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"OnDataInited", "OnUserDataInited", "ChangeScene_0i 1", "InitLobbyUI"}));
  EXPECT_TRUE(atLogo.dataInited) << "the chain runs inside DataCenter.Init, after the tables";
  EXPECT_TRUE(atLogo.earlierSingletonsMade) << "the six singletons before the data centre are initialised first";
  EXPECT_FALSE(atLogo.networkFlagsMade) << "FightingNetworking comes after the data centre";
  EXPECT_EQ(atLogo.activeScene, 0) << "the logo is only asked for; it loads after this frame";
  // The logo stage is current although its scene is not loaded yet: the stage changes with the
  // request, the scene afterwards.
  EXPECT_EQ(KvStageMgr::Instance().CurStage(), KvStageMgr::Instance().stageDic.at(1).get());

  // The network flags listen once the start is over.
  KvEventCenter::Instance().SendEvent(ev::Set_IsServer, true);
  EXPECT_TRUE(FightingNetworking::Instance().isServer);
  EXPECT_FALSE(FightingNetworking::Instance().isUnet) << "hosting alone does not make the game networked";
  EXPECT_FALSE(log.Contains("is not Registered"));
}

TEST_F(StartUp, WalksFromTheStartSceneThroughLogoAndLoadingToTheMainCity) {
  std::vector<std::string> stages;
  StartGame();
  // After the root: the views are built before these listeners hear of a load.
  Listen(ev::OnSceneLoadOver_0i, [&](int id) { stages.push_back("loaded " + std::to_string(id)); });
  Listen(ev::InitSDK, [&] { stages.push_back("InitSDK"); });
  Listen(ev::LoadSceneSync_0i, [&](int index) { stages.push_back("load " + std::to_string(index)); });

  ASSERT_TRUE(RunUntilScene(3));
  // Reaching the scene index is not the end: one more frame lets the main city's own load report
  // arrive.
  engine.RunFrame(1.0f / 60.0f);

  // The full chain: the logo's report brings InitSDK, the splash then leads to the loading scene,
  // and only that scene's report asks for build index 3.
  EXPECT_EQ(stages, (std::vector<std::string>{"loaded 1", "InitSDK", "loaded 2", "load 3", "loaded 3"}));
  for (const char* line : {"Loaded scene 1 Logo", "Loaded scene 2 Loading", "Loaded scene 3 MainCity"}) {
    EXPECT_TRUE(log.Contains(line, eng::LogLevel::Info)) << line;
  }
  eng::Object* city = engine.FindWithTag("T_UIMainCity");
  ASSERT_NE(city, nullptr);
  ASSERT_NE(city->GetComponent<UIMainCity>(), nullptr);
  // A count of 1 shows that the view was set up, and not set up twice on the way.
  EXPECT_EQ(city->GetComponent<UIMainCity>()->initCount(), 1);
  EXPECT_EQ(KvStageMgr::Instance().PrevStage(), nullptr) << "the logo stage was exited when its scene unloaded";
  ASSERT_TRUE(Game_Ruvo::instance());
  EXPECT_TRUE(Game_Ruvo::instance()->object().persistent());
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

// A stage's exit releases the assets nothing holds; the start scene belongs
// to no stage, so its unload must leave them and the logo stage alone.
TEST_F(StartUp, TheUnloadOfTheStartSceneExitsNoStage) {
  StartGame();
  // Loaded before the scene change, so that the same lookup can be compared with it once the start
  // scene is gone.
  const auto view = eng::LoadTemplate("Textures\\UI\\Prefabs\\UIMainCityX");
  ASSERT_TRUE(view);
  int leaves = 0;
  Listen(ev::OnLeaveFightingScene, [&] { ++leaves; });
  bool startSceneUnloaded = false;
  // Watches the unload itself; without proof that it happened, the checks below could pass simply
  // because nothing was unloaded.
  eng::Scenes().sceneUnloaded.Add(eng::SceneNotification::Handler::Owned(*probe, [&](const eng::SceneInfo& scene) {
    if (scene.buildIndex == 0) startSceneUnloaded = true;
  }));

  ASSERT_TRUE(RunUntilScene(1));

  EXPECT_TRUE(startSceneUnloaded);
  EXPECT_EQ(KvStageMgr::Instance().PrevStage(), nullptr);
  EXPECT_EQ(KvStageMgr::Instance().CurStage(), KvStageMgr::Instance().stageDic.at(1).get());
  EXPECT_EQ(eng::LoadTemplate("Textures\\UI\\Prefabs\\UIMainCityX"), view) << "the cached assets were kept";
  EXPECT_EQ(leaves, 0);
}

TEST_F(StartUp, FirstStartWritesTheDefaultsAndALaterStartLoadsTheStoredChoices) {
  StartGame();
  EXPECT_TRUE(log.Contains("Player data: first start, defaults written", eng::LogLevel::Info));
  // The spelling "IsFristGame" is the stored key, so correcting it would make existing players
  // look like first starts.
  EXPECT_EQ(engine.prefs().GetInt("IsFristGame"), 1);
  EXPECT_TRUE(MVC::GetModel<ModelBase>() != nullptr) << "the player model is registered";

  // The first start's lines are dropped, so the message found below must come from the second
  // call.
  log.Clear();
  engine.prefs().SetString("CurrectRole", "C10001");
  // Calling the root's handler again stands in for a later start: the preferences written by the
  // first one are still in this engine, so it takes the path for stored choices.
  Game_Ruvo::instance()->eh_onDataInited();
  EXPECT_TRUE(log.Contains("Player data: stored choices loaded", eng::LogLevel::Info));
}

TEST_F(StartUp, TryUseRecordsAreAbsentAfterEveryStartWhateverWasStored) {
  // The records are stored before the start, as if left over from an earlier run: one text, one
  // number and one that is missing, which must not be created either.
  engine.prefs().SetString("CurrectRoleTryUse", "C10006");
  engine.prefs().SetInt("OneWeaponTryUse", 3);  // a record of another type goes too
  // "TwoWeaponTryUse" is absent, and stays so.
  StartGame();
  for (const char* key : {"CurrectRoleTryUse", "OneWeaponTryUse", "TwoWeaponTryUse"}) {
    EXPECT_FALSE(engine.prefs().HasKey(key)) << key;
  }
}

TEST_F(StartUp, HostMessageSetsThePlatformByExactNameAndTheCountryKeepsTheStartValue) {
  struct Case {
    const char* message;
    PlatformType platform;
  };
  // The match is on the whole name and its case, so "TapTap" is as unknown as "huawei" or an empty
  // message, and all three fall back to Googleplay.
  const Case cases[] = {
      {"taptap", PlatformType::TapTap}, {"hykb", PlatformType::HYKB},  {"wdj", PlatformType::WDJ},
      {"TapTap", PlatformType::Googleplay}, {"", PlatformType::Googleplay}, {"huawei", PlatformType::Googleplay},
  };
  StartGame();
  ASSERT_TRUE(Game_Ruvo::instance());
  Game_Ruvo& root = *Game_Ruvo::instance();
  // The country is taken when the game starts, so it must still be IOS after each message has
  // changed the platform.
  ASSERT_EQ(DataCenter::Instance().m_UserArgs.country, PlatformType::IOS);
  for (const Case& c : cases) {
    // Put back before each message, so that an expected Googleplay is a real change and not what
    // the previous case left.
    root.buildPlatform = PlatformType::IOS;
    engine.device().SetHostMessage(c.message);
    EXPECT_EQ(root.buildPlatform, c.platform) << '"' << c.message << '"';
    EXPECT_EQ(DataCenter::Instance().m_UserArgs.country, PlatformType::IOS) << '"' << c.message << '"';
  }
}

// Each case spoils one table: the start must stop with that table named,
// not wait on the start scene for ever.
TEST_F(StartUp, ATableThatIsMissingOrUndecipherableStopsTheStartNamingTheTable) {
  struct Case {
    const char* file;   // under Configs/
    const char* text;   // nullptr: the file is removed
    const char* table;
  };
  // One case per kind of failure: a file that is not there, and one that is there but cannot be
  // read as a table.
  const Case cases[] = {{"Role.txt", nullptr, "Configs/Role"},
                        {"Weapon.txt", "this is not a table", "Configs/Weapon"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const auto file = assets.path() / "Configs" / c.file;
    // Kept so that the file can be put back after the pass; otherwise the missing Role table would
    // also stop the second case, which is meant to fail on Weapon.
    const std::string original = testsupport::ReadBytes(file);
    if (c.text) {
      testsupport::WriteBytes(file, c.text);
    } else {
      std::filesystem::remove(file);
    }
    int logoRequests = 0;
    {
      // ConfigFor is not used because it copies the content with overwriting, which would restore
      // the table just spoiled. The block ends this engine before the file is put back.
      eng::EngineConfig config;
      config.assetsRoot = assets.path();  // the spoiled copy, not copied afresh
      eng::Engine run(config);
      RegisterAllComponents(run.Module<eng::ComponentRegistry>());
      eng::Object& holder = run.CreateObject("Probe");
      Probe& counter = holder.AddComponent<Probe>();
      // Registered on a component of the inner engine instead of through Listen, which would tie
      // it to the fixture's probe. It would then outlive the pass and keep a reference to a
      // logoRequests that has gone out of scope.
      KvEventCenter::Instance().AddListener<int>(
          "ChangeScene_0i", eng::Delegate<void(int)>::Owned(counter, [&](int) { ++logoRequests; }));
      log.Clear();
      ASSERT_TRUE(eng::Scenes().LoadScene(0));
      run.RunFrame(1.0f / 60.0f);

      EXPECT_FALSE(DataCenter::Instance().DataInited);
      // Fatal because the next line reads the table's name out of the failure record.
      ASSERT_TRUE(DataCenter::Instance().initFailure);
      EXPECT_EQ(DataCenter::Instance().initFailure->table, c.table);
      EXPECT_TRUE(log.Contains(std::string("The game cannot start: the configuration table ") + c.table,
                               eng::LogLevel::Error));
      // The failed start asks the device to quit, so the program ends instead of staying on the
      // start scene.
      EXPECT_TRUE(run.device().quitRequested());
      // The chain must break off inside the data load, before the point where the logo would be
      // requested.
      EXPECT_EQ(logoRequests, 0);
    }
    testsupport::WriteBytes(file, original);
  }
}

}  // namespace
}  // namespace shelltest
