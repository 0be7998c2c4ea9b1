// The results panel's defence variant, its once-per-level rule, the
// double-reward video, its analytics reports and the way out of the level,
// on the built panel.
#include <filesystem>
#include <fstream>

#include "app/data/app_logger_agent.h"
#include "engine/core/analytics.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/lobby_manager.h"
#include "tests/hud/results_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::RewardedVideoOutcome;
using resultstest::ResultsScene;

// A record needs a wave strictly above the stored one: 7 beats 5, but 7 against 7 changes nothing.
// The gold is already in the store when ShowDefType returns, before a frame has run.
TEST(ResultsDefence, WavesSetTheSharedRecordAndGoldPaysOnce) {
  struct Case {
    const char* level;
    int storedBest;
    int wave;
    int gold;
    bool newRecord;
  };
  const Case cases[] = {
      {"2001", 5, 7, 300, true},
      {"Net2004", 5, 7, 300, true},  // one record for every defence level
      {"2001", 7, 7, 0, false},      // no gold: no reward block
      {"2001", 9, 3, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " wave " + std::to_string(c.wave));
    ResultsScene scene(c.level);
    scene.records().SetInt("WaveNuber", c.storedBest);
    const int goldBefore = scene.records().GetGold();
    scene.Ready().ShowDefType(c.wave, c.gold);
    EXPECT_TRUE(scene.ShownAt("Frame/defModel"));
    EXPECT_FALSE(scene.ShownAt("Frame/levelModel"));
    EXPECT_FALSE(scene.ShownAt("Frame/filmMode"));
    EXPECT_EQ(scene.TextAt("Frame/defModel/DefWaveText"), "Held to wave " + std::to_string(c.wave));
    // The line keeps the best from before this run even when it has just been beaten: the first
    // row shows 5 while the store already holds 7.
    EXPECT_EQ(scene.TextAt("Frame/HightScore"), "Best:" + std::to_string(c.storedBest));
    EXPECT_EQ(scene.records().GetInt("WaveNuber", 0), c.newRecord ? c.wave : c.storedBest);
    EXPECT_EQ(scene.ShownAt("Frame/NewRecord"), c.newRecord);
    EXPECT_EQ(scene.records().GetGold() - goldBefore, c.gold);
    EXPECT_EQ(scene.ShownAt("Frame/LevelReward"), c.gold > 0);
    EXPECT_EQ(scene.ShownAt("Frame/Buttons/DoubleReward"), c.gold > 0);
    scene.RunRealSeconds(3);
    // Checked again after three seconds to catch a delayed or per-frame payment of the same gold.
    EXPECT_EQ(scene.records().GetGold() - goldBefore, c.gold);
    EXPECT_TRUE(scene.LeaveInteractable());
  }
}

TEST(ResultsOnce, TheFirstVariantHoldsAndLaterCallsPayNothing) {
  ResultsScene scene("1001");
  Accounts& panel = scene.Ready();
  panel.ShowLevel(6000, 1, 0);
  // The first variant gets time to finish paying, so a change in gold after this could come only
  // from the later calls.
  scene.RunRealSeconds(3);
  const int gold = scene.records().GetGold();
  panel.ShowDefType(12, 900);
  panel.ShowLevel(99999, 50, 0);
  panel.ShowFilm(true, false, false, 1, 1, 10);
  panel.Init(nullptr);
  scene.RunRealSeconds(3);
  EXPECT_EQ(scene.records().GetGold(), gold);
  EXPECT_EQ(scene.records().GetInt("WaveNuber", 0), 0);
  // This is 6000 plus 100 for the second argument of 1. The refused call's 99999 would have been a
  // better score, so finding 6100 shows that it stored nothing.
  EXPECT_EQ(scene.records().GetInt("1001Score", 0), 6100);
  EXPECT_EQ(scene.TextAt("Frame/levelModel/Score"), "6100");
  EXPECT_TRUE(scene.ShownAt("Frame/levelModel"));
  EXPECT_FALSE(scene.ShownAt("Frame/defModel"));
  EXPECT_TRUE(scene.ShownAt("Frame/LevelReward"));
  EXPECT_EQ(scene.TextAt("Frame/LevelReward/RewardMoneyText"), "x508");
  // One line for each refused call, the three variants and Init. Init is refused too, so it cannot
  // be used to reset a panel that has been shown.
  EXPECT_EQ(scene.log.Count("Results already shown"), 4u);
  EXPECT_TRUE(panel.shown());
}

// A 1003 run of score 5000 pays 625 gold.
struct ResultsDoubleReward : ::testing::Test {
  // The scene is a member with its own initializer, so it stands before this body runs. The whole
  // balance is taken as the payment, which holds only while a fresh store starts without gold; the
  // first test checks it against 625.
  ResultsDoubleReward() {
    scene.Ready().ShowLevel(5000, 0, 0);
    scene.RunRealSeconds(3);
    paid = scene.records().GetGold();
  }
  bool DoubleShown() const { return scene.ShownAt("Frame/Buttons/DoubleReward"); }
  ResultsScene scene{"1003"};
  int paid = 0;
};

