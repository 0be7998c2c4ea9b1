// The level root's set-ups: which spawners each mode builds and wires into
// the clock, when the clock starts, the tutorial test, the screen fit, the
// obstacles, the buy button and the shop, the film win and the run's end
// line. The spawners are plain templates here; the role has no template,
// so its steps are logged and passed over.
#include "hud/ui_level.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas_scaler.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/auto_mat_buy_button.h"
#include "level/enemy_factory_manager.h"
#include "level/oil_factory_manager.h"
#include "level/prop_factory_manager.h"
#include "level/supply_factory.h"
#include "level/time_system_ui.h"
#include "level/trap_factory_manager.h"
#include "level/ui_def_model_type.h"
#include "level/ui_film_type.h"
#include "level/ui_novice_boot.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Adds T only when the registry has no entry under that name. The fixture can therefore call it
// after RegisterAllComponents, whether or not that call already covers the spawner types.
template <class T>
void RegisterIfMissing(eng::ComponentRegistry& registry, const char* name) {
  if (!registry.Find(name)) registry.Register<T>(name);
}

// Fixture that builds a HUD by hand over bare prefabs. The FreshSingletons base is constructed
// before the members and destroyed after them, so the engine and the root live wholly within one
// set of singletons. Tests enter a level with Enter, pass time with RunSeconds and read the result
// from the clock, the log and the crosshair record.
class RootLevel : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RootLevel() {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    eng::ComponentRegistry& registry = engine.Module<eng::ComponentRegistry>();
    RegisterAllComponents(registry);
    RegisterIfMissing<PropFactoryManager>(registry, "PropFactoryManager");
    RegisterIfMissing<OilFactoryManager>(registry, "OilFactoryManager");
    RegisterIfMissing<SupplyFactory>(registry, "SupplyFactory");
    RegisterIfMissing<TrapFactoryManager>(registry, "TrapFactoryManager");
    for (const char* tag : {"T_PlayerBirthPoint", "T_FilmPlayerPoint", "BossLevelPlayerBornPoint",
                            "T_ObstaclePoint", "T_StartGameAni"})
      engine.tagsAndLayers().AddTag(tag);
    // Writes twenty prefabs, one per level and spawner kind, each with just its manager component.
    // For example, 1001EnemyFactory.prefab holds an EnemyFactoryManager. The supply spawner breaks
    // the naming pattern: its component is plain SupplyFactory, so the "Manager" suffix is left
    // off for it.
    for (const char* level : {"1001", "2001", "F10011", "B1"}) {
      for (const char* kind : {"EnemyFactory", "PropFactory", "OilFactory", "SupplyFactory", "TrapFactory"}) {
        const std::string component = std::string(kind) == "SupplyFactory" ? "SupplyFactory" : std::string(kind) + "Manager";
        assets.Write(std::string("Environment/") + kind + "/" + level + kind + ".prefab",
                     R"({"components": [{"type": ")" + component + R"("}]})");
      }
    }
    // The film and the boss level below both name 1002 as their scene, and the film test looks for
    // a clone of this prefab. The loop above writes nothing for 1002, so it is added by hand.
    assets.Write("Environment/PropFactory/1002PropFactory.prefab", R"({"components": [{"type": "PropFactoryManager"}]})");
    DataCenter& data = DataCenter::Instance();
    data.LevelInfoArgsDic["1001"].Name = "1001";
    data.LevelInfoArgsDic["2001"].Name = "2001";
    FilmArgs& film = data.FilmArgsDic["F10011"];
    film.Name = "F10011";
    film.SceneName = "1002";
    film.TimeIndex = 1;
    data.BossChallengeDic["B1"] = {};
    data.BossChallengeDic["B1"].SceneName = "1002";
    data.BossChallengeDic["B1"].TimeIndex = "1";
    // The boss test expects this 20 in the clock's bcm after entering B1, and 0 after the survival
    // level.
    data.BcmDic["B1"].Cd = 20;
    // At 0 the tutorial would take the place of whichever mode a test enters, so the fixture
    // starts from 1 and the tutorial test sets it back.
    RecorderCenter::Instance().SetInt(Consts::S_IsFristGame, 1);
    // Keeps the payloads in the order they were sent, so that a test can compare a whole hide and
    // show sequence and not just the last state.
    KvEventCenter::Instance().AddListener(ev::ShowCorssHairBody_0b, [this](bool shown) { crosshair.push_back(shown); });

