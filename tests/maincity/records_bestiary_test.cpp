// The bestiary on its real block and the enemies' own templates: the
// score and bar tables, the entries and models built in list order, an
// unknown and a known monster's details, switching and closing entries,
// and a bestiary without any model.
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_base.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "maincity/enemy_title.h"
#include "maincity/enemy_toggle.h"
#include "maincity/show_image.h"
#include "tests/maincity/records_fixture.h"

namespace {

// Checks the bestiary in two stages: first the static score, bar and rounding tables of
// EnemyTitle, which need no engine, then the whole panel on its real block. For the panel, the
// tests store a monster's counts, let Built hand over the stand and light and run Init, and then
// open it or click entries. Models, entries and the monster list share one index, which is how an
// entry finds its model. Whether a monster is known follows from its stored "Num" count.
TEST(RecordsBestiaryTables, ScoreByLevel) {
  const int scores[] = {0, 4, 7, 15, 30, 50, 100, 300, 1000, 2000, 0};
  for (int level = 0; level <= 10; ++level) EXPECT_EQ(EnemyTitle::GetScore(level), scores[level]) << level;
  EXPECT_EQ(EnemyTitle::GetScore(-1), 0);
}

TEST(RecordsBestiaryTables, BarLevelsAtAndAboveEachStep) {
  // The cases sit on both sides of the steps. For health the upper bound belongs to the lower
  // level, so 100 is 1 and 101 is 2, while attack reaches level 10 at 80 itself. Values below the
  // first step still give 1, and large ones stay at 10.
  const struct {
    int (*table)(int);
    int value, level;
  } cases[] = {{EnemyTitle::HpLv, 0, 1},      {EnemyTitle::HpLv, 100, 1},    {EnemyTitle::HpLv, 101, 2},
               {EnemyTitle::HpLv, 300, 2},    {EnemyTitle::HpLv, 301, 3},    {EnemyTitle::HpLv, 1800, 6},
               {EnemyTitle::HpLv, 5000, 9},   {EnemyTitle::HpLv, 5001, 10},  {EnemyTitle::AttackLv, 7, 1},
               {EnemyTitle::AttackLv, 15, 1}, {EnemyTitle::AttackLv, 16, 2}, {EnemyTitle::AttackLv, 79, 9},
               {EnemyTitle::AttackLv, 80, 10}, {EnemyTitle::AttackLv, 200, 10}, {EnemyTitle::SpeedLv, 9, 1},
               {EnemyTitle::SpeedLv, 19, 1},  {EnemyTitle::SpeedLv, 24, 2},  {EnemyTitle::SpeedLv, 26, 2},
               {EnemyTitle::SpeedLv, 100, 10}, {EnemyTitle::SpeedLv, 250, 10}};
  for (const auto& c : cases) EXPECT_EQ(c.table(c.value), c.level) << c.value;
}

TEST(RecordsBestiaryTables, SpeedsRoundHalvesToEven) {
  const struct {
    // A half goes to the even neighbour, so 24.5 gives 24 but 25.5 gives 26; plain rounding up
    // would give 25 for the first.
    float speed;
    int whole;
  } cases[] = {{24.5f, 24}, {25.5f, 26}, {99.6f, 100}, {12.4f, 12}, {12.0f, 12}, {0.5f, 0}, {1.5f, 2}};
  for (const auto& c : cases) EXPECT_EQ(EnemyTitle::RoundHalfEven(c.speed), c.whole) << c.speed;
}

class RecordsBestiary : public recordstest::Hub {
 protected:
  // Stand and light are assigned before Init, because Init parents the models to the stand and
  // builds none without it. Records that a test needs are stored before this call.
  EnemyTitle& Built() {
    EnemyTitle& panel = Panel<EnemyTitle>("EnemyTitle");
    panel.point = &stand->transform();
    panel.lightEnemy = light;
    panel.Init(nullptr);
    return panel;
  }
  int ShownModels(const EnemyTitle& panel) {
    int shown = 0;
    // Counts a model by its own active switch, whatever its parents' state, and passes over empty
    // references.
    for (const auto& m : panel.enemys) shown += m && m->object().activeSelf() ? 1 : 0;
    return shown;
  }
  static std::string Words(const eng::Ref<eng::Text>& text) { return text ? text->text : "<none>"; }
  // A missing object counts as hidden, so an expectation of "not shown" also holds when the
  // reference is empty.
  static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }
};

