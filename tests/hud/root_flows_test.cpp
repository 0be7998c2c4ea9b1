// The level root's flows on its real template, with the panels as they are
// now: the bars and warnings, the death up to the revive offer and back,
// pause, shop and level-up stacked, the boss countdown, the results hand-off
// once per level and the tutorial's way out. Each checks the time scale,
// the HUD slide, the mask and the log lines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/level_options.h"
#include "hud/shop_ui.h"
#include "hud/ui_level.h"
#include "level/time_system_ui.h"
#include "level/ui_film_type.h"
#include "net/lobby_manager.h"
#include "net/net_event_recorder.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Fixture with a running engine and a live UILevel made from the real template. A test enters a
// level, raises events through the KvEventCenter or calls the root directly, runs frames, then
// reads the time scale, the menus, the mask and the two recording vectors. The constructor cannot
// assert, so a template that fails to load leaves root null, and each test checks root before
// using it.
class RootFlows : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RootFlows() {
    engine.device().SetScreenSize(1334, 750);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    // Any level but the tutorial is meant here; the tutorial test sets this back to 0 before its
    // own InitLevel.
    RecorderCenter::Instance().SetInt(Consts::S_IsFristGame, 1);
    // The star marks where the countdown puts its number: 5 gives "Results in 5 s", the text the
    // boss test compares with.
    Language::Instance().textDic["DaoJiShi"] = "Results in * s";
    KvEventCenter& hub = KvEventCenter::Instance();
    // These listeners only record, so a test can check the order and the number of sound and scene
    // events as well as the final state.
    hub.AddListener(ev::Eax_OpenHpLowSound, [this] { sounds.push_back("open"); });
    hub.AddListener(ev::Eax_CloseHpLowSound, [this] { sounds.push_back("close"); });
    hub.AddListener(ev::ChangeScene_0i, [this](int stage) { stages.push_back(stage); });
    eng::LogCapture quiet;  // the panels' blocks are not all built yet
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
    if (!tmpl) return;
    root = eng::Instantiate(*tmpl).GetComponent<UILevel>();
  }

  // A level entered in its mode; the scene holds none of its points, so the
  // set-up makes no role and places nothing, and the intro is left behind.
  void Enter(GameMode mode, const std::string& level) {
    // The level name and the mode are stored before InitLevel runs, so the set-up already finds
    // the new values.
    DataCenter& data = DataCenter::Instance();
    data.m_UserArgs.levelXmlName = level;
    data.m_GameArgs.Mode = mode;
    eng::LogCapture quiet;
    root->InitLevel(level);
    RunSeconds(0.1f);
    // Puts the scale at 1 whatever the set-up left, so a later reading of 0 or 0.2 comes from the
    // test's own step.
    engine.SetTimeScale(1);
  }

  // Counts real time in frames of 0.02 s, the step the engine is configured with. Adding 0.5
  // before the cast rounds to the nearest frame, so 2.1 s gives 105 frames even if the float
  // quotient falls just short of 105. At a time scale of 0.2 those frames carry only 0.42 s of
  // scaled time.
  void RunSeconds(float realSeconds) { engine.RunFrames(static_cast<int>(realSeconds / 0.02f + 0.5f), 0.02f); }
  float Scale() const { return eng::Time::timeScale(); }
  bool MaskShown() const { return root->bigMask && root->bigMask->activeSelf(); }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
  // Not owned here: the object lives in the engine, and tests that need several levels point this
  // at a new root.
  UILevel* root = nullptr;
  std::vector<std::string> sounds;
  std::vector<int> stages;
};

