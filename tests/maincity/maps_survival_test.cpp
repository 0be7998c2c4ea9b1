// The survival map picker on its real block and the level table: lock
// states, best hours and score, target times and their gems, browsing and
// the starts.
#include <gtest/gtest.h>

#include "engine/animation/tween_animation.h"
#include "engine/ui/dropdown.h"
#include "maincity/select_map_ui.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"
#include "tests/maincity/maps_fixture.h"

namespace {

using mapstest::HubCanvas;

// Drives the survival picker on its real block, through its methods, its drop-down and the keys,
// and reads the outcome from the widgets, the stored user arguments and the log. The constructor
// opens maps 1001 to 1004 in the records and initialises the picker without a hub view. ShowMap
// then selects a map and opens the panel, which redraws from the records, so a test changes
// records before calling it. IndexOf turns a level name into the index that the picker's lists
// share.
class MapsSurvival : public HubCanvas {
 protected:
  // `block` is taken from `picker`, so `picker` has to be initialised first; the order of the two
  // member declarations below guarantees that.
  MapsSurvival() : picker(Panel<SelectMapUI>("SelectMap")), block(picker.object()) {
    // As a start of the program does.
    for (const char* open : {"1001", "1002", "1003", "1004"}) Records().SetString(open, "true");
    picker.Init(nullptr);
  }
  // The map at `index` shown, the panel opened as the hub opens it.
  void ShowMap(int index) {
    // The index is set before Open, since Open shows whichever map is selected at that moment.
    picker.selectLevelIndex = index;
    if (picker.uiAni) picker.uiAni->ShowNow();
    picker.Open();
  }
  int IndexOf(const std::string& level) const {
    for (std::size_t i = 0; i < picker.levelXmlNames.size(); ++i)
      if (picker.levelXmlNames[i] == level) return static_cast<int>(i);
    // An unknown level fails the test but does not stop it; the caller carries on with the first
    // map.
    ADD_FAILURE() << level << " is not in the level table";
    return 0;
  }

