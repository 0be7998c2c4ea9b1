// The analytics facade and its keys: reports reach the sink only while the
// facade is switched on, with the player's progress key read at each report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/data/app_logger_agent.h"
#include "app/data/app_logger_key.h"
#include "engine/core/analytics.h"
#include "engine/core/engine.h"
#include "tests/support/temp_folder.h"

namespace {

// Checks the reporting path in three stages: key builders that only join text, an inactive facade
// with no engine behind it, and a facade whose reports end as JSON lines in a temporary folder.
// The facade is one shared object whose isAgentActive flag decides whether a report goes any
// further. The tests set that flag directly, and the fixture clears it again at the end, because
// the inactive tests require it to be off.
TEST(AppLoggerKey, BuildersPutTheirArgumentIntoThePattern) {
  EXPECT_EQ(AppLoggerKey::GetUseSceneKey("1001"), "EnterMap_1001");
  EXPECT_EQ(AppLoggerKey::GetRewardGemKey("Supply"), "Reward_Gem_Supply");
  EXPECT_EQ(AppLoggerKey::GetRewardGoldKey("NoviceReward"), "Reward_Gold_NoviceReward");
  EXPECT_EQ(AppLoggerKey::GetExchUnlockWeaponByGem("AK47"), "Exch_UnlockWeapon_Gem_AK47");
  EXPECT_EQ(AppLoggerKey::GetUseRoleKey("C10001"), "UseRole_C10001");
  EXPECT_EQ(AppLoggerKey::UI_Shop, "UI_Shop");
  EXPECT_EQ(AppLoggerKey::UI_Role, "UI_RoleList");
}

// With no engine there is no store to read the progress key from and no
// sink: an inactive facade must reach neither, so no report may throw here.
TEST(AppLoggerAgent, AnInactiveFacadeReadsNoProgressKeyForItsReports) {
  // Guards the meaning of the test: with an engine left alive, a read of the progress key would
  // succeed unnoticed.
  ASSERT_FALSE(eng::Engine::HasCurrent());
  AppLoggerAgent& agent = AppLoggerAgent::Instance();
  ASSERT_FALSE(agent.isAgentActive);
  EXPECT_NO_THROW({
    agent.OnUse("UseWeapon_AK47", 1);
    agent.OnReward("Reward_Gold_NoviceReward", 1000);
    agent.OnBalance("+Gold", "NoviceReward", 1000);
    agent.OnExchange("Exch_BuyProp_food", 1);
    agent.OnLevelUp("AK47", "1", "2");
    agent.OnCashBuy("store", "gems", 1, 0.99f);
    agent.eh_OnGoldIsStealByMonster(50);
  });
}

class AnalyticsFacade : public ::testing::Test {
 protected:
  // Set before any report is made, so that analytics.jsonl is written to the test's own folder.
  AnalyticsFacade() { engine.device().SetPersistentDataFolder(data.path()); }
  ~AnalyticsFacade() override { AppLoggerAgent::Instance().isAgentActive = false; }
  std::string Written() const { return testsupport::ReadBytes(data / "analytics.jsonl"); }

  // Declared before the engine and so destroyed after it: the folder is still there while the
  // engine shuts down.
  testsupport::TempFolder data;
  eng::Engine engine;
  AppLoggerAgent& agent = AppLoggerAgent::Instance();
};

TEST_F(AnalyticsFacade, TheProgressKeyIsTheStoredFurthestFilmOrZero) {
  EXPECT_EQ(AppLoggerKey::GetFilmLevelKey(), "0");
  // The key was already built once above, so the second result also shows that the value is read
  // anew and not cached.
  engine.prefs().SetInt("S_MaxFilm", 7);
  EXPECT_EQ(AppLoggerKey::GetFilmLevelKey(), "7");
}

TEST_F(AnalyticsFacade, AnInactiveFacadeDropsEveryReport) {
  agent.InitAgent();
  ASSERT_FALSE(agent.isAgentActive) << "nothing switches it on";
  agent.OnUse("UseWeapon_AK47", 1);
  agent.OnBalance("+Gold", "NoviceReward", 1000);
  agent.OnPassFail(true);
  agent.eh_OnPickupGem(3);
  // Neither the sink's count nor the file may change: a dropped report does not even create an
  // empty file.
  EXPECT_EQ(engine.Module<eng::AnalyticsSink>().recordedCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists(data / "analytics.jsonl"));
}

TEST_F(AnalyticsFacade, AnActiveFacadeWritesEachReportWithItsFieldsAndTheProgressKey) {
  engine.prefs().SetInt("S_MaxFilm", 3);
  agent.isAgentActive = true;
  agent.OnUse("UseWeapon_AK47", 1);
  // One pickup makes two reports, a reward and a balance change, so five calls give six lines.
  agent.eh_OnPickupGem(5);
  agent.OnLevelUp("AK47", "1", "2");
  agent.OnSubStart(AppLoggerKey::UI_Shop);
  agent.OnPassFail(false);

  // The file is read while the engine still runs, so reports cannot wait for shutdown to be
  // written. The text is compared whole, which fixes the order of lines and fields; page_open and
  // pass_fail carry no progress level.
  EXPECT_EQ(Written(),
            "{\"event\":\"use\",\"item\":\"UseWeapon_AK47\",\"count\":1,\"level\":\"3\"}\n"
            "{\"event\":\"reward\",\"item\":\"Reward_Gem_Supply\",\"count\":5,\"level\":\"3\"}\n"
            "{\"event\":\"balance\",\"name\":\"+Gem\",\"item\":\"Supply\",\"count\":5,\"level\":\"3\"}\n"
            "{\"event\":\"level_up\",\"name\":\"AK47\",\"oldLevel\":\"1\",\"newLevel\":\"2\",\"level\":\"3\"}\n"
            "{\"event\":\"page_open\",\"name\":\"UI_Shop\"}\n"
            "{\"event\":\"pass_fail\",\"pass\":false}\n");
}

}  // namespace