TEST_F(RootFlows, TheTemplateSetsTheRootsOwnWidgets) {
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->HP);
  EXPECT_TRUE(root->Vit);
  EXPECT_TRUE(root->Hunger);
  EXPECT_TRUE(root->damageRed);
  EXPECT_TRUE(root->hungerWarring);
  EXPECT_TRUE(root->bigMask);
  EXPECT_TRUE(root->black);
  EXPECT_TRUE(root->TaskFinshText);
  EXPECT_TRUE(root->BossDJS);
  EXPECT_TRUE(root->doDamageAni);
  EXPECT_TRUE(root->RescueNumGO);
  EXPECT_TRUE(root->flashlight);
  // Asserted, not merely expected, because the loop below calls Find through it.
  ASSERT_TRUE(root->netInfo);
  for (const char* card : {"P1Pos", "P2Pos", "P3Pos", "P4Pos"}) EXPECT_TRUE(root->netInfo->Find(card)) << card;
  EXPECT_TRUE(root->transform().Find("RoleTips"));
  EXPECT_TRUE(root->transform().Find("PauseButton"));
  EXPECT_EQ(root->Net_ShouldCloseObject_Sur.size(), 2u);
  // The mask starts down, so that a test scene (mode Wifi) plays at once.
  EXPECT_FALSE(MaskShown());
}