    engine.CreateObject("Birth").SetTag("T_PlayerBirthPoint");
    engine.CreateObject("FilmBirth").SetTag("T_FilmPlayerPoint");
    engine.CreateObject("BossBirth").SetTag("BossLevelPlayerBornPoint");
    eng::Object& go = engine.CreateObject("UILevel_IphoneX");
    go.AddComponent<eng::CanvasScaler>();
    Block<TimeSystemUI>(go, "TimeSystemUI");
    Block<UIDefModelType>(go, "DefTypeUI");
    Block<UI_FilmType>(go, "FilmTypeUI");
    Block<UINoviceBoot>(go, "NoviceBootUI");
    Block<AutoMatBuyButton>(go, "AutoMatBuyButton");
    // UILevel is added last, when the scaler and the five named blocks already hang on its object.
    root = &go.AddComponent<UILevel>();
  }

  // Makes a child object with the given name and one component T. The parameter root hides the
  // member of the same name, which is still null while the constructor makes these calls.
  template <class T>
  void Block(eng::Object& root, const char* name) {
    eng::Object& block = engine.CreateObject(name);
    block.transform().SetParent(&root.transform());
    block.AddComponent<T>();
  }

  // Mode and level name go into the DataCenter before InitLevel runs, since InitLevel itself is
  // given only the level. A test may call this more than once on the same root; counters kept in
  // the singletons then add up.
  void Enter(GameMode mode, const std::string& level) {
    DataCenter::Instance().m_GameArgs.Mode = mode;
    DataCenter::Instance().m_UserArgs.levelXmlName = level;
    eng::LogCapture quiet;  // no role template, light system or sounds here
    root->InitLevel(level);
  }

  TimeSystemUI& clock() { return *root->timeSystemUI; }
  // Both flags have to be set: the clock's own and the one in the game arguments. They can differ,
  // as after the tutorial, which sets the second and leaves the first false.
  bool ClockRuns() { return clock().isStart && DataCenter::Instance().m_GameArgs.isStart; }
  // Turns seconds into whole frames of 0.02 s. The added 0.5 rounds to the nearest frame, because
  // a float quotient may fall just under a whole number and the cast would then drop a frame: 0.6
  // s must give 30 frames, not 29.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  // Declared ahead of the engine so that the folder exists before the engine and outlives it; the
  // constructor sets the resource root to this folder.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{{}, 0.02f}};
  UILevel* root = nullptr;
  std::vector<bool> crosshair;
};

TEST_F(RootLevel, SurvivalAndBossWireFourSpawnersAndStartTheClockAtOnce) {
  struct Case {
    GameMode mode;
    const char* level;
  };
  // Both cases run on one root with no exit in between, so the second also shows that entering
  // again rewires the clock.
  for (const Case c : {Case{GameMode::Survival, "1001"}, Case{GameMode::BossChallenge, "B1"}}) {
    SCOPED_TRACE(c.level);
    Enter(c.mode, c.level);
    EXPECT_TRUE(clock().enemyFactoryMgr);
    EXPECT_TRUE(clock().propFactoryMgr);
    EXPECT_TRUE(clock().oilFactoryMgr);
    EXPECT_TRUE(clock().supplyFactoryMgr);
    // A trap prefab exists for both levels, so its absence here is the set-up's choice and not a
    // failed load.
    EXPECT_FALSE(clock().trapFactoryMgr);
    EXPECT_FALSE(engine.Find(std::string(c.level) + "TrapFactory(Clone)"));
    EXPECT_TRUE(ClockRuns());
    EXPECT_EQ(clock().bcm.Cd, c.mode == GameMode::BossChallenge ? 20 : 0);
    EXPECT_TRUE(crosshair.empty());
    // The crosshair event is delayed: none has come when InitLevel returns, and exactly one, with
    // true, has come 0.6 s later.
    RunSeconds(0.6f);
    EXPECT_EQ(crosshair, std::vector<bool>{true});
    // Without this the second case would start with the first one's event and fail its check for
    // an empty record.
    crosshair.clear();
  }
  // Two entries, one survival and one boss, raise both counters to 2, so a boss challenge counts
  // as a run in the same recorder key as survival.
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.playTimes, 2);
  EXPECT_EQ(RecorderCenter::Instance().GetInt(Consts::S_PlayLeftGameTimes, 0), 2);
}

