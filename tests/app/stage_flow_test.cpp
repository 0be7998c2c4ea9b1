// The stage manager: which ids switch stage, the fight stage's game-mode
// rule, entering and leaving a fight, and network play, where scene loads
// reach no stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/kv_fighting_stage.h"
#include "app/shell/kv_stage_mgr.h"
#include "foundation/event_catalogue.h"
#include "hud/ui_level.h"
#include "tests/app/shell_fixture.h"

namespace shelltest {
namespace {

// Follows stage changes from the hub request to the scene and the state it leaves behind. The
// first test checks the pure rule that turns a level name and the network flag into a game mode;
// the others walk the real start-up to the main city and then send ChangeScene_0i. A request makes
// the new stage current at once, but the old one is left only when its scene unloads, with a
// loading scene in between. Fights share the id 666, so the level itself travels in the user
// arguments. Network play cuts the stages off from load reports.
TEST(GameModeOfLevel, TheFirstMatchingRowOfTheTableSetsTheMode) {
  struct Case {
    const char* level;
    bool isUnet;
    GameMode mode;
  };
  // The network flag matters only for some names: 1001 changes from Survival to Wifi_Survival,
  // while 1003 stays Survival and 2001 stays Defense. "F" alone already counts as a story mission,
  // and a name that fits no row, even an empty one, gives Wifi.
  const Case cases[] = {
      {"2001", false, GameMode::Defense},
      {"2001", true, GameMode::Defense},
      {"Net2004", false, GameMode::Wifi_Defense},
      {"Net2004", true, GameMode::Wifi_Defense},
      {"1001", true, GameMode::Wifi_Survival},
      {"Net1004", true, GameMode::Wifi_Survival},
      {"1001", false, GameMode::Survival},
      {"1002", false, GameMode::Survival},
      {"1003", true, GameMode::Survival},
      {"1004", false, GameMode::Survival},
      {"1005", false, GameMode::Survival},
      {"F10011", false, GameMode::Film},
      {"F", true, GameMode::Film},
      {"B1", false, GameMode::BossChallenge},
      {"1000", false, GameMode::Wifi},  // the tutorial
      {"Net1004", false, GameMode::Wifi},
      {"1006", false, GameMode::Wifi},
      {"f10011", false, GameMode::Wifi},  // case-sensitive
      {"b1", false, GameMode::Wifi},
      {"", false, GameMode::Wifi},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameModeOfLevel(c.level, c.isUnet), c.mode) << '"' << c.level << "\" networked " << c.isUnet;
  }
}

class StageFlow : public ShellTest {
 protected:
  // Goes through the real start, logo and loading screen, so the stage manager holds the main-city
  // stage as it would in play.
  void WalkToMainCity() {
    StartGame();
    ASSERT_TRUE(RunUntilScene(3));
  }
  // The arguments must be filled in before the event, since 666 only says "a fight" and not which
  // one. It returns as soon as the scene is active; callers that wait for load reports run one
  // more frame.
  void EnterFight(int buildIndex, const char* level) {
    DataCenter::Instance().m_UserArgs.selcetLevelSceneID = buildIndex;
    DataCenter::Instance().m_UserArgs.levelXmlName = level;
    KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 666);
    ASSERT_TRUE(RunUntilScene(buildIndex));
  }
};

TEST_F(StageFlow, AnIdThatIsNoStageChangesNothingButTheExitScene) {
  WalkToMainCity();
  KvStageMgr& stages = KvStageMgr::Instance();
  KvBaseStage* current = stages.CurStage();
  // 0, 2 and 4 are scene build indices but not stage ids, and 667 lies right beside the fight's
  // id; a valid scene index must not be taken for a stage.
  for (int id : {2, 0, 4, 667, -1}) {
    // An impossible value is planted so that finding 3 afterwards proves this request wrote the
    // exit scene, not an earlier one.
    DataCenter::Instance().m_UserArgs.exitSceneID = -5;
    log.Clear();
    KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, id);
    engine.RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(DataCenter::Instance().m_UserArgs.exitSceneID, 3) << id;
    EXPECT_EQ(stages.CurStage(), current) << id;
    EXPECT_EQ(eng::Scenes().activeSceneIndex(), 3) << id;
    EXPECT_FALSE(log.Contains("Loaded scene")) << id;
  }
}

TEST_F(StageFlow, TheLevelViewIsBuiltAndInitialisedBeforeTheFightIsReportedLoaded) {
  WalkToMainCity();
  std::vector<std::string> seen;
  Listen(ev::OnSceneLoadOver_0i, [&](int id) {
    // The loading scene is reported through the same event with id 2, so other ids are passed
    // over.
    if (id != 666) return;
    eng::Ref<UILevel> view = UILevel::instance();
    seen.push_back(view && view->levelName() == "1001" ? "666 with the view set up" : "666 without the view");
  });
  Listen(ev::OnFightingSceneLoadOver, [&] {
    eng::Ref<UILevel> view = UILevel::instance();
    // The tag lookup must give the very object that instance() refers to, so a second level view
    // would be noticed.
    const bool ready = view && view->levelName() == "1001" && engine.FindWithTag("T_UILevel") == &view->object();
    seen.push_back(ready ? "fight with the view set up" : "fight without the view");
  });

  EnterFight(12, "1001");
  engine.RunFrame(1.0f / 60.0f);

  // Comparing the whole list checks the order and also that neither report came twice.
  EXPECT_EQ(seen, (std::vector<std::string>{"666 with the view set up", "fight with the view set up"}));
  EXPECT_EQ(DataCenter::Instance().m_GameArgs.Mode, GameMode::Survival);
  EXPECT_TRUE(log.Contains("Loaded scene 12 1001", eng::LogLevel::Info));
}

