// The film mission picker on its real block and the film table: the newest
// reached film, the list's scroll position, each progress value's controls,
// the objective and star texts with their numbers, taps and the start.
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "level/film_toogle.h"
#include "maincity/select_film.h"
#include "tests/maincity/maps_fixture.h"

namespace {

using mapstest::HubCanvas;

// Covers the film picker in two layers: its static index and scroll rules as plain tables, then
// the panel on its real block. Make stores the count of reached films before Init, which creates
// the list entries and finds the newest film. Open then chooses that film, writes it to the shared
// user arguments and shows it according to the progress stored under the film's name. A tap
// replaces the choice, and StartGame uses whatever was written last.
TEST(MapsFilmRules, TheNewestReachedFilmIsOneBelowTheCountAndAtMostTheLast) {
  struct Case {
    int maxFilm, count, index;
  };
  // The index is the stored count less one, held between 0 and the last film: 2 of 35 gives 1, and
  // 36 gives 34. INT_MIN is here because subtracting before clamping would overflow, and the empty
  // table has to give 0, not -1.
  const Case cases[] = {{1, 35, 0}, {2, 35, 1}, {35, 35, 34}, {36, 35, 34}, {INT_MAX, 35, 34},
                        {0, 35, 0}, {-4, 35, 0}, {INT_MIN, 35, 0}, {3, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(SelectFilm::NewestIndex(c.maxFilm, c.count), c.index) << c.maxFilm << " of " << c.count;
}

TEST(MapsFilmRules, TheListSitsWhereTheNewestFilmShows) {
  struct Case {
    int index, count;
    float position;
  };
  // The position is 1 - (index + 1) / count, where 1 is the start of the list: index 2 of 10 gives
  // 0.7 and the last gives 0. Close to the start it snaps to 1, so index 1 of 20 gives 1 and not
  // 0.9. A count of 0 also gives 1, without a division.
  const Case cases[] = {{0, 10, 1}, {-1, 10, 1}, {1, 10, 0.8f}, {2, 10, 0.7f}, {9, 10, 0}, {1, 20, 1}, {5, 0, 1}};
  for (const Case& c : cases)
    EXPECT_NEAR(SelectFilm::ScrollPosition(c.index, c.count), c.position, 1e-5f) << c.index << " of " << c.count;
}

class MapsFilm : public HubCanvas {
 protected:
  SelectFilm& Make(int maxFilm) {
    // Init reads this count, so it has to be stored before the panel is set up.
    Records().SetInt("S_MaxFilm", maxFilm);
    SelectFilm& picker = Panel<SelectFilm>("SelectFilm");
    picker.Init(nullptr);
    picker.object().SetActive(true);
    return picker;
  }
  static int Highlighted(const SelectFilm& picker) {
    int found = -1;
    for (std::size_t i = 0; i < picker.filmToggles.size(); ++i)
      if (picker.filmToggles[i]->on->activeSelf()) {
        // A second lit entry fails here but the scan continues and returns the later one; -1 means
        // none is lit.
        EXPECT_EQ(found, -1) << "two entries lit";
        found = static_cast<int>(i);
      }
    return found;
  }
  // Counts the visible stars only; it does not check which of the three slots they are in.
  static int Stars(eng::Object& block) {
    int lit = 0;
    for (const char* slot : {"Slot1", "Slot2", "Slot3"})
      lit += Shown(block, std::string("Panel/Shown/") + slot + "/Star") ? 1 : 0;
    return lit;
  }
};

TEST_F(MapsFilm, InitMakesOneEntryPerFilmAndLightsTheNewest) {
  SelectFilm& picker = Make(3);
  const std::size_t films = DataCenter::Instance().GetFilmArges().size();
  ASSERT_EQ(picker.filmToggles.size(), films);
  // Each entry takes 80 units of height, so 35 films make the list 2800 high.
  EXPECT_EQ(picker.glg->sizeDelta.y, 80.0f * static_cast<float>(films));
  EXPECT_EQ(picker.filmToggles[4]->GetArgs().Name, "F10015");
  // The stored count starts at 1 and maxlv at 0, so a stored 3 lights entry 2.
  EXPECT_EQ(picker.maxlv, 2);
  EXPECT_EQ(Highlighted(picker), 2);
}

TEST_F(MapsFilm, ADamagedCountIsClampedAndLoggedOnceAndKept) {
  struct Case {
    int stored, maxlv;
  };
  for (const Case c : {Case{INT_MAX, 34}, Case{0, 0}, Case{-7, 0}}) {
    SCOPED_TRACE(c.stored);
    eng::LogCapture log;
    SelectFilm& picker = Make(c.stored);
    // Opening twice after Init shows that the message is not repeated at each reading of the
    // count.
    picker.Open();
    picker.Open();
    EXPECT_EQ(picker.maxlv, c.maxlv);
    EXPECT_EQ(log.Count("stored S_MaxFilm " + std::to_string(c.stored)), 1u);
    // Clamping affects only the picker's own index; the record keeps its damaged value.
    EXPECT_EQ(Records().GetInt("S_MaxFilm", 1), c.stored);
    EXPECT_EQ(picker.currectArgs.Name, picker.films[static_cast<std::size_t>(c.maxlv)].Name);
    eng::Destroy(picker.object());
    RunFrames(1);
  }
  // One past the last film is what clearing the last film leaves: no error.
  eng::LogCapture log;
  Make(36);
  EXPECT_FALSE(log.Contains("S_MaxFilm"));
}

TEST_F(MapsFilm, OpeningChoosesTheNewestFilmAndScrollsToIt) {
  SelectFilm& picker = Make(20);
  picker.Open();  // as the hub opens it: in the frame the panel is shown
  // A stored 20 is index 19, and the names run on from F10011 at index 0, which gives F10030.
  EXPECT_EQ(picker.currectArgs.Name, "F10030");
  EXPECT_EQ(Args().levelXmlName, "F10030");
  EXPECT_EQ(Args().selcetLevelSceneID, 7);
  // The value is read back from the real scroll view, about 0.4286 here, so the tolerance is wider
  // than in the rule's own test.
  EXPECT_NEAR(picker.sr->verticalNormalizedPosition(), 1 - 20.0f / 35, 1e-3f);
}

TEST_F(MapsFilm, EachProgressValueShowsItsControlsAndStars) {
  struct Case {
    int value;
    bool start, first, three, replay;
    int stars;
  };
  // Progress 0 is locked and 1 is open but not cleared; 2 to 4 mean one to three stars, so the
  // stars are the value less one. With all three stars the replay reward takes the place of the
  // three-star hint. A 9 is treated like 0.
  const Case cases[] = {{0, false, false, false, false, 0}, {1, true, true, true, false, 0},
                        {2, true, false, true, false, 1},   {3, true, false, true, false, 2},
                        {4, true, false, false, true, 3},   {9, false, false, false, false, 0}};
  SelectFilm& picker = Make(1);
  eng::Object& block = picker.object();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Records().SetInt("F10011", c.value);
    // F10011 is the newest film throughout, so each opening chooses it again and reads the
    // progress just stored.
    picker.Open();
    EXPECT_EQ(Shown(block, "Panel/StartGame"), c.start);
    EXPECT_EQ(Shown(block, "Panel/UnLockGame"), !c.start);
    EXPECT_EQ(Shown(block, "Panel/FirstClearRewardText"), c.first);
    EXPECT_EQ(Shown(block, "Panel/ThreeLV"), c.three);
    EXPECT_EQ(Shown(block, "Panel/ThreeLvReward"), c.replay);
    EXPECT_EQ(Stars(block), c.stars);
    if (c.replay) {
      EXPECT_EQ(Words(block, "Panel/ThreeLvReward/RewardAmount"), "x200");
    }
  }
}

TEST_F(MapsFilm, AValueThatIsNoProgressIsShownLockedAndLoggedOnce) {
  Records().SetInt("F10011", 9);
  SelectFilm& picker = Make(1);
  eng::LogCapture log;
  picker.Open();
  picker.Open();
  EXPECT_EQ(log.Count("stored F10011 9"), 1u);
  EXPECT_EQ(Words(picker.object(), "Panel/Shown/FilmName"), "？？？？？");
  // The default of 0 differs from 9, so this also proves that the record still exists.
  EXPECT_EQ(Records().GetInt("F10011", 0), 9);
}

TEST_F(MapsFilm, ALockedFilmShowsOnlyQuestionMarks) {
  // The film is the newest reached, yet without stored progress it counts as locked.
  SelectFilm& picker = Make(1);
  picker.Open();
  eng::Object& block = picker.object();
  const auto marks = [](int n) {
    std::string s;
    // The full-width mark takes several bytes in UTF-8, so the text is built by appending strings,
    // not by repeating a char.
    for (int i = 0; i < n; ++i) s += "？";
    return s;
  };
  EXPECT_EQ(Words(block, "Panel/Shown/FilmName"), marks(5));
  EXPECT_EQ(Words(block, "Panel/Shown/FilmInfo"), marks(33));
  EXPECT_EQ(Words(block, "Panel/FilmTarget"), marks(5));
  for (const char* line : {"StarText1", "StarText2", "StarText3", "StarText4"})
    EXPECT_EQ(Words(block, std::string("Panel/") + line), marks(10));
}

TEST_F(MapsFilm, TheObjectiveAndStarTextsTakeTheFilmsNumbers) {
  struct Case {
    const char* film;  // its row: Type, AccountType, AccountTime, AccountNumber
    const char* objective;
    const char* third;
    const char* fourth;
  };
  // Type picks the objective and AccountType the third and fourth star texts. F10013 has 3 for
  // both, so its 25 fills two kill lines and its 180 hours appear nowhere; AccountType 2 leaves
  // the third line empty.
  const Case cases[] = {
      {"F10011", "Open 3 supply crates", "Shop not used", "Done within 120 hours"},  // 2, 1, 120, 3
      {"F10012", "Hold out for 6 hours", "", "Done within 6 hours"},                  // 4, 2, 6, 20
      {"F10013", "Kill 25 zombies", "Kill 25 zombies", "Health at 50% or more"},      // 3, 3, 180, 25
      {"F10014", "Kill every zombie", "Kill 30 zombies", "Done within 210 hours"},    // 1, 4, 210, 30
      {"F10016", "Reach the escape point", "", "Done within 120 hours"},               // 5, 2, 120, 40
  };
  SelectFilm& picker = Make(35);
  picker.Open();
  eng::Object& block = picker.object();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.film);
    // Progress has to be stored before the tap, or the film would show question marks instead of
    // its texts.
    Records().SetInt(c.film, 1);
    for (const eng::Ref<FilmToogle>& entry : picker.filmToggles)
      if (entry->GetArgs().Name == c.film) picker.OnClickOpen(*entry);
    EXPECT_EQ(Words(block, "Panel/Shown/FilmName"), Language::Instance().GetText(std::string(c.film) + "Name"));
    EXPECT_EQ(Words(block, "Panel/FilmTarget"), c.objective);
    EXPECT_EQ(Words(block, "Panel/StarText1"), "No death");
    EXPECT_EQ(Words(block, "Panel/StarText2"), "No medicine used");
    EXPECT_EQ(Words(block, "Panel/StarText3"), c.third);
    EXPECT_EQ(Words(block, "Panel/StarText4"), c.fourth);
  }
  // An objective or star type without a text keeps what was shown before.
  picker.currectArgs.Type = 6;
  picker.currectArgs.AccountType = 5;
  // UpdateInfo is called directly because a tap or an opening would choose a film again and
  // replace the edited values. The texts kept are those of F10016, the last case.
  picker.UpdateInfo();
  EXPECT_EQ(Words(block, "Panel/FilmTarget"), "Reach the escape point");
  EXPECT_EQ(Words(block, "Panel/StarText4"), "Done within 120 hours");
}