TEST_F(ResultsDoubleReward, AWatchedVideoPaysTheRewardOnceMore) {
  ASSERT_EQ(paid, 625);
  // Answers the load that the panel asked for when it opened. The outcome is scripted next, before
  // the tap, because the show needs both.
  ASSERT_TRUE(scene.ads->DeliverLoad());
  scene.ads->ScriptShow(RewardedVideoOutcome::Completed);
  scene.panel->GetDoubleRewardVido();
  scene.RunRealSeconds(0.2f);
  EXPECT_EQ(scene.records().GetGold(), 1250);
  // The text changes to the total, 625 + 625, not to the second payment.
  EXPECT_EQ(scene.TextAt("Frame/LevelReward/RewardMoneyText"), "x1250");
  EXPECT_EQ(scene.records().GetInt("S_DoubleReward", 0), 1);
  EXPECT_FALSE(DoubleShown());
  EXPECT_FALSE(scene.ShownAt("Loading"));
  // A second reward (a late callback, a second tap) pays nothing more.
  scene.panel->GetDoubleSuccess();
  scene.panel->GetDoubleRewardVido();
  EXPECT_EQ(scene.records().GetGold(), 1250);
  EXPECT_EQ(scene.records().GetInt("S_DoubleReward", 0), 1);
}

TEST_F(ResultsDoubleReward, NoVideoReadyAsksForOneAndHidesTheWaitAtOnce) {
  const std::size_t requests = scene.ads->requests().size();
  // No frame runs before the checks, so the wait cover has to be down again by the time the call
  // returns.
  scene.panel->GetDoubleRewardVido();  // the load asked for at opening is still out
  EXPECT_FALSE(scene.ShownAt("Loading"));
  EXPECT_EQ(scene.ads->showCount(), 0);
  // At least as many, not more: with a load already out, the panel is free to keep waiting for it.
  EXPECT_GE(scene.ads->requests().size(), requests);
  EXPECT_EQ(scene.records().GetGold(), paid);
  EXPECT_TRUE(DoubleShown());
}

TEST_F(ResultsDoubleReward, AVideoClosedEarlyPaysNothingAndKeepsTheButton) {
  ASSERT_TRUE(scene.ads->DeliverLoad());
  scene.ads->ScriptShow(RewardedVideoOutcome::ClosedEarly);
  scene.panel->GetDoubleRewardVido();
  scene.RunRealSeconds(0.2f);
  EXPECT_EQ(scene.records().GetGold(), paid);
  // A completed video uses up the offer; one closed early does not, so the player can try again.
  EXPECT_TRUE(DoubleShown());
  EXPECT_FALSE(scene.ShownAt("Loading"));
}

TEST_F(ResultsDoubleReward, TheFailureNoticeOpensAndCloses) {
  scene.panel->AdFail1();
  EXPECT_TRUE(scene.ShownAt("AdFail"));
  scene.At("AdFail/AdFailFrame/SureButton").GetComponent<eng::Button>()->Press();
  EXPECT_FALSE(scene.ShownAt("AdFail"));
}

TEST(ResultsNoReward, APanelThatPaidNothingOffersNoVideo) {
  ResultsScene scene("B1");
  scene.Ready().ShowLevel(6000, 0, 0);
  scene.RunRealSeconds(3);
  ASSERT_TRUE(scene.ads->DeliverLoad());
  // The video is loaded and would complete, so the only thing left that can stop the show is the
  // missing reward.
  scene.ads->ScriptShow(RewardedVideoOutcome::Completed);
  const int gold = scene.records().GetGold();
  scene.panel->GetDoubleRewardVido();
  scene.RunRealSeconds(0.2f);
  EXPECT_EQ(scene.ads->showCount(), 0);
  EXPECT_EQ(scene.records().GetGold(), gold);
  EXPECT_EQ(scene.TextAt("Frame/LevelReward/RewardMoneyText"), "x0");
}