TEST_F(RootFlows, TheHealthBarShowsTheLowHealthWarningOncePerChange) {
  ASSERT_TRUE(root);
  struct Step {
    float fraction;
    bool red;
    float fill;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Bad input is part of the table: NaN and -2 must empty the bar, 7 must fill it to 1, and none
  // of them may show the warning.
  const Step steps[] = {{0.5f, false, 0.5f}, {0.29f, true, 0.29f}, {0.1f, true, 0.1f}, {0.3f, false, 0.3f},
                        {0.2f, true, 0.2f},  {0, false, 0},        {0.25f, true, 0.25f}, {nan, false, 0},
                        {7, false, 1},       {-2, false, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.fraction);
    KvEventCenter::Instance().SendEvent(ev::UpdateHp_0f, s.fraction);
    // The bar is read after a short run, since only its final value is being compared.
    RunSeconds(0.3f);
    EXPECT_EQ(root->damageRed->activeSelf(), s.red);
    EXPECT_FLOAT_EQ(root->HP->fillAmount, s.fill);
  }
  // Ten steps make six sounds, one per crossing: 0.29 opens, 0.1 adds nothing, 0.3 closes, 0.2
  // opens, 0 closes, 0.25 opens, NaN closes, and 7 and -2 are silent as the warning is already
  // off.
  EXPECT_EQ(sounds, (std::vector<std::string>{"open", "close", "open", "close", "open", "close"}));
}

TEST_F(RootFlows, StaminaHungerAndTheHungerWarning) {
  ASSERT_TRUE(root);
  KvEventCenter& hub = KvEventCenter::Instance();
  // Stamina is read only after some frames, hunger straight after its event; infinity must clamp
  // to a full bar.
  hub.SendEvent(ev::UpdateVit_0f, 0.4f);
  hub.SendEvent(ev::UpdateHunger_0f, std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(root->Hunger->fillAmount, 1);  // at once
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(root->Vit->fillAmount, 0.4f);
  hub.SendEvent(ev::UpdateHungerColor_0C, eng::Color{1, 0, 0, 1});
  EXPECT_FLOAT_EQ(root->Hunger->color.g, 0);
  // Sent twice, as is the close below, to show that a repeated event leaves the same state and
  // that one close undoes two opens.
  for (int i = 0; i < 2; ++i) hub.SendEvent(ev::OpenHungerWaring);
  EXPECT_TRUE(root->hungerWarring->activeSelf());
  for (int i = 0; i < 2; ++i) hub.SendEvent(ev::CloseHungerWaring);
  EXPECT_FALSE(root->hungerWarring->activeSelf());
  // A hit flashes the red picture, which fades out.
  hub.SendEvent(ev::ShowDodamageAni);
  eng::Image* flash = root->doDamageAni->object().GetComponent<eng::Image>();
  // Read before any frame runs, so the flash must start within the event itself; 0.4 s later its
  // alpha must be exactly 0.
  EXPECT_GT(flash->color.a, 0.5f);
  RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(flash->color.a, 0);
}

// Follows one death along its timeline. Slow motion, the mask and the stopped clock come with the
// event, the HUD is out by 2.1 real seconds, and the offer with time fully stopped is there by
// 3.1. The revive event then has to undo all of it.
TEST_F(RootFlows, ADeathSlowsTimeSlidesTheHudOutAndOffersTheReviveThreeSecondsLater) {
  ASSERT_TRUE(root);
  Enter(GameMode::Survival, "1001");
  eng::LogCapture log;
  KvEventCenter::Instance().SendEvent(ev::DeadIng_0i, 1);
  EXPECT_FLOAT_EQ(Scale(), 0.2f);
  EXPECT_TRUE(MaskShown());
  EXPECT_FALSE(root->movejoker->activeSelf());
  EXPECT_FALSE(root->timeSystemUI->isStart);
  // The HUD is still in right after the event: its slide out comes later than the slow motion.
  EXPECT_TRUE(root->menus().HudIn());
  RunSeconds(2.1f);  // 0.42 s of scaled time
  EXPECT_FALSE(root->menus().HudIn());
  EXPECT_FLOAT_EQ(Scale(), 0.2f);
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(Scale(), 0);
  EXPECT_TRUE(root->menus().IsOpen(MenuScreen::Revive));
  EXPECT_TRUE(log.Contains("UILevel: the revive offer opens"));

  KvEventCenter::Instance().SendEvent(ev::RevivePash_Blank);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(MaskShown());
  EXPECT_TRUE(root->menus().HudIn());
  EXPECT_TRUE(root->movejoker->activeSelf());
  // A revive with no death on is nothing.
  KvEventCenter::Instance().SendEvent(ev::RevivePash_Blank);
  EXPECT_FALSE(root->menus().AnyOpen());
}

TEST_F(RootFlows, ARevivePassesTheDeathsSlowMotionAndOfferWhenEverItBegins) {
  ASSERT_TRUE(root);
  // When the revive begins (the clock restarted): real seconds after the death.
  for (float at : {0.02f, 2.2f, 3.2f}) {
    SCOPED_TRACE(at);
    Enter(GameMode::Survival, "1001");
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.SendEvent(ev::DeadIng_0i, 0);
    RunSeconds(at);
    // Restarting the clock must bring the scale back to 1 at once and cancel or close the offer,
    // whichever stage the death has reached.
    hub.SendEvent(ev::TimeSystemUI_ResTime);
    EXPECT_FLOAT_EQ(Scale(), 1);
    RunSeconds(4);  // the offer never comes now
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(root->menus().IsOpen(MenuScreen::Revive));
    // The clock event alone does not end the death for the HUD: it stays out and the mask stays up
    // until RevivePash_Blank arrives. This holds even for the revive at 0.02 s.
    EXPECT_FALSE(root->menus().HudIn());
    EXPECT_TRUE(MaskShown());
    hub.SendEvent(ev::RevivePash_Blank);
    EXPECT_TRUE(root->menus().HudIn());
    EXPECT_FALSE(MaskShown());
    EXPECT_FALSE(root->menus().AnyOpen());
  }
}

TEST_F(RootFlows, PauseStopsTimeInSinglePlayOnlyAndIsRefusedAfterAStoryWin) {
  ASSERT_TRUE(root);
  Enter(GameMode::Survival, "1001");
  root->PashAndOptionOnClick();
  EXPECT_FLOAT_EQ(Scale(), 0);
  EXPECT_TRUE(MaskShown());
  EXPECT_TRUE(root->levelOptions->object().activeSelf());
  root->CloseOptions();
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_FALSE(MaskShown());
  // Time and the mask are released as soon as the close begins, but the panel's object stays
  // active while it goes away and is off 0.6 s later.
  EXPECT_TRUE(root->levelOptions->object().activeSelf());
  RunSeconds(0.6f);
  EXPECT_FALSE(root->levelOptions->object().activeSelf());
  root->CloseOptions();  // closed already: nothing
  EXPECT_FALSE(root->menus().AnyOpen());

  // The mode changes without a new InitLevel, so this also shows that pausing reads the mode at
  // the moment of the click. The mask still rises; only the time scale is left alone.
  DataCenter::Instance().m_GameArgs.Mode = GameMode::Wifi_Survival;
  root->PashAndOptionOnClick();
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_TRUE(MaskShown());
  root->CloseOptions();

  // The flag is enough to refuse the pause: the mode is still Wifi_Survival here, not Film.
  root->uiFilmType->isFinsh = true;
  root->PashAndOptionOnClick();
  EXPECT_FALSE(root->menus().IsOpen(MenuScreen::Pause));
}

// The desktop keys on the template: Esc presses the pause button, and in
// the panel its close button.
TEST_F(RootFlows, EscapePausesAndClosesThePausePanel) {
  ASSERT_TRUE(root);
  Enter(GameMode::Survival, "1001");
  root->CloseBigMask();
  eng::TestInputSource& input = engine.Module<eng::InputModule>().UseTestSource();
  // Both key events are queued before the next frame, as a quick tap; the frames after it give the
  // panel time to open or close.
  auto escape = [&] {
    input.KeyDown(eng::Key::Escape);
    input.KeyUp(eng::Key::Escape);
    RunSeconds(0.4f);
  };
  escape();
  ASSERT_TRUE(root->menus().IsOpen(MenuScreen::Pause));
  EXPECT_FLOAT_EQ(Scale(), 0);
  escape();
  EXPECT_FALSE(root->menus().IsOpen(MenuScreen::Pause));
  EXPECT_FLOAT_EQ(Scale(), 1);
  // Together with the 0.4 s inside escape this makes the 0.6 s after which a closed panel's object
  // is off.
  RunSeconds(0.2f);
  EXPECT_FALSE(root->levelOptions->object().activeSelf());
  escape();
  EXPECT_TRUE(root->menus().IsOpen(MenuScreen::Pause)) << "and pauses again";
}

// Two panels can hold time at once, and closing one must not free what the other still holds. The
// shop stops time in single play but not in network play; the level-up stops it in both. So the
// scale runs 0, 0, 0 in one case and 1, 0, 0 in the other, and returns to 1 when the level-up
// closes.
TEST_F(RootFlows, ClosingTheShopUnderTheLevelUpKeepsTimeStopped) {
  ASSERT_TRUE(root);
  struct Case {
    const char* what;
    GameMode mode;
    float shopScale, bothScale, afterShopScale;
  };
  const Case cases[] = {
      {"single play", GameMode::Survival, 0, 0, 0},
      {"network play", GameMode::Wifi_Survival, 1, 0, 0},
  };
  // A shop panel that stays open until it is closed.
  root->shop = &engine.CreateObject("Shop").AddComponent<ShopUI>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The match is made before Enter, so the level's set-up already runs with a host in place.
    if (c.mode == GameMode::Wifi_Survival) {
      // The host alone in its match, its intro skipped.
      root->isTest = true;
      LobbyManager::Instance().MakeOfflineMatch(&engine.CreateObject("LocalRole"), 0, true);
    }
    Enter(c.mode, "1001");
    // Set by hand so that the shop has a running clock to stop and to give back.
    root->timeSystemUI->isStart = true;
    root->OpenShop();
    EXPECT_FLOAT_EQ(Scale(), c.shopScale);
    EXPECT_FALSE(root->timeSystemUI->isStart);
    root->NetShowLevelUp();  // the host's offer replayed here
    EXPECT_FLOAT_EQ(Scale(), c.bothScale);
    root->CloseShop();
    EXPECT_FLOAT_EQ(Scale(), c.afterShopScale);
    // The level clock comes back with the shop's close although the level-up still holds the time
    // scale at 0; the two are kept separately.
    EXPECT_TRUE(root->timeSystemUI->isStart);  // it ran when the shop opened
    EXPECT_TRUE(MaskShown());
    root->CloseLevelUp();
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(root->menus().HudIn());
  }
}

// The counterpart of the clock check above: closing the shop restores the clock's earlier state
// and must not simply start it.
TEST_F(RootFlows, TheShopLeavesAStoppedClockStopped) {
  ASSERT_TRUE(root);
  root->shop = &engine.CreateObject("Shop").AddComponent<ShopUI>();
  Enter(GameMode::Film, "F10011");
  root->timeSystemUI->isStart = false;  // a story win stopped it
  root->OpenShop();
  root->CloseShop();
  EXPECT_FALSE(root->timeSystemUI->isStart);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

// The offer event opens the panel and is relayed once in single play and on the host. A client
// ignores it: no panel, no relay, and time keeps running.
TEST_F(RootFlows, OnlyTheHostOpensTheLevelUpOnItsOwnOffer) {
  ASSERT_TRUE(root);
  struct Case {
    const char* what;
    bool networked, host;
    bool opens;
    std::size_t relayed;
  };
  const Case cases[] = {
      {"single play", false, true, true, 1},
      {"host", true, true, true, 1},
      {"client", true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(c.networked ? GameMode::Wifi_Survival : GameMode::Survival, "1001");
    if (c.networked)
      LobbyManager::Instance().MakeOfflineMatch({}, 1, c.host);
    else
      LobbyManager::Instance().ClearMatch();
    // Cleared after the set-up and just before the event, so the count holds this row's relay
    // alone.
    NetEventRecorder::instance()->Clear();
    KvEventCenter::Instance().SendEvent(ev::ShowLevelup);
    EXPECT_EQ(root->menus().IsOpen(MenuScreen::LevelUp), c.opens);
    EXPECT_FLOAT_EQ(Scale(), c.opens ? 0 : 1);
    EXPECT_EQ(NetEventRecorder::instance()->Count("net_ShowLevelUp"), c.relayed);
    root->CloseLevelUp();
  }
}

TEST_F(RootFlows, TheBossCountdownShowsFiveToOneAndOpensTheResultsOnce) {
  ASSERT_TRUE(root);
  Enter(GameMode::BossChallenge, "B1");
  eng::LogCapture log;
  KvEventCenter::Instance().SendEvent(ev::OnBossLevelBossDead);
  std::vector<std::string> shown;
  // Nine seconds, one frame at a time, so that no number can pass unseen. A caption is stored only
  // when it differs from the last one, which turns some fifty equal frames into one entry.
  for (int i = 0; i < 9 * 50; ++i) {
    engine.RunFrames(1, 0.02f);
    const std::string now = root->BossDJS->object().activeSelf() ? root->BossDJS->text : "";
    if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
    // Frame 350 is about 7 s after the boss's death: the results must still be closed then, and
    // open before the loop ends at 9 s.
    if (i == 7 * 50) {
      EXPECT_FALSE(root->resultsOpened());
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Results in 5 s", "Results in 4 s", "Results in 3 s", "Results in 2 s",
                                             "Results in 1 s"}));
  EXPECT_TRUE(root->resultsOpened());
  EXPECT_FALSE(root->BossDJS->object().activeSelf());
  EXPECT_FLOAT_EQ(Scale(), 0);
  EXPECT_EQ(log.Count("Level over B1: "), 1u);
  // A pause-quit after it opens nothing more.
  root->GoAccounts();
  EXPECT_EQ(log.Count("Level over B1: "), 1u);
  EXPECT_TRUE(log.Contains("the results are already open", eng::LogLevel::Warning));
}

TEST_F(RootFlows, TheResultsOpenOncePerLevelWhicheverCallsFirst) {
  ASSERT_TRUE(root);
  struct Case {
    GameMode mode;
    const char* level;
    const char* line;
  };
  // Gives the story level its row; the 1005 case runs without one and must not log a missing
  // mission.
  DataCenter::Instance().FilmArgsDic["F10011"].Name = "F10011";
  const Case cases[] = {
      {GameMode::Survival, "1001", "UILevel: survival results"},
      {GameMode::Survival, "1005", "UILevel: survival results"},  // no film row
      {GameMode::Defense, "2001", "UILevel: defence results, waves 0, gold 0"},
      {GameMode::Film, "F10011", "UILevel: story results, not won"},
      {GameMode::BossChallenge, "B1", "UILevel: survival results"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    {
      eng::LogCapture quiet;
      auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
      // A new root for each row, because a root opens its results only once.
      root = eng::Instantiate(*tmpl).GetComponent<UILevel>();
    }
    Enter(c.mode, c.level);
    eng::LogCapture log;
    // Three calls through both entry points: the first opens the results, and each of the other
    // two must log that they are already open, hence the count of 2 below.
    root->GoAccounts();
    root->IntoGoAccounts();
    root->GoAccounts();
    EXPECT_EQ(log.Count("开始结算"), 1u);
    EXPECT_EQ(log.Count(c.line), 1u);
    EXPECT_EQ(log.Count("Level over " + std::string(c.level) + ": hours 0"), 1u);
    EXPECT_EQ(log.Count("the results are already open"), 2u);
    EXPECT_FALSE(log.Contains("No film mission")) << "a level with no film row is no missing row";
    EXPECT_FLOAT_EQ(Scale(), 0);
    EXPECT_TRUE(MaskShown());
    eng::Destroy(root->object());
  }
}

// Both ways out must load stage 3 exactly once, with no results, no revive offer and no change in
// gold.
TEST_F(RootFlows, TheTutorialLeavesForTheMainCityOnAQuitOrADeath) {
  ASSERT_TRUE(root);
  for (bool death : {false, true}) {
    SCOPED_TRACE(death ? "death" : "quit");
    {
      eng::LogCapture quiet;
      auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
      root = eng::Instantiate(*tmpl).GetComponent<UILevel>();
      RecorderCenter::Instance().SetInt(Consts::S_IsFristGame, 0);
      DataCenter::Instance().m_UserArgs.levelXmlName = "1000";
      root->InitLevel("1000");  // the tutorial, whatever the mode
    }
    // Shared by both passes, so the quit's stage must not be counted again for the death.
    stages.clear();
    const int gold = RecorderCenter::Instance().GetGold();
    eng::LogCapture log;
    if (death) {
      KvEventCenter::Instance().SendEvent(ev::DeadIng_0i, 0);
    } else {
      root->PashAndOptionOnClick();  // the quit button is in the pause menu
      // Makes sure the quit really starts from stopped time; otherwise the later check for a scale
      // of 1 would prove nothing.
      ASSERT_FLOAT_EQ(Scale(), 0);
      root->GoAccounts();
    }
    // A second request to leave, after the quit or the death, must not send another scene change.
    root->GoAccounts();
    EXPECT_EQ(stages, std::vector<int>{3});
    EXPECT_FLOAT_EQ(Scale(), 1);  // the loading screen runs on scaled time
    EXPECT_FALSE(log.Contains("开始结算"));
    EXPECT_FALSE(root->menus().IsOpen(MenuScreen::Revive));
    EXPECT_EQ(RecorderCenter::Instance().GetGold(), gold);
    eng::Destroy(root->object());
  }
}

TEST_F(RootFlows, AStoryWinSlowsTimeForOneScaledSecondThenShowsTheBanner) {
  ASSERT_TRUE(root);
  Enter(GameMode::Film, "F10011");
  root->VictoryFilm();
  EXPECT_FLOAT_EQ(Scale(), 0.2f);
  EXPECT_FALSE(root->TaskFinshText->object().activeSelf());
  // At a scale of 0.2, 5.1 real seconds are 1.02 scaled ones, just past the one second the slow
  // motion lasts.
  RunSeconds(5.1f);
  EXPECT_FLOAT_EQ(Scale(), 1);
  EXPECT_TRUE(root->TaskFinshText->object().activeSelf());
  // With the banner up, the results still open: time stops and the movement control is hidden.
  root->IntoGoAccounts();
  EXPECT_FLOAT_EQ(Scale(), 0);
  EXPECT_FALSE(root->movejoker->activeSelf());
}

}  // namespace
