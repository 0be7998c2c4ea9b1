// The network set-up in two halves on the real level root: the first half
// runs a frame after entry and asks for the local role; the network fight
// manager starts the second half once, when every room player has its role
// and its "first half done" flag; the debug flag leaves the clock unwired.
#include <gtest/gtest.h>

#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "hud/ui_level.h"
#include "level/time_system_ui.h"
#include "net/lobby_manager.h"
#include "net/net_event_recorder.h"
#include "net/net_state.h"
#include "tests/support/fresh_singletons.h"

namespace {

// Network runs share the counters of the single modes: defence has its own key, other modes read
// the survival one. A key not yet written reads as 0.
int PlayerGameTimes(GameMode mode) {
  return RecorderCenter::Instance().GetInt(
      mode == GameMode::Wifi_Defense ? Consts::S_PlayDefGameTimes : Consts::S_PlayLeftGameTimes, 0);
}

// Uses the real HUD template from the test assets, with a NetState in the scene. Each Enter makes
// a new match and a new root, so tests that loop over cases destroy the old root at the end of
// each pass.
class RootNetHalves : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RootNetHalves() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    // Keeps the tutorial from replacing the network set-up.
    RecorderCenter::Instance().SetInt(Consts::S_IsFristGame, 1);
    state = &engine.CreateObject("NetState").AddComponent<NetState>();
  }

  // Enters `level` in `mode` as the host of a match with one fake peer.
  void Enter(GameMode mode, const std::string& level) {
    DataCenter& data = DataCenter::Instance();
    data.m_UserArgs.levelXmlName = level;
    data.m_GameArgs.Mode = mode;
    // The match comes before the root, so the lobby already holds both players when InitLevel
    // runs.
    LobbyManager::Instance().MakeOfflineMatch(&engine.CreateObject("LocalRole"), 1, true);
    eng::LogCapture quiet;
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
    ASSERT_TRUE(tmpl);
    root = eng::Instantiate(*tmpl).GetComponent<UILevel>();
    root->InitLevel(level);
  }

  // The host has network id 1 and the single fake peer id 2. It is looked up at each use because
  // every Enter makes the match anew.
  NetGamePlayer& Peer() { return *LobbyManager::Instance().netGamePlayerDic.at(eng::NetworkInstanceId{2}); }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
  NetState* state = nullptr;
  UILevel* root = nullptr;
};

TEST_F(RootNetHalves, TheSecondHalfWaitsForEveryPlayerAndStartsOnce) {
  struct Case {
    GameMode mode;
    const char* level;
    const char* firstHalf;
    const char* flagEvent;
    // A pointer to member lets one test body read and set the flag that belongs to the case's
    // mode.
    bool NetGamePlayer::*flag;
  };
  const Case cases[] = {
      {GameMode::Wifi_Survival, "1001", "network survival set-up of 1001, first half", "Net_InitSurModel02",
       &NetGamePlayer::okInitSurModel02},
      {GameMode::Wifi_Defense, "Net2004", "network defence set-up of Net2004, first half", "Net_InitDefModel02",
       &NetGamePlayer::okInitDefModel02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    eng::LogCapture log;
    Enter(c.mode, c.level);
    EXPECT_FALSE(log.Contains(c.firstHalf));  // a frame after entry
    engine.RunFrames(3, 0.02f);
    EXPECT_EQ(log.Count(c.firstHalf), 1u);
    const NetGamePlayer& local = *LobbyManager::Instance().mainGamePlayer;
    // The local player's flag is set by the first half itself; the peer's has to be set by hand,
    // as no remote machine reports here.
    EXPECT_TRUE(local.*c.flag);
    EXPECT_TRUE(root->menus().IsOpen(MenuScreen::Intro));
    // The peer has spawned but not reported; then it reports.
    Peer().go = &engine.CreateObject("PeerRole");
    // The peer now has its role but not its flag, so the second half must still hold back. The log
    // line counted below marks its start.
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(log.Count("第二段线程开启"), 0u);
    Peer().*c.flag = true;
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(log.Count("第二段线程开启"), 1u);
    // The conditions stay true on later frames, and the count must not rise again.
    engine.RunFrames(5, 0.02f);
    EXPECT_EQ(log.Count("第二段线程开启"), 1u);
    EXPECT_TRUE(root->netInfo->object().activeSelf());
    EXPECT_EQ(PlayerGameTimes(c.mode), 1);
    // The frame after Destroy lets the old root go before the next case, and both counters return
    // to 0 so that each case can expect exactly 1.
    eng::Destroy(root->object());
    engine.RunFrames(1, 0.02f);
    RecorderCenter::Instance().SetInt(Consts::S_PlayLeftGameTimes, 0);
    RecorderCenter::Instance().SetInt(Consts::S_PlayDefGameTimes, 0);
  }
}

TEST_F(RootNetHalves, TheNetworkIntrosHandOverAfterSevenSecondsOrAtOnceUnderTest) {
  struct Case {
    GameMode mode;
    const char* level;
    bool isTest;
    float playsAfter;  // seconds from the second half to play
  };
  const Case cases[] = {
      {GameMode::Wifi_Survival, "1001", false, 7},
      {GameMode::Wifi_Survival, "1001", true, 0},
      {GameMode::Wifi_Defense, "Net2004", false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + (c.isTest ? " under test" : ""));
    Enter(c.mode, c.level);
    // Still in time after InitLevel, because the set-up begins on a later frame. The peer is made
    // ready before any frame runs too, so the two halves follow each other without a wait.
    root->isTest = c.isTest;
    Peer().go = &engine.CreateObject("PeerRole");
    Peer().*(c.mode == GameMode::Wifi_Defense ? &NetGamePlayer::okInitDefModel02 : &NetGamePlayer::okInitSurModel02) =
        true;
    eng::LogCapture quiet;
    engine.RunFrames(5, 0.02f);  // the first half, then the second
    if (c.playsAfter > 0) {
      // For 7 s this runs about 6.8 s on top of the five frames above, and the intro must still be
      // open. Twenty more frames add 0.4 s and pass the seven seconds.
      engine.RunFrames(static_cast<int>((c.playsAfter - 0.2f) / 0.02f), 0.02f);
      EXPECT_TRUE(root->menus().IsOpen(MenuScreen::Intro));
      engine.RunFrames(20, 0.02f);
    }
    EXPECT_FALSE(root->menus().IsOpen(MenuScreen::Intro));
    EXPECT_TRUE(root->timeSystemUI->isStart);
    eng::Destroy(root->object());
    engine.RunFrames(1, 0.02f);
  }
}

// The pass with the flag off is the control: the same steps then wire both spawners, so the empty
// references in the other pass come from the flag and not from a set-up that did not finish.
TEST_F(RootNetHalves, TheDebugFlagRunsTheSurvivalClockWithNoSpawnerWired) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    state->openDebug = debug;
    Enter(GameMode::Wifi_Survival, "1001");
    Peer().go = &engine.CreateObject("PeerRole");
    Peer().okInitSurModel02 = true;
    {
      eng::LogCapture quiet;
      engine.RunFrames(5, 0.02f);
    }
    TimeSystemUI& clock = *root->timeSystemUI;
    EXPECT_EQ(static_cast<bool>(clock.enemyFactoryMgr), !debug);
    EXPECT_EQ(static_cast<bool>(clock.oilFactoryMgr), !debug);
    eng::Destroy(root->object());
    engine.RunFrames(1, 0.02f);
  }
}

}  // namespace