TEST_F(RecordsBestiary, InitBuildsAModelAndAnEntryPerMonsterInListOrder) {
  EnemyTitle& panel = Built();
  const auto& monsters = DataCenter::Instance().GetEnemyList();
  // The sizes are asserted first because the loop reads all three lists with the same index.
  ASSERT_EQ(panel.enemys.size(), monsters.size());
  ASSERT_EQ(panel.enemybtns.size(), monsters.size());
  for (std::size_t i = 0; i < monsters.size(); ++i) {
    SCOPED_TRACE(monsters[i]);
    ASSERT_TRUE(panel.enemys[i] && panel.enemybtns[i]);
    EXPECT_EQ(panel.enemys[i]->GetMonsterArgs().Name, monsters[i]);
    EXPECT_EQ(panel.enemys[i]->object().name(), monsters[i] + "(Clone)");
    EXPECT_EQ(panel.enemys[i]->transform().parent(), &stand->transform());
    const float scale = panel.enemys[i]->GetMonsterArgs().ScaleValueTitle;
    EXPECT_FLOAT_EQ(panel.enemys[i]->transform().localScale().x, scale);
    // Init leaves the models hidden; it is Open that shows the first one.
    EXPECT_FALSE(panel.enemys[i]->object().activeSelf());
    EXPECT_EQ(panel.enemybtns[i]->indexa, static_cast<int>(i));
    EXPECT_EQ(panel.enemybtns[i]->eb.Name, monsters[i]);
  }
  ASSERT_TRUE(panel.enemyGround);
  // The list's ground grows by 155 units per entry, so ten monsters would need 1550.
  EXPECT_FLOAT_EQ(panel.enemyGround->sizeDelta.y, 155.0f * monsters.size());
  EXPECT_EQ(TextOf(panel.object(), "Info/EnemyKillNumText"), "Killed:");
  panel.Init(nullptr);
  EXPECT_EQ(panel.enemys.size(), monsters.size()) << "a second Init stacks no second set";
  // The stand's children are counted as well, since models left over from the first Init would not
  // appear in the panel's own list.
  EXPECT_EQ(stand->transform().childCount(), static_cast<int>(monsters.size()));
}

TEST_F(RecordsBestiary, AnUnknownMonsterShowsItsCountsAndScoreButNoDetails) {
  // "30001Kill" feeds killYouNumber and "30001Num" feeds killNumText. Only the latter makes a
  // monster known, so with this record alone 30001 stays unknown.
  Store().SetInt("30001Kill", 4);
  EnemyTitle& panel = Built();
  panel.Open();
  EnemyToggle& entry = *panel.enemybtns[0];
  ASSERT_TRUE(entry.enemyTou);
  EXPECT_EQ(entry.enemyTou->color, (eng::Color{0, 0, 0, 1}));
  EXPECT_TRUE(Shown(entry.wenhao));
  EXPECT_TRUE(Shown(entry.On));
  EXPECT_TRUE(Shown(panel.noGo));
  EXPECT_FALSE(Shown(panel.onGo));
  EXPECT_FALSE(light->activeSelf());
  EXPECT_EQ(Words(panel.killNumText), "0");
  EXPECT_EQ(Words(panel.killYouNumber), "4");
  // This is the score for level 1, GetScore(1) = 4, not the stored count, which happens to be 4
  // too.
  EXPECT_EQ(Words(panel.score), "4");
  EXPECT_EQ(ShownModels(panel), 1);
  EXPECT_TRUE(panel.enemys[0]->object().activeSelf());
}

