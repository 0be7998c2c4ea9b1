// The statistics panel on its real block: every row from its stored counter
// with its unit, the deadliest monster, a refill after a language change,
// and the screenshot written to the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/device.h"
#include "engine/render/render_module.h"
#include "engine/ui/scrollbar.h"
#include "maincity/title.h"
#include "maincity/title_toggle.h"
#include "tests/maincity/records_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace {

// Compares the texts of the statistics rows with counters put into the store by the test. One
// table ties each row to its key, label and unit, and the tests walk it to check empty, distinct
// and changed counters. When the store is written matters: Init fills the rows, while Open fills
// them again only if the language has changed since. The deadliest monster and the screenshot have
// tests of their own, the latter with an off-screen renderer.
class RecordsStatistics : public recordstest::Hub {
 protected:
  std::string Value(const eng::Ref<TitleToggle>& row) { return row && row->text2 ? row->text2->text : "<none>"; }
  std::string Label(const eng::Ref<TitleToggle>& row) { return row && row->text1 ? row->text1->text : "<none>"; }
};

// The row is a pointer to a member of Title, so one table works for whichever panel a test has
// just built.
struct Case {
  eng::Ref<TitleToggle> Title::*row;
  const char* key;
  const char* label;
  const char* unit;  // after the number and a blank; none for the barrels
};
// The keys must match the stored ones letter for letter, odd spellings such as "WaveNuber" and
// "FinshMoneyTask" included.
const Case kRows[] = {{&Title::playLeftGameTimes, "PlayerGameTime", "Survival games played", "times"},
                      {&Title::playDefLeftGameTimes, "PlayDefGameTimes", "Defence games played", "times"},
                      {&Title::LeftTime1001, "1001Hour", "Longest in Abandoned town", "h"},
                      {&Title::LeftTime1002, "1002Hour", "Longest in Chemical plant", "h"},
                      {&Title::LeftTime1003, "1003Hour", "Longest in Military base", "h"},
                      {&Title::LeftTime1004, "1004Hour", "Longest in Hospital", "h"},
                      {&Title::defWaveNumber, "WaveNuber", "Best defence wave", "waves"},
                      {&Title::deadTimes, "DeadNumber", "Deaths", "times"},
                      {&Title::hungerTimes, "HungerDeadTime", "Deaths by hunger", "times"},
                      {&Title::oilBoomDeadTimes, "OilBoomDeadTime", "Deaths by barrel blasts", "times"},
                      {&Title::reveieTimes, "ReviveTime", "Revives", "times"},
                      {&Title::repTowerTimes, "RepTowerTimes", "Towers repaired", "times"},
                      {&Title::rainTimes, "S_BadWeather", "Rain spells", "times"},
                      {&Title::sandianTimes, "SanDianTimes", "Lightning strikes", "times"},
                      {&Title::oilBoom, "OilBoomTimes", "Barrels blown up", nullptr},
                      {&Title::moneyTaskTimes, "FinshMoneyTask", "Bounty tasks completed", "times"}};

// 7 with "times" gives "7 times"; with a null unit it gives just "7", without a trailing blank.
std::string Expected(int n, const char* unit) { return std::to_string(n) + (unit ? std::string(" ") + unit : ""); }

TEST_F(RecordsStatistics, AnEmptyStoreShowsZeroWithEachUnitAndNoDeadliestMonster) {
  Title& title = Panel<Title>("Title");
  title.Init(nullptr);
  title.Open();
  for (const Case& c : kRows) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Label(title.*c.row), c.label);
    EXPECT_EQ(Value(title.*c.row), Expected(0, c.unit));
  }
  EXPECT_EQ(Label(title.killYouMostEnemy), "Deadliest monster");
  EXPECT_EQ(Value(title.killYouMostEnemy), "??????");
  ASSERT_TRUE(title.titleText);
  EXPECT_EQ(title.titleText->text, "Career statistics");
}