TEST_F(StageFlow, LeavingAFightRaisesTheLeaveEventOnceWhenItsSceneUnloadsAndEmptiesThePools) {
  // The template has to be in the content before RegisterNewPool names it further down.
  WriteContent("Effect/Coin.prefab", R"({"name": "Coin"})");
  WalkToMainCity();
  EnterFight(4, "2001");
  EXPECT_EQ(DataCenter::Instance().m_GameArgs.Mode, GameMode::Defense);
  // The defence set-up has registered its own pools.
  PoolBase::Instance().RegisterNewPool("Effect/Coin", 2);
  ASSERT_TRUE(PoolBase::Instance().m_Pools.contains("Coin"));
  // Set by hand so that the later check sees the flag being cleared, not one that was never set.
  DataCenter::Instance().m_GameArgs.isStart = true;

  int leaves = 0;
  // Starts at -2, which stands for "the event never came".
  int activeSceneAtLeave = -2;
  Listen(ev::OnLeaveFightingScene, [&] {
    ++leaves;
    activeSceneAtLeave = eng::Scenes().activeSceneIndex();
  });
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 3);
  EXPECT_EQ(leaves, 0) << "asking for the switch leaves nothing yet";
  // The fight stage has already become the previous one, but it waits there until its scene is
  // unloaded.
  EXPECT_EQ(KvStageMgr::Instance().PrevStage(), KvStageMgr::Instance().stageDic.at(666).get());

  engine.RunFrame(1.0f / 60.0f);  // the loading scene replaces the fight scene
  EXPECT_EQ(leaves, 1);
  EXPECT_NE(activeSceneAtLeave, 3);
  EXPECT_TRUE(PoolBase::Instance().m_Pools.empty());
  EXPECT_FALSE(DataCenter::Instance().m_GameArgs.isStart);
  // Leaving clears the previous stage, so the next unload, that of the loading scene, has nothing
  // left to exit.
  EXPECT_EQ(KvStageMgr::Instance().PrevStage(), nullptr);

  ASSERT_TRUE(RunUntilScene(3));
  engine.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(leaves, 1) << "the unload of the loading scene finds no stage to exit";
}

TEST_F(StageFlow, TheSameStageCanBeEnteredAgain) {
  WalkToMainCity();
  EnterFight(5, "1000");
  EXPECT_EQ(DataCenter::Instance().m_GameArgs.Mode, GameMode::Wifi);
  // Both fights use the stage id 666, so a request for the stage that is already current must
  // still be carried out, with the new level's arguments.
  EnterFight(6, "1002");
  EXPECT_EQ(DataCenter::Instance().m_GameArgs.Mode, GameMode::Survival);
  EXPECT_TRUE(log.Contains("Loaded scene 6 1002", eng::LogLevel::Info));
}

TEST_F(StageFlow, InANetworkGameSceneLoadsReachNoStage) {
  WalkToMainCity();
  std::vector<int> reported;
  Listen(ev::OnSceneLoadOver_0i, [&](int id) { reported.push_back(id); });
  int loadRequests = 0;
  Listen(ev::LoadSceneSync_0i, [&](int) { ++loadRequests; });

  // The flag must be set before the request, because it decides whether the stages hear of the
  // loads that follow.
  KvEventCenter::Instance().SendEvent(ev::Set_IsUnet, true);
  KvEventCenter::Instance().SendEvent(ev::ChangeScene_0i, 3);
  ASSERT_TRUE(RunUntilScene(2));
  // Half a second of frames gives a stray report or load request time to show up before the lists
  // are checked.
  engine.RunFrames(30, 1.0f / 60.0f);

  EXPECT_TRUE(reported.empty()) << "the lobby reports loads itself in network play";
  EXPECT_EQ(loadRequests, 0);
  EXPECT_TRUE(KvStageMgr::Instance().Args.IsAsynchronous) << "the flag stays set while the lobby drives";
  KvEventCenter::Instance().SendEvent(ev::Set_IsUnet, false);
}

// A room is hosted before the match makes the game networked: until then the
// stages must go on hearing their loads, or the host would be left on the
// loading screen.
TEST_F(StageFlow, HostingARoomAloneLeavesSceneLoadsToTheStages) {
  WalkToMainCity();
  std::vector<int> reported;
  Listen(ev::OnSceneLoadOver_0i, [&](int id) { reported.push_back(id); });

  KvEventCenter::Instance().SendEvent(ev::Set_IsServer, true);
  ASSERT_FALSE(FightingNetworking::Instance().isUnet);
  EnterFight(12, "1001");
  engine.RunFrame(1.0f / 60.0f);

  // The same two reports as in single play: the loading scene, then the fight.
  EXPECT_EQ(reported, (std::vector<int>{2, 666}));
  // With the network flag set, the same level 1001 would have given Wifi_Survival.
  EXPECT_EQ(DataCenter::Instance().m_GameArgs.Mode, GameMode::Survival) << "not the network survival mode";
  EXPECT_FALSE(KvStageMgr::Instance().Args.IsAsynchronous);
}

}  // namespace
}  // namespace shelltest