TEST_F(MapsFilm, AFilmWithoutAPictureShowsTheFirstFilmsOne) {
  SelectFilm& picker = Make(1);
  picker.Open();
  picker.currectArgs.Name = "F99999";
  // Neither name has a picture, but the two images differ: the film image falls back to a fixed
  // one, while the map image is left alone.
  picker.currectArgs.SceneName = "9999";
  picker.UpdateInfo();
  EXPECT_EQ(picker.filmImage->sprite, "Textures/Film/F10011");
  EXPECT_EQ(picker.bgFilm->sprite, "Textures/Level/1001") << "a missing map picture keeps the one shown";
}

TEST_F(MapsFilm, ATappedFilmStaysChosenUntilTheCloseMovesTheHighlightBack) {
  Records().SetInt("F10012", 1);
  SelectFilm& picker = Make(3);
  picker.Open();
  picker.OnClickOpen(*picker.filmToggles[1]);
  EXPECT_EQ(Highlighted(picker), 1);
  EXPECT_EQ(Args().levelXmlName, "F10012");
  // Closing resets only the highlight, so for a while the lit entry and the written choice differ.
  picker.BackOnClick();
  EXPECT_EQ(Highlighted(picker), 2);
  EXPECT_EQ(Args().levelXmlName, "F10012") << "kept until the next opening";
  picker.Open();
  EXPECT_EQ(Args().levelXmlName, "F10013");
}

TEST_F(MapsFilm, TheStartRunsOnTheChoiceWrittenBefore) {
  Records().SetInt("F10011", 2);
  SelectFilm& picker = Make(1);
  // No entry is tapped, so the choice the start uses is the one Open wrote.
  picker.Open();
  eng::LogCapture log;
  picker.StartGame();
  EXPECT_TRUE(log.Contains("Maps: start F10011 (scene 12)"));
}

}  // namespace