TEST_F(RootLevel, DefenceAndFilmWireNoSpawnerAndStartTheClockAfterTheirIntros) {
  struct Case {
    GameMode mode;
    const char* level;
    float clockStart;
  };
  // The start time is bracketed by 0.1 s on each side: for the defence the clock must stand at 6.9
  // s and run at 7.1 s, for the film at 4.4 s and 4.6 s. The film is entered while the defence
  // clock runs, so its first check also requires entry to stop a running clock.
  for (const Case c : {Case{GameMode::Defense, "2001", 7}, Case{GameMode::Film, "F10011", 4.5f}}) {
    SCOPED_TRACE(c.level);
    Enter(c.mode, c.level);
    EXPECT_FALSE(clock().enemyFactoryMgr);
    EXPECT_FALSE(clock().propFactoryMgr);
    EXPECT_FALSE(clock().oilFactoryMgr);
    EXPECT_FALSE(clock().supplyFactoryMgr);
    // The spawners are built all the same, but not wired to the clock. The defence hands its enemy
    // spawner to uiDef; the film takes enemies by its own name, F10011, and props by its scene
    // name, 1002.
    if (c.mode == GameMode::Defense) {
      EXPECT_TRUE(root->uiDef->enemyFactoryManger);
      EXPECT_TRUE(root->uiDef->object().activeSelf());
    } else {
      EXPECT_TRUE(engine.Find("F10011EnemyFactory(Clone)"));
      EXPECT_TRUE(engine.Find("1002PropFactory(Clone)"));
      EXPECT_TRUE(root->uiFilmType->object().activeSelf());
    }
    EXPECT_FALSE(clock().isStart);
    RunSeconds(c.clockStart - 0.1f);
    EXPECT_FALSE(clock().isStart);
    RunSeconds(0.2f);
    EXPECT_TRUE(ClockRuns());
  }
  // One defence and one film were entered, and the film leaves the defence counter alone.
  EXPECT_EQ(RecorderCenter::Instance().GetInt(Consts::S_PlayDefGameTimes, 0), 1);
}

TEST_F(RootLevel, TheTutorialRunsWhateverTheModeWhileIsFristGameIsZero) {
  RecorderCenter::Instance().SetInt(Consts::S_IsFristGame, 0);
  Enter(GameMode::Survival, "1001");
  EXPECT_FALSE(engine.Find("1001EnemyFactory(Clone)"));
  EXPECT_FALSE(clock().enemyFactoryMgr);
  EXPECT_TRUE(root->noviceBootUI->object().activeSelf());
  EXPECT_FALSE(root->uiDef->object().activeSelf());
  // Brackets the hand-over to play at about 16 s: 795 frames without a start, then ten more that
  // must contain it.
  RunSeconds(15.9f);
  EXPECT_FALSE(DataCenter::Instance().m_GameArgs.isStart);
  RunSeconds(0.2f);
  EXPECT_TRUE(DataCenter::Instance().m_GameArgs.isStart);
  EXPECT_FALSE(clock().isStart);  // the tutorial never starts the clock
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.playTimes, 0);
}

// This mode keeps the level name and does nothing else that is checked here. The two screen tests
// below enter through it for that reason: they get a fitted HUD with no spawners or intro.
TEST_F(RootLevel, ModeWifiSetsNothingUp) {
  Enter(GameMode::Wifi, "RoleYard");
  EXPECT_FALSE(clock().enemyFactoryMgr);
  EXPECT_FALSE(clock().isStart);
  EXPECT_FALSE(DataCenter::Instance().m_GameArgs.isStart);
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.playTimes, 0);
  EXPECT_EQ(root->levelName(), "RoleYard");
}