TEST_F(RecordsStatistics, EachRowShowsItsOwnStoredCounter) {
  int n = 3;
  // Each of the sixteen rows gets its own number, 3 to 18, so a row that reads another row's key
  // is caught: the wave row, seventh in the table, must show "9 waves".
  for (const Case& c : kRows) Store().SetInt(c.key, n++);
  Title& title = Panel<Title>("Title");
  title.Init(nullptr);
  // The count restarts so that the second walk, in the same order, expects what the first one
  // stored.
  n = 3;
  for (const Case& c : kRows) EXPECT_EQ(Value(title.*c.row), Expected(n++, c.unit)) << c.key;
}

TEST_F(RecordsStatistics, TheDeadliestMonsterIsTheFirstWithTheMostKills) {
  const auto& monsters = DataCenter::Instance().GetEnemyList();
  ASSERT_GE(monsters.size(), 3u);
  const struct {
    int counts[3];
    // Zero kills never make a monster the deadliest, and a tie goes to the earlier one: {4, 4, 0}
    // gives index 0 and {1, 3, 3} gives index 1.
    int shown;  // index into the monster list, -1: none
  } cases[] = {{{0, 0, 0}, -1}, {{0, 2, 0}, 1}, {{4, 4, 0}, 0}, {{1, 3, 3}, 1}, {{0, 1, 5}, 2}};
  for (const auto& c : cases) {
    // All three counts are written for each case, zeros too, so no kills remain from the case
    // before.
    for (int i = 0; i < 3; ++i) Store().SetInt(monsters[static_cast<std::size_t>(i)] + "Kill", c.counts[i]);
    Title& title = Panel<Title>("Title");
    title.Init(nullptr);
    title.Open();
    const std::string id = c.shown < 0 ? "??????" : monsters[static_cast<std::size_t>(c.shown)];
    EXPECT_EQ(title.killYouEnemyName, id) << c.counts[0] << c.counts[1] << c.counts[2];
    // The panel keeps the bare id, but its row shows the name from the language table with a blank
    // in front; with no kills both are the question marks.
    const std::string shown =
        c.shown < 0 ? "??????" : " " + Language::Instance().GetText("Name" + id);
    EXPECT_EQ(Value(title.killYouMostEnemy), shown);
    eng::Destroy(title.object());
  }
}

TEST_F(RecordsStatistics, OpenScrollsToTheTopAndRefillsAfterALanguageChange) {
  Title& title = Panel<Title>("Title");
  title.Init(nullptr);
  ASSERT_TRUE(title.scro);
  // The bar is moved away from the top first, so the value of 1 below is the work of Open.
  title.scro->SetValue(0.2f);
  Store().SetInt("DeadNumber", 7);
  title.Open();
  EXPECT_FLOAT_EQ(title.scro->value, 1);
  EXPECT_EQ(Value(title.deadTimes), "0 times") << "the same language: the values of the hub's build";
  // Only the language name in User() changes, and that alone makes Open refill the rows. The word
  // table is still the English one, so the unit stays "times" while the number goes from 0 to 7.
  User().language = "Korea";
  title.Open();
  EXPECT_EQ(title.langue, "Korea");
  EXPECT_EQ(Value(title.deadTimes), "7 times");
}

TEST_F(RecordsStatistics, TheScreenshotIsWrittenToTheDataFolderAsTitlePng) {
  eng::RenderModule& render = engine.Module<eng::RenderModule>();
  OPEN_OFFSCREEN_OR_SKIP(render, 1334, 750);
  // The folder starts fresh, so the check right after the request cannot be misled by an earlier
  // picture.
  const std::filesystem::path folder = FreshDataFolder("records_title_shot");
  Title& title = Panel<Title>("Title");
  title.Init(nullptr);
  title.Open();
  RunSeconds(0.1f);
  title.StartScreenShoot();
  EXPECT_FALSE(std::filesystem::exists(folder / "Title.png")) << "only at the end of the frame";
  RunSeconds(0.1f);
  // More than 1000 bytes rules out an empty file, and file_size throws if there is none, which
  // fails the test too.
  EXPECT_GT(std::filesystem::file_size(folder / "Title.png"), 1000u);
  std::filesystem::remove_all(folder);
}

}  // namespace