// A client closes the net, stops the host side and changes scene by itself. A host only calls the
// return to the lobby and sends no scene change. A single player just changes scene.
TEST(ResultsLeave, TheLeaveButtonFollowsTheNetworkRole) {
  struct Case {
    const char* name;
    bool net;
    bool host;
    bool sceneChange;
    int closeNet;
    int stopHost;
    int toLobby;
    bool buttonShown;
  };
  const Case cases[] = {
      {"single", false, false, true, 0, 0, 0, true},
      {"client", true, false, false, 1, 1, 0, true},
      {"host", true, true, false, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultsScene scene("Net1004");
    if (c.net) LobbyManager::Instance().MakeOfflineMatch({}, 1, c.host);
    std::vector<int> scenes;
    KvEventCenter::Instance().AddListener(ev::ChangeScene_0i, [&scenes](int stage) { scenes.push_back(stage); });
    scene.Ready().ShowLevel(100, 1, 0);
    // The leave button becomes usable within these seconds; a press before that could go unheard.
    scene.RunRealSeconds(3);
    scene.At("Frame/Buttons/GoManCityBtn").GetComponent<eng::Button>()->Press();
    // Ready set the scale to 0. It is global, so leaving without restoring it would freeze the
    // next scene.
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_EQ(scenes, c.sceneChange ? std::vector<int>{3} : std::vector<int>{});
    const LobbyManager& lobby = LobbyManager::Instance();
    EXPECT_EQ(lobby.closeNetCalls, c.closeNet);
    EXPECT_EQ(lobby.stopHostCalls, c.stopHost);
    EXPECT_EQ(lobby.returnToLobbyCalls, c.toLobby);
    EXPECT_EQ(scene.ShownAt("Frame/Buttons/GoManCityBtn"), c.buttonShown);
    // In a network match the button is locked after the press, so a second press cannot repeat the
    // network calls.
    EXPECT_EQ(scene.LeaveInteractable(), !c.net);
  }
}

}  // namespace

namespace {

// The analytics lines of a run, each cut down to "event name item count".
std::vector<std::string> PaymentReports(const std::filesystem::path& file) {
  std::vector<std::string> reports;
  std::ifstream in(file);
  std::string line;
  // Finds the quoted key with its colon and takes the value after it: for count that is 5 + 3
  // characters. A quoted value ends at the next quote, a bare one at a comma or brace, so 625
  // followed by a brace gives 625. It expects no space after the colon and no escaped quotes. A
  // missing key gives an empty string.
  auto field = [](const std::string& json, const std::string& key) {
    const std::size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos) return std::string();
    std::size_t begin = at + key.size() + 3;
    const bool quoted = json[begin] == '"';
    if (quoted) ++begin;
    const std::size_t end = json.find_first_of(quoted ? "\"" : ",}", begin);
    return json.substr(begin, end - begin);
  };
  while (std::getline(in, line)) {
    const std::string event = field(line, "event");
    // Other events share the file, so they are dropped here and the expected lists hold payments
    // alone.
    if (event != "balance" && event != "reward") continue;
    std::string report = event + " ";
    if (event == "balance") report += field(line, "name") + " ";
    reports.push_back(report + field(line, "item") + " " + field(line, "count"));
  }
  return reports;
}

// Each row is paid twice, by the panel and by the video, and each payment writes a balance line
// and then a reward line, hence four reports. The source changes to DoubleReward with the level's
// name, while currency and amount stay the same.
TEST(ResultsAnalytics, EveryPaymentReportsItsBalanceAndReward) {
  struct Case {
    const char* level;
    void (*show)(ResultsScene&);
    std::vector<std::string> reports;
  };
  const Case cases[] = {
      {"1003", [](ResultsScene& s) { s.panel->ShowLevel(5000, 0, 0); },
       {"balance +Gold LevelMap_1003 625", "reward Reward_Gold_LevelMap_1003 625", "balance +Gold DoubleReward_1003 625",
        "reward Reward_Gold_DoubleReward_1003 625"}},
      {"2001", [](ResultsScene& s) { s.panel->ShowDefType(3, 90); },
       {"balance +Gold DefMap_2001 90", "reward Reward_Gold_DefMap_2001 90", "balance +Gold DoubleReward_2001 90",
        "reward Reward_Gold_DoubleReward_2001 90"}},
      {"F10011", [](ResultsScene& s) {
         // Runs after Ready and still counts, because the panel reads the progress when the
         // results are shown. The value 1 makes this a first clear.
         s.records().SetInt("F10011", 1);
         s.panel->ShowFilm(true, true, false, 1, 1, 0);
       },
       {"balance +Gem Film_F10011 30", "reward Reward_Gem_Film_F10011 30", "balance +Gem DoubleReward_F10011 30",
        "reward Reward_Gem_DoubleReward_F10011 30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Declared before the scene and so destroyed after it: the folder outlives the engine that
    // writes into it.
    testsupport::TempFolder folder;
    ResultsScene scene(c.level);
    // The file and the agent flag are set before the results open, because the first two reports
    // are written by the opening payment.
    scene.engine.Module<eng::AnalyticsSink>().SetFile(folder.path() / "analytics.jsonl");
    AppLoggerAgent::Instance().isAgentActive = true;
    scene.Ready();
    c.show(scene);
    scene.RunRealSeconds(3);
    ASSERT_TRUE(scene.ads->DeliverLoad());
    scene.ads->ScriptShow(RewardedVideoOutcome::Completed);
    scene.panel->GetDoubleRewardVido();
    scene.RunRealSeconds(0.2f);
    // Read while the scene is still alive, so this also needs the sink to have written its lines
    // out by now.
    EXPECT_EQ(PaymentReports(folder.path() / "analytics.jsonl"), c.reports);
  }
}

}  // namespace