  SelectMapUI& picker;
  eng::Object& block;
};

TEST_F(MapsSurvival, EveryRowOfTheLevelTableIsAMapInFileOrder) {
  ASSERT_EQ(picker.levelXmlNames, DataCenter::Instance().GetLevelNames());
  // The two lists run in parallel, so an index found in the names is also used in the level rows.
  // Unequal sizes stop the test before that happens.
  ASSERT_EQ(picker.levelInfoList.size(), picker.levelXmlNames.size());
  EXPECT_EQ(picker.levelInfoList[static_cast<std::size_t>(IndexOf("1001"))].info.SceneIndex, 12);
  EXPECT_FALSE(Shown(block, "Panel/RankListBtn"));
}

TEST_F(MapsSurvival, AMapShowsItsLockStateFromItsRecordAndItsRow) {
  struct Case {
    const char* what;
    const char* level;
    const char* record;  // nullptr: none stored
    int isOpen;          // the row's IsOpen, set for the case
    bool start, locked, notOpen, condition;
  };
  // Only the exact record "true" opens a map; "yes" leaves it locked like no record at all. A
  // locked map shows its unlock condition when IsOpen is 1, and the NoOpen mark instead when it is
  // 0.
  const Case cases[] = {
      {"an open map", "1001", "true", 1, true, false, false, false},
      {"a map never opened that can be", "1005", nullptr, 1, false, true, false, true},
      {"a map stored other than true", "1005", "yes", 1, false, true, false, true},
      {"a map that is not open yet", "1005", nullptr, 0, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int index = IndexOf(c.level);
    picker.levelInfoList[static_cast<std::size_t>(index)].info.IsOpen = c.isOpen;
    // Deleting matters for the last case, which would otherwise still find the "yes" stored for
    // 1005 by the case before it.
    if (c.record) Records().SetString(c.level, c.record);
    else Records().DeleteString(c.level);
    ShowMap(index);
    EXPECT_EQ(Shown(block, "Panel/StartGameBtn"), c.start);
    EXPECT_EQ(Shown(block, "Panel/LeftTarget"), c.start);
    EXPECT_EQ(Shown(block, "Panel/UnLockBtn"), c.locked);
    EXPECT_EQ(Shown(block, "Panel/LevelImage/LockImage"), c.locked);
    EXPECT_EQ(Shown(block, "Panel/LevelImage/NoOpen"), c.notOpen);
    EXPECT_EQ(Shown(block, "Panel/UnLockCondition"), c.condition);
    EXPECT_EQ(Shown(block, "Panel/ConditionText"), c.condition);
    if (c.condition) {
      EXPECT_EQ(Words(block, "Panel/UnLockCondition"),
                Language::Instance().GetText(std::string("UnLockCondition") + c.level));
    }
    EXPECT_TRUE(Shown(block, "Panel/LeftBtn"));
    EXPECT_TRUE(Shown(block, "Panel/RightBtn"));
  }
  // Back to an open map: the target group again.
  ShowMap(IndexOf("1002"));
  EXPECT_TRUE(Shown(block, "Panel/LeftTarget"));
  EXPECT_FALSE(Shown(block, "Panel/LevelImage/LockImage"));
}

TEST_F(MapsSurvival, TheRecordsShowBestHoursAndScore) {
  struct Case {
    const char* what;
    const char* level;
    int hours, score;
    const char* shownScore;
    const char* shownHours;
  };
  // The score decides whether hours count: 1004 has 12 hours stored but a score of 0, so it shows
  // "0 h". 1005 has both values but was never opened, so it shows zeros.
  const Case cases[] = {
      {"a map played", "1002", 37, 9120, "9120", "37 h"},
      {"a map never played", "1003", 0, 0, "0", "0 h"},
      {"hours without a score", "1004", 12, 0, "0", "0 h"},
      {"a locked map's records are not shown", "1005", 50, 800, "0", "0 h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Best values are stored under the level name plus a suffix, such as "1002Hour" and
    // "1002Score".
    Records().SetInt(std::string(c.level) + "Hour", c.hours);
    Records().SetInt(std::string(c.level) + "Score", c.score);
    ShowMap(IndexOf(c.level));
    EXPECT_EQ(Words(block, "Panel/Records/Score"), c.shownScore);
    EXPECT_EQ(Words(block, "Panel/Records/SumScore"), c.shownScore);
    EXPECT_EQ(Words(block, "Panel/Records/BastLeftTime"), c.shownHours);
  }
}

TEST_F(MapsSurvival, EachTargetTimeShowsTheGemsOfTheMapsPlaceInTheTable) {
  struct Case {
    int index, value, hours, gems;
  };
  // Drop-down values 0 to 4 stand for 72, 120, 168, 240 and 360 hours. The gems depend on the map
  // as well: 72 hours earn 5 on the first map and 10 on the second.
  const Case cases[] = {{0, 0, 72, 5},    {0, 4, 360, 150}, {1, 0, 72, 10},   {1, 2, 168, 50},
                        {2, 3, 240, 120}, {3, 1, 120, 40},  {4, 4, 360, 250}, {4, 2, 168, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE("map " + std::to_string(c.index) + ", target " + std::to_string(c.value));
    // The target group shows only on an open map, and these cases choose maps by index, so the
    // whole table is opened.
    for (const std::string& level : picker.levelXmlNames) Records().SetString(level, "true");
    ShowMap(c.index);
    picker.selectHour->SetValue(c.value);  // the drop-down's change runs GetTarget
    EXPECT_EQ(picker.currectTarget, c.hours);
    EXPECT_EQ(Words(block, "Panel/LeftTarget/Reward"), std::to_string(c.gems));
  }
  // Past the fifth map the amounts stay as last filled.
  ShowMap(4);
  ShowMap(6);
  picker.selectHour->SetValue(4);
  EXPECT_EQ(Words(block, "Panel/LeftTarget/Reward"), "250");
}

TEST_F(MapsSurvival, OpeningResetsTheTargetToSeventyTwoHoursButBrowsingKeepsIt) {
  ShowMap(IndexOf("1002"));
  // Value 3 is 240 hours, which differs from the default and so shows whether browsing or opening
  // resets it.
  picker.selectHour->SetValue(3);
  picker.RightOnClick();  // 1003, open: its gems for the same target
  EXPECT_EQ(picker.selectHour->value, 3);
  EXPECT_EQ(picker.currectTarget, 240);
  EXPECT_EQ(Words(block, "Panel/LeftTarget/Reward"), "120");
  picker.Open();
  EXPECT_EQ(picker.selectHour->value, 0);
  EXPECT_EQ(picker.currectTarget, 72);
}

TEST_F(MapsSurvival, BrowsingWrapsAtBothEnds) {
  // Left from index 0 must land on this index, and right from here must return to 0.
  const int last = static_cast<int>(picker.levelXmlNames.size()) - 1;
  ShowMap(0);
  picker.LeftOnClick();
  EXPECT_EQ(picker.selectLevelIndex, last);
  EXPECT_EQ(Words(block, "Panel/LevelNameText"), Language::Instance().GetText("LevelNameText" + picker.levelXmlNames.back()));
  picker.RightOnClick();
  EXPECT_EQ(picker.selectLevelIndex, 0);
  picker.RightOnClick();
  EXPECT_EQ(picker.selectLevelIndex, 1);
  // The index stays between openings until the panel is left.
  picker.Open();
  EXPECT_EQ(picker.selectLevelIndex, 1);
  picker.BackOnClick();
  EXPECT_EQ(picker.selectLevelIndex, 0);
}

TEST_F(MapsSurvival, TheArrowReturnAndEscapeKeysPressTheShownButtons) {
  ShowMap(0);
  RunFrames(2);
  Tap(eng::Key::RightArrow);
  EXPECT_EQ(picker.selectLevelIndex, 1);  // "1001", open
  Tap(eng::Key::LeftArrow);
  Tap(eng::Key::RightArrow);
  EXPECT_EQ(picker.selectLevelIndex, 1);
  eng::LogCapture log;
  Tap(eng::Key::Return);
  EXPECT_EQ(Args().levelXmlName, "1001");
  EXPECT_TRUE(log.Contains("Maps: start 1001 (scene 12)"));
  // A locked map hides its start button, so Return does nothing there.
  Args().levelXmlName.clear();
  ShowMap(0);
  RunFrames(1);
  Tap(eng::Key::Return);
  EXPECT_EQ(Args().levelXmlName, "");
  // Esc presses the back button.
  picker.selectLevelIndex = 3;
  eng::LogCapture closed;
  Tap(eng::Key::Escape);
  EXPECT_TRUE(closed.Contains("Maps: survival picker closed"));
  EXPECT_EQ(picker.selectLevelIndex, 0);
}

TEST_F(MapsSurvival, StartsWriteTheChoiceAndPlayThePanelOut) {
  struct Case {
    const char* what;
    bool defence;
    const char* level;
    int scene;
  };
  const Case cases[] = {{"survival on 1001", false, "1001", 12}, {"the defence map", true, "2001", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowMap(IndexOf("1001"));
    // Value 2 is 168 hours. Both starts must pass it on, the defence start included, although the
    // target is picked for the survival map.
    picker.selectHour->SetValue(2);
    RunSeconds(0.5f);
    eng::LogCapture log;
    if (c.defence) picker.StartDefGame();
    else picker.StartGame();
    EXPECT_EQ(Args().selcetLevelSceneID, c.scene);
    EXPECT_EQ(Args().levelXmlName, c.level);
    EXPECT_EQ(Args().targetHour, 168);
    // The picker was initialised with a null hub view, so the start stops at this warning, but the
    // choice has already been written.
    EXPECT_TRUE(log.Contains("has no hub view; the launch sequence does not run", eng::LogLevel::Warning));
    eng::TweenAnimation* tween = Find(block, "Panel")->GetComponent<eng::TweenAnimation>();
    ASSERT_NE(tween, nullptr);
    RunSeconds(0.5f);
    EXPECT_NEAR(Find(block, "Panel")->transform().localPosition().y, -760, 1) << "the panel played out";
  }
}

TEST_F(MapsSurvival, WithAHubViewTheStartGoesOnToItsLaunchSequence) {
  UIMainCity& view = engine.CreateObject("HubView").AddComponent<UIMainCity>();
  // A second Init replaces the null hub view given by the constructor.
  picker.Init(&view);
  ShowMap(IndexOf("1001"));
  eng::LogCapture log;
  picker.StartGame();
  RunSeconds(0.5f);
  EXPECT_EQ(Args().levelXmlName, "1001");
  EXPECT_TRUE(log.Contains("Maps: start 1001 (scene 12) from SelectMap"));
  EXPECT_FALSE(log.Contains("has no hub view"));
}

TEST_F(MapsSurvival, TheDefenceStartDoesNotAskTheDefenceRecord) {
  // With no "2001" record the level would count as locked on the survival side, yet the defence
  // start still writes it.
  Records().DeleteString("2001");
  ShowMap(IndexOf("1001"));
  picker.StartDefGame();
  EXPECT_EQ(Args().levelXmlName, "2001");
}

TEST_F(MapsSurvival, ALanguageChangeRelocalisesTheCaptionsAtTheNextOpening) {
  ShowMap(IndexOf("1001"));
  EXPECT_EQ(Words(block, "Panel/StartGameBtn/StartMapText"), "Start");
  // This swaps the language table alone. The picker redraws its captions only once
  // UserArgs.language has changed too, so the first opening keeps "Start" and the second shows the
  // new text.
  Speak(eng::SystemLanguage::ChineseSimplified);
  picker.Open();
  EXPECT_EQ(Words(block, "Panel/StartGameBtn/StartMapText"), "Start") << "same UserArgs.language: no new texts";
  Args().language = "Chinese";
  picker.Open();
  EXPECT_EQ(Words(block, "Panel/StartGameBtn/StartMapText"), "开始");
  EXPECT_EQ(Words(block, "Panel/Records/BastLeftTime"), "0 小时");
}

}  // namespace