TEST_F(RootLevel, ANarrowerScreenMatchesWidthAndAnyOtherHeight) {
  struct Case {
    int w, h;
    float match;
  };
  // A match of 1 scales by height and 0 by width. The ratios are about 1.78, 2 and 1.33, so only
  // the 1024 x 768 screen falls on the width side.
  for (const Case c : {Case{1334, 750, 1}, Case{2160, 1080, 1}, Case{1024, 768, 0}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine.device().SetScreenSize(c.w, c.h);
    // Cleared so that a value left from the previous screen size cannot carry over into this
    // entry.
    root->adjustor = 0;
    Enter(GameMode::Wifi, "RoleYard");
    EXPECT_FLOAT_EQ(root->object().GetComponent<eng::CanvasScaler>()->matchWidthOrHeight, c.match);
  }
}

// A window resized during play: the next frame fits the HUD to the new
// screen, both ways.
TEST_F(RootLevel, AResizedScreenIsFittedAgainOnTheNextFrame) {
  Enter(GameMode::Wifi, "RoleYard");
  const eng::CanvasScaler& scaler = *root->object().GetComponent<eng::CanvasScaler>();
  // InitLevel is not called again between the sizes; one frame alone has to move the match to 0
  // for the 4:3 screen and back to 1 for the wide one.
  for (const auto& [w, h, match] : {std::tuple{1024, 768, 0.0f}, std::tuple{2436, 1125, 1.0f}}) {
    engine.device().SetScreenSize(w, h);
    engine.RunFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, match) << w << "x" << h;
  }
}

// A row's Number caps how many of the points it may take, and 0 means no cap. The split between
// rows is not fixed, so the first part checks bounds: six points filled, at most two crates, hence
// at least four rocks. In the second part one crate meets six points and five stay empty.
TEST_F(RootLevel, CappedObstacleRowsFillAtMostTheirNumber) {
  assets.Write("Environment/Obstacle/Rock.prefab", R"({"components": []})");
  assets.Write("Environment/Obstacle/Crate.prefab", R"({"components": []})");
  // InitObstacle places its clones under Environment/Obstacle, which is where the counter below
  // looks for them.
  eng::Object& env = engine.CreateObject("Environment");
  engine.CreateObject("Obstacle").transform().SetParent(&env.transform());
  std::vector<eng::Ref<eng::Object>> points;
  for (int i = 0; i < 6; ++i) points.emplace_back(&engine.CreateObject("P"));
  auto placed = [&](const std::string& name) {
    const eng::Transform& parent = *env.transform().Find("Obstacle");
    int n = 0;
    for (int i = 0; i < parent.childCount(); ++i) n += parent.GetChild(i).object().name() == name + "(Clone)" ? 1 : 0;
    return n;
  };

  std::vector<ObstacleArgs> rows(2);
  rows[0].Name = "Rock";
  rows[0].Number = 0;
  rows[1].Name = "Crate";
  rows[1].Number = 2;
  root->InitObstacle(rows, points);
  EXPECT_EQ(placed("Rock") + placed("Crate"), 6);
  EXPECT_LE(placed("Crate"), 2);
  // The row itself carries the tally of what was placed from it, so the caller's rows are changed
  // by the call.
  EXPECT_EQ(rows[1].m_number, placed("Crate"));

  // Every row capped and used up: the points left stay empty, one error.
  std::vector<ObstacleArgs> capped(1);
  capped[0].Name = "Crate";
  capped[0].Number = 1;
  eng::LogCapture log;
  root->InitObstacle(capped, points);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_EQ(capped[0].m_number, 1);
}

TEST_F(RootLevel, TheBuyButtonShowsAndHidesAndItsShopStopsAndResumesTheClock) {
  Enter(GameMode::Survival, "1001");
  eng::Object& button = root->ambb->object();
  root->CloseBugButton();
  EXPECT_FALSE(button.activeSelf());
  root->ShowBuyButton(nullptr);
  EXPECT_TRUE(button.activeSelf());
  // Drops what the earlier steps recorded, so that the comparison covers OpenShop alone.
  crosshair.clear();
  // The shop has opened and closed again by the time this call returns: the crosshair went off and
  // on, and the clock runs at full speed.
  root->OpenShop();
  EXPECT_TRUE(ClockRuns());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(root->canAutoMatUse);
  EXPECT_TRUE(button.activeSelf());
  EXPECT_EQ(crosshair, (std::vector<bool>{false, true}));
}

TEST_F(RootLevel, AFilmWonWithoutSlowMotionEndsTheRunTwoSecondsOn) {
  Enter(GameMode::Film, "F10011");
  // Passes the film's 4.5 s intro, so the clock is running when the win has to stop it.
  RunSeconds(5);
  eng::LogCapture log;
  root->VictoryFilm2();
  EXPECT_FALSE(clock().isStart);
  // The end line must fall between 1.9 s and 2.1 s after the win, and the results then hold the
  // time scale at 0.
  RunSeconds(1.9f);
  EXPECT_EQ(log.Count("Level over"), 0u);
  RunSeconds(0.2f);
  EXPECT_TRUE(log.Contains("Level over F10011: hours 0, waves 0, gold 0, kills 0", eng::LogLevel::Info));
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
}