TEST_F(RecordsBestiary, AKnownMonsterShowsItsNameHomeTypeAndBars) {
  // 30001: level 1, health 120, attack 8, speed 12, type 1, from 1001.
  Store().SetInt("30001Num", 12);
  EnemyTitle& panel = Built();
  panel.Open();
  EnemyToggle& entry = *panel.enemybtns[0];
  EXPECT_EQ(entry.enemyTou->color, eng::Color::White());
  EXPECT_FALSE(Shown(entry.wenhao));
  EXPECT_TRUE(Shown(panel.onGo));
  EXPECT_FALSE(Shown(panel.noGo));
  EXPECT_TRUE(light->activeSelf());
  EXPECT_EQ(Words(panel.killNumText), "12");
  EXPECT_EQ(Words(panel.enemyName), "Walker");
  EXPECT_EQ(Words(panel.address), "Abandoned town");
  EXPECT_EQ(Words(panel.enemyType), "Common");
  ASSERT_TRUE(panel.hpLV && panel.powerLV && panel.speedLV);
  RunSeconds(0.1f);  // the bars light at the end of the frame
  const auto lit = [](const ShowImage& bar) {
    int on = 0;
    for (const auto& cell : bar.objs) on += cell && cell->activeSelf();
    return on;
  };
  // Health 120 lies above 100, so HpLv gives 2 lit cells; attack 8 and speed 12 are below their
  // second steps and light one each.
  EXPECT_EQ(lit(*panel.hpLV), 2);
  EXPECT_EQ(lit(*panel.powerLV), 1);
  EXPECT_EQ(lit(*panel.speedLV), 1);
}

TEST_F(RecordsBestiary, AnotherEntryHidesThePreviousModelAndTheOpenOneIgnoresClicks) {
  Store().SetInt("30004Num", 1);
  EnemyTitle& panel = Built();
  panel.Open();
  ASSERT_GE(panel.enemybtns.size(), 3u);
  eng::PointerEventData click;
  panel.enemybtns[2]->OnPointerClick(click);
  EXPECT_FALSE(panel.enemys[0]->object().activeSelf());
  EXPECT_TRUE(panel.enemys[2]->object().activeSelf());
  EXPECT_FALSE(Shown(panel.enemybtns[0]->On));
  EXPECT_TRUE(Shown(panel.enemybtns[2]->On));
  EXPECT_EQ(panel.currectIndex, 2);
  EXPECT_EQ(ShownModels(panel), 1);

  // Capturing starts after the first click on this entry, so only a reaction to the repeated click
  // could log a line.
  eng::LogCapture log;
  panel.enemybtns[2]->OnPointerClick(click);
  EXPECT_FALSE(log.Contains("EnemyTitle: ")) << "the open entry does nothing";

  panel.enemybtns[1]->OnPointerClick(click);
  EXPECT_EQ(Words(panel.enemyName), "Runner");
  EXPECT_EQ(ShownModels(panel), 1);
  panel.Close();
  EXPECT_EQ(ShownModels(panel), 0);
  EXPECT_FALSE(Shown(panel.enemybtns[1]->On));
  // Reopening goes back to the first entry, not to entry 1, which was open when the panel closed.
  panel.Open();
  EXPECT_EQ(panel.currectIndex, 0);
  EXPECT_TRUE(panel.enemys[0]->object().activeSelf());
  EXPECT_EQ(ShownModels(panel), 1);
}

TEST_F(RecordsBestiary, WithoutAStandThereIsNoModelAndOpenDoesNothing) {
  eng::LogCapture log;
  // The panel is made directly, not through Built, so its stand is never assigned.
  EnemyTitle& panel = Panel<EnemyTitle>("EnemyTitle");
  panel.Init(nullptr);
  EXPECT_TRUE(log.Contains("no stand", eng::LogLevel::Error));
  EXPECT_TRUE(panel.enemys.empty());
  panel.Open();
  // Closing must also cope with an Open that selected nothing.
  panel.Close();
  EXPECT_FALSE(panel.currectToggle);
  // Fails only if both detail groups are on at once; either one alone is accepted.
  EXPECT_FALSE(Shown(panel.onGo) && Shown(panel.noGo));
}

}  // namespace
