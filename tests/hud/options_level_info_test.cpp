// The level intro banner on its built block: the three lines are typed one
// after the other from the language table, the crosshair shows once the
// target is typed, and the close fades the three lines but not the closing
// line.
#include "hud/level_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/hud/options_fixture.h"

namespace {

// Loads the built banner block into a fresh scene and drives it through Init, Show, Show3 and
// CloseColor, running the manual clock between calls and reading the text widgets directly.
// Crosshair events from the event center collect in one vector, so a test sees how often the
// banner announced its end as well as whether it did. Init comes before each Show, since it
// empties the lines and hides the block. The tests assert the component first because the
// constructor leaves it null when the block fails to load.
class OptionsLevelInfo : public ::testing::Test, protected optionstest::Scene {
 protected:
  OptionsLevelInfo() {
    KvEventCenter::Instance().AddListener(ev::ShowCorssHairBody_0b, [this](bool shown) { crosshair.push_back(shown); });
    block = Make("Textures/UI/Prefabs/Level/LevelInfo");
    if (block) info = block->GetComponent<LevelInfo>();
  }
  std::string Line(const eng::Ref<eng::Text>& text) const { return text ? text->text : "(no widget)"; }

  eng::Object* block = nullptr;
  LevelInfo* info = nullptr;
  std::vector<bool> crosshair;
};

TEST_F(OptionsLevelInfo, TwelveHourTextsCoverHoursOneToTwentyFourOnly) {
  ASSERT_TRUE(info);
  const struct {
    // Counts from one, so 1 is midnight and 13 is noon; Show takes the hour from zero, and its 12
    // reads as the same 12:00 p.m.
    int b;
    const char* text;
  } cases[] = {{1, "12:00 a.m"}, {2, "01:00 a.m"}, {12, "11:00 a.m"}, {13, "12:00 p.m"},
               {24, "11:00 p.m"}, {0, ""},         {25, ""},          {-3, ""}};
  for (const auto& c : cases) EXPECT_EQ(info->Get12Hour(c.b), c.text) << c.b;
}

TEST_F(OptionsLevelInfo, InitEmptiesTheLinesAndHidesTheBanner) {
  ASSERT_TRUE(info);
  info->luckText->SetText("left over");
  info->Init();
  EXPECT_FALSE(block->activeSelf());
  for (const auto& text : {info->timeText, info->addresText, info->targetText, info->luckText}) EXPECT_EQ(Line(text), "");
}

TEST_F(OptionsLevelInfo, LinesAreTypedInTurnAndTheCrosshairShowsAtTheEnd) {
  ASSERT_TRUE(info);
  info->Init();
  info->Show(12, "1003", 3, 25, 0);
  EXPECT_TRUE(block->activeSelf());
  // Half-way through the first line: the second has not begun.
  RunSeconds(0.4f);
  EXPECT_LT(Line(info->timeText).size(), std::string("Time: 12:00 p.m").size());
  EXPECT_EQ(Line(info->addresText), "");
  RunSeconds(0.5f);
  EXPECT_EQ(Line(info->timeText), "Time: 12:00 p.m");
  // The clock now stands at 1.8 s: the second line is complete, but the crosshair has to wait for
  // the third, which is checked at 3.4 s.
  RunSeconds(0.9f);
  EXPECT_EQ(Line(info->addresText), "Place: Military base");
  EXPECT_TRUE(crosshair.empty());
  RunSeconds(1.6f);
  EXPECT_EQ(Line(info->targetText), "Goal:  Kill 25 zombies");
  EXPECT_EQ(crosshair, std::vector<bool>{true});
  EXPECT_EQ(Line(info->luckText), "");
}

TEST_F(OptionsLevelInfo, EachTargetKindFillsItsNumberAndAnUnknownKindLeavesTheTargetEmpty) {
  ASSERT_TRUE(info);
  const struct {
    int kind;
    const char* target;
  } cases[] = {{0, "Stay alive as long as you can"},
               {1, "Kill every zombie"},
               {2, "Open 7 supply crates"},
               {3, "Kill 7 zombies"},
               {4, "Hold out for 30 hours"},
               {5, "Reach the escape point"},
               {5001, "Defeat the boss"},
               {6, ""},
               {-1, ""}};
  for (const auto& c : cases) {
    // The block is reused for each kind, so the events of the previous case must go before this
    // one is counted.
    crosshair.clear();
    info->Init();
    // The 7 fills the crate and kill targets and the 30 fills the hours, so a swapped pair of
    // arguments would show in the text.
    info->Show(0, "1001", c.kind, 7, 30);
    RunSeconds(3.3f);
    EXPECT_EQ(Line(info->targetText), std::string("Goal:  ") + c.target) << c.kind;
    EXPECT_EQ(crosshair, std::vector<bool>{true}) << c.kind;
  }
}

TEST_F(OptionsLevelInfo, AnHourOutsideTheDayLeavesTheTimeEmpty) {
  ASSERT_TRUE(info);
  // The values -1 and 24 lie just outside the valid hours 0 to 23.
  for (int hour : {-1, 24, 99}) {
    info->Init();
    info->Show(hour, "1001", 0, 0, 0);
    RunSeconds(0.9f);
    EXPECT_EQ(Line(info->timeText), "Time: ") << hour;
  }
}

TEST_F(OptionsLevelInfo, CloseFadesTheThreeLinesButNotTheClosingLine) {
  ASSERT_TRUE(info);
  info->Init();
  info->Show(6, "1001", 1, 0, 0);
  info->Show3();
  RunSeconds(3.5f);
  EXPECT_EQ(Line(info->luckText), "Good luck·········");
  // Taken before the close, so the later check compares with the real alpha rather than an assumed
  // one.
  const eng::Color luck = info->luckText->color;
  info->CloseColor();
  RunSeconds(1.1f);
  for (const auto& text : {info->timeText, info->addresText, info->targetText}) EXPECT_FLOAT_EQ(text->color.a, 0);
  EXPECT_FLOAT_EQ(info->luckText->color.a, luck.a);
  // A later intro shows its lines again.
  info->Init();
  info->Show(7, "1001", 1, 0, 0);
  // No frame has run since Show, so the faded lines must be opaque again by the time it returns.
  for (const auto& text : {info->timeText, info->addresText, info->targetText}) EXPECT_FLOAT_EQ(text->color.a, 1);
}

TEST_F(OptionsLevelInfo, AMissingLineStillEndsInTheCrosshair) {
  ASSERT_TRUE(info);
  info->Init();
  // Cleared after Init, so that only the typing meets the gap: it has to pass over the second line
  // and go on to the target.
  info->addresText = nullptr;
  info->Show(6, "1001", 1, 0, 0);
  RunSeconds(3);
  EXPECT_EQ(Line(info->targetText), "Goal:  Kill every zombie");
  EXPECT_EQ(crosshair, std::vector<bool>{true});
}

}  // namespace