TEST_F(RootLevel, TheSlowMotionFilmWinReturnsToFullSpeedAfterOneScaledSecond) {
  Enter(GameMode::Film, "F10011");
  root->VictoryFilm();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
  engine.RunFrames(240, 0.02f);  // 4.8 s real: 0.96 s of game time
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.2f);
  // Twenty more frames at a scale of 0.2 add 0.08 s of game time, which takes the total from 0.96
  // s to 1.04 s, past the one second.
  engine.RunFrames(20, 0.02f);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(RootLevel, TheRunsEndLineCountsHoursGoldAndKillsOnceWhenTheResultsOpen) {
  Enter(GameMode::Survival, "1001");
  DataCenter::Instance().m_UserArgs.PickupGold = 120;
  // Shortens an hour to 0.1 s so that 0.3 s of play gives at least two of them. The exact count is
  // not fixed, so the expected line below reads it from the clock.
  clock().timeHourLength = 0.1f;
  RunSeconds(0.3f);
  KvEventCenter& hub = KvEventCenter::Instance();
  MonsterArgs zombie;
  zombie.Name = "30001";
  for (int i = 0; i < 3; ++i) clock().enemyFactoryMgr->enemyDead(zombie, {});
  eng::LogCapture log;
  hub.SendEvent(ev::DeadIng_0i, 0);
  EXPECT_EQ(log.Count("Level over"), 0u);
  RunSeconds(3.1f);  // no revive panel here: the results follow the death
  const std::string line = "Level over 1001: hours " + std::to_string(clock().GetSumHours()) +
                           ", waves 0, gold 120, kills 3";
  EXPECT_TRUE(log.Contains(line, eng::LogLevel::Info)) << line;
  EXPECT_GE(clock().GetSumHours(), 2);
  EXPECT_FALSE(clock().isStart);  // the clock stands from the death on
  // A second death and then the exit could each write the line again; the count has to stay at
  // one.
  hub.SendEvent(ev::DeadIng_0i, 0);
  hub.SendEvent(ev::OnLeaveFightingScene);
  EXPECT_EQ(log.Count("Level over"), 1u);
}

// A defence death drops nothing and raises no "AddKillNumber"; the end line
// still counts it, from the wave controller's kill event.
TEST_F(RootLevel, TheDefenceEndLineCountsTheWaveKills) {
  Enter(GameMode::Defense, "2001");
  KvEventCenter& hub = KvEventCenter::Instance();
  for (int i = 0; i < 3; ++i) hub.SendEvent(ev::KillOneDefEnemy);
  eng::LogCapture log;
  hub.SendEvent(ev::OnLeaveFightingScene);
  // The level and the kills are matched apart, which leaves the hours, waves and gold in between
  // open.
  EXPECT_EQ(log.Count("Level over 2001: "), 1u);
  EXPECT_EQ(log.Count(", kills 3"), 1u);
}

// A boss challenge counts its spawner's deaths: its score event, which the
// boss's wounds raise too, counts none.
TEST_F(RootLevel, TheBossLevelsEndLineCountsTheSpawnersDeaths) {
  Enter(GameMode::BossChallenge, "B1");
  EnemyFactoryManager* spawner = clock().enemyFactoryMgr.get();
  // Stops the test here if no spawner was wired, since the pointer is dereferenced below.
  ASSERT_TRUE(spawner);
  KvEventCenter& hub = KvEventCenter::Instance();
  // The payload of 15 would show in the total if this event were counted; the line must report
  // just the two deaths.
  hub.SendEvent(ev::BossLevelAddKillNumber_0i, 15);
  MonsterArgs zombie;
  zombie.Name = "30001";
  for (int i = 0; i < 2; ++i) spawner->enemyDead(zombie, {});
  eng::LogCapture log;
  hub.SendEvent(ev::OnLeaveFightingScene);
  EXPECT_EQ(log.Count("Level over B1: "), 1u);
  EXPECT_EQ(log.Count(", kills 2"), 1u);
}

}  // namespace
