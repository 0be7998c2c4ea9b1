// The views the application root builds when a stage reports its load, in
// single and network play, and what it does when a view's template, tag or
// component is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/shell/game_ruvo.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "hud/ui_level.h"
#include "maincity/ui_main_city.h"
#include "net/net_state.h"
#include "tests/app/shell_fixture.h"

namespace shelltest {
namespace {

// Sends load reports straight to the hub and counts the tagged views that the application root
// builds in answer. The root comes from the start scene's first frame, so no stage scene has to be
// loaded and the views can be checked right after SendEvent. Outside network play the ordinary
// report builds them; in network play only the lobby's Net_ report does. The last test breaks the
// template file on disk and expects an error in the log while the game carries on.
class StageViews : public ShellTest {
 protected:
  // Must come before any report is sent: until the root has started, nobody builds a view.
  StageViews() { StartGame(); }
  int CountTagged(const char* tag) const { return static_cast<int>(engine.FindObjectsWithTag(tag).size()); }
  // Bound while the fixture is built, after the base class has made the singletons afresh, so it
  // is this test's hub.
  KvEventCenter& hub = KvEventCenter::Instance();
};

TEST_F(StageViews, StageIdsBuildTheirViewsOnlyOutsideNetworkPlay) {
  hub.SendEvent(ev::OnSceneLoadOver_0i, 1);
  hub.SendEvent(ev::OnSceneLoadOver_0i, 2);
  hub.SendEvent(ev::OnSceneLoadOver_0i, 4);
  // Adding the two counts covers both views at once: ids 1, 2 and 4 may build neither.
  EXPECT_EQ(CountTagged("T_UIMainCity") + CountTagged("T_UILevel"), 0);

  hub.SendEvent(ev::OnSceneLoadOver_0i, 3);
  ASSERT_EQ(CountTagged("T_UIMainCity"), 1);
  EXPECT_EQ(engine.FindWithTag("T_UIMainCity")->GetComponent<UIMainCity>()->initCount(), 1);

  // The level view takes its name from the user arguments while it is built, so the name has to be
  // in place before the report.
  DataCenter::Instance().m_UserArgs.levelXmlName = "F10011";
  hub.SendEvent(ev::OnSceneLoadOver_0i, 666);
  ASSERT_TRUE(UILevel::instance());
  EXPECT_EQ(UILevel::instance()->levelName(), "F10011");
}

TEST_F(StageViews, DuringNetworkPlayOnlyTheLobbysReportBuildsAView) {
  ASSERT_TRUE(NetState::instan);
  // Network play shows in two flags, one for the time outside a match and one for the match
  // itself. Just one is set per pass, so either must be enough to silence the ordinary report.
  for (bool inMatch : {false, true}) {
    NetState::instan->isNet = !inMatch;
    NetState::instan->alreadyNetFighting = inMatch;
    hub.SendEvent(ev::OnSceneLoadOver_0i, 3);
    hub.SendEvent(ev::OnSceneLoadOver_0i, 666);
    EXPECT_EQ(CountTagged("T_UIMainCity") + CountTagged("T_UILevel"), 0) << "in a match: " << inMatch;
  }
  // The flags of the last pass, in a match, are still set, so the lobby's report has to work
  // despite them.
  hub.SendEvent(ev::Net_OnSceneLoadOver_0i, 3);
  EXPECT_EQ(CountTagged("T_UIMainCity"), 1);
  hub.SendEvent(ev::Net_OnSceneLoadOver_0i, 666);
  EXPECT_EQ(CountTagged("T_UILevel"), 1);
  hub.SendEvent(ev::Net_OnSceneLoadOver_0i, 2);
  // Still two: the report of the loading scene adds no view and removes none.
  EXPECT_EQ(CountTagged("T_UIMainCity") + CountTagged("T_UILevel"), 2);
}

// Checks both starting values, as a fight may be left before the flag was ever set.
TEST_F(StageViews, LeavingAFightClearsTheStartFlagEvenWhenNoLevelSetIt) {
  DataCenter::Instance().m_GameArgs.isStart = false;
  hub.SendEvent(ev::OnLeaveFightingScene);
  EXPECT_FALSE(DataCenter::Instance().m_GameArgs.isStart);
  DataCenter::Instance().m_GameArgs.isStart = true;
  hub.SendEvent(ev::OnLeaveFightingScene);
  EXPECT_FALSE(DataCenter::Instance().m_GameArgs.isStart);
}

// Each case breaks the main-city view's template in one way.
TEST_F(StageViews, AMissingTemplateTagOrComponentIsLoggedAndTheStageGoesOn) {
  struct Case {
    const char* name;
    const char* prefab;  // nullptr: no template at all
    const char* error;
  };
  const Case cases[] = {
      {"no template", nullptr, "the main-city view template \"Textures\\UI\\Prefabs\\UIMainCityX\" cannot be loaded"},
      {"unknown tag", R"({"tag": "T_NoSuchTag", "components": [{"type": "UIMainCity"}]})",
       "no object tagged \"T_UIMainCity\""},
      {"untagged", R"({"components": [{"type": "UIMainCity"}]})", "no object tagged \"T_UIMainCity\""},
      {"no component", R"({"tag": "T_UIMainCity"})", "has no UIMainCity"},
  };
  // The same path as in the expected message, where the game's template name is written with
  // backslashes.
  const auto prefab = assets.path() / "Textures" / "UI" / "Prefabs" / "UIMainCityX.prefab";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.prefab) {
      testsupport::WriteBytes(prefab, c.prefab);
    } else {
      std::filesystem::remove(prefab);
    }
    // Without this the template cached in the previous pass would be used again and the changed
    // file never read.
    engine.Module<eng::Resources>().ClearCache();
    // Two cases expect the same message, so a line left over from the earlier one would let the
    // later pass wrongly.
    log.Clear();
    hub.SendEvent(ev::OnSceneLoadOver_0i, 3);
    EXPECT_TRUE(log.Contains(c.error, eng::LogLevel::Error));
    engine.RunFrame(1.0f / 60.0f);  // and the game goes on
  }
}

}  // namespace
}  // namespace shelltest
