// The boss challenge picker on its real block and the BossChallenge rows:
// the cards' texts and pictures, the choice and the start.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "maincity/boss_map_item.h"
#include "maincity/select_challenge.h"
#include "tests/maincity/maps_fixture.h"

namespace {

using mapstest::HubCanvas;

// Drives the boss picker and reads the outcome off the cards, the shared user arguments and the
// log. Make stops after Init, when the cards already carry their rows' data but none is chosen, so
// a test that needs a choice calls Open or OnClick itself. Changes to the rows have to come before
// Make.
class MapsBoss : public HubCanvas {
 protected:
  SelectChallenge& Make() {
    SelectChallenge& picker = Panel<SelectChallenge>("BossChallenge");
    picker.Init(nullptr);
    return picker;
  }
  static int Marked(const SelectChallenge& picker) {
    int found = -1;
    for (std::size_t i = 0; i < picker.bossMapItems.size(); ++i)
      if (picker.bossMapItems[i]->SelectedImg->activeSelf()) {
        // The scan goes on after the first mark, so marks on cards 1 and 3 fail here and return 3;
        // no mark at all returns -1.
        EXPECT_EQ(found, -1) << "two cards marked";
        found = static_cast<int>(i);
      }
    return found;
  }
};

TEST_F(MapsBoss, EachCardShowsItsRowsTextsAndPicture) {
  SelectChallenge& picker = Make();
  const std::vector<BossChallenge>& rows = DataCenter::Instance().BossChallengeList;
  ASSERT_EQ(picker.bossMapItems.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].Id);
    const BossMapItem& card = *picker.bossMapItems[i];
    EXPECT_EQ(card.Id, rows[i].Id);
    EXPECT_EQ(card.Title->text, Language::Instance().GetText(rows[i].Id + "Title"));
    EXPECT_EQ(card.Skill2->text, Language::Instance().GetText(rows[i].Id + "Skill2"));
    EXPECT_EQ(card.Icon->sprite, rows[i].UIIcon);
  }
  // The loop reads its expected texts from the same language table, so one fixed English title
  // also pins the wording.
  EXPECT_EQ(picker.bossMapItems[0]->Title->text, "Detonator");
}

TEST_F(MapsBoss, OpeningChoosesTheFirstCardAndAClickAnother) {
  SelectChallenge& picker = Make();
  picker.Open();
  EXPECT_EQ(Marked(picker), 0);
  picker.bossMapItems[2]->OnClick();
  EXPECT_EQ(Marked(picker), 2);
  EXPECT_EQ(picker.curItem->Id, "B3");
  // A second opening drops the click on B3 and starts again from the first card.
  picker.Open();
  EXPECT_EQ(Marked(picker), 0);
}

TEST_F(MapsBoss, TheStartWritesTheChosenCardsLevel) {
  SelectChallenge& picker = Make();
  picker.Open();
  picker.bossMapItems[1]->OnClick();
  eng::LogCapture log;
  picker.StartChallenge();
  EXPECT_EQ(Args().levelXmlName, "B2");
  EXPECT_EQ(Args().selcetLevelSceneID, 7);
  EXPECT_TRUE(log.Contains("Maps: start B2 (scene 7)"));
}

TEST_F(MapsBoss, NoChoiceOrACardWithoutARowStartsNothing) {
  SelectChallenge& picker = Make();
  // A known level name goes in first, so that an unwanted write by the start would show.
  Args().levelXmlName = "1001";
  picker.StartChallenge();  // nothing chosen yet
  EXPECT_EQ(Args().levelXmlName, "1001");
  for (const char* id : {"", "B9"}) {
    SCOPED_TRACE(id);
    // An empty id is what a card without a row carries, and B9 matches no row. The capture opens
    // after the click, so the warning has to come from the start.
    picker.bossMapItems[3]->Id = id;
    picker.bossMapItems[3]->OnClick();
    eng::LogCapture log;
    picker.StartChallenge();
    EXPECT_EQ(Args().levelXmlName, "1001");
    EXPECT_TRUE(log.Contains("has no boss level; nothing starts", eng::LogLevel::Warning));
  }
}

TEST_F(MapsBoss, CardsBeyondTheRowsKeepWhatTheBlockShows) {
  std::vector<BossChallenge>& rows = DataCenter::Instance().BossChallengeList;
  // With two rows left, cards 0 and 1 are filled and card 3 is a spare.
  rows.resize(2);
  SelectChallenge& picker = Make();
  const BossMapItem& spare = *picker.bossMapItems[3];
  EXPECT_EQ(spare.Id, "");
  EXPECT_EQ(spare.Title->text, "");
  EXPECT_EQ(spare.Icon->sprite, "Textures/UI/Maps/BossBlank");
  EXPECT_EQ(picker.bossMapItems[1]->Id, "B2");
}

}  // namespace
