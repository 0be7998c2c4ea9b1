// The story-mission results on the built panel and the built mission table:
// the four rating lines and the stars they give, the progress value a run
// leaves, what it pays, the missions and maps a first clear opens, and
// damaged progress records.
#include <climits>
#include <cmath>

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/hud/results_fixture.h"

namespace {

using resultstest::ResultsScene;

// A run of a mission: what the level root hands over.
struct FilmRun {
  // The defaults meet each limit used in these tests, so {} stands for a win with nothing missed,
  // and a row spells out a run only where it needs other figures.
  bool dead = false;
  bool drug = false;
  bool shop = false;
  int hours = 1;
  // A share of full health, so 0.5 just meets the line that asks for 50%.
  float hp = 1;
  int kills = 100;
};

void ShowWon(ResultsScene& scene, const FilmRun& run) {
  // ShowFilm has no argument for medicine; the panel takes it from the shared user arguments. It
  // is therefore set before the call, and on each call, so that no earlier value lingers.
  DataCenter::Instance().m_UserArgs.IsUseDrug = run.drug;
  scene.Ready().ShowFilm(true, run.dead, run.shop, run.hours, run.hp, run.kills);
}

// 'G' a met line, 'R' an unmet one, '-' a line left as the template has it.
std::string Colours(const ResultsScene& scene) {
  std::string out;
  for (int i = 1; i <= 4; ++i) {
    const eng::Color c = scene.At("Frame/filmMode/Line" + std::to_string(i)).GetComponent<eng::Text>()->color;
    out += c == scene.panel->filmGreen ? 'G' : c == eng::Color::Red() ? 'R' : '-';
  }
  return out;
}

int StarsShown(const ResultsScene& scene) {
  int n = 0;
  // ShownAt asks whether the star is active in the hierarchy, so stars under a hidden parent count
  // as none.
  for (int i = 1; i <= 3; ++i) n += scene.ShownAt("Frame/filmMode/Stars/Star" + std::to_string(i)) ? 1 : 0;
  return n;
}

// In these rows four met lines give three stars, two or three give two, and fewer give one,
// because a won mission keeps at least one star: RRRR gives 1, GRGR and GGGR give 2, GGGG gives 3.
TEST(ResultsFilm, RatingLinesGiveTheStars) {
  struct Case {
    const char* film;  // F10011..F10014 rate by types 1 to 4
    FilmRun run;
    const char* line3;
    const char* line4;
    const char* colours;
    int stars;
  };
  const Case cases[] = {
      {"F10011", {true, true, true, 121, 1, 0}, "Shop not used", "Done within 120 hours", "RRRR", 1},
      {"F10011", {false, false, false, 120, 0, 0}, "Shop not used", "Done within 120 hours", "GGGG", 3},
      {"F10012", {}, "", "Kill 20 zombies", "GG--", 2},  // type 2 rates two lines only
      {"F10013", {false, false, false, 1, 0.5f, 25}, "Kill 25 zombies", "Health at 50% or more", "GGGG", 3},
      {"F10013", {false, false, false, 1, 0.49f, 24}, "Kill 25 zombies", "Health at 50% or more", "GGRR", 2},
      {"F10013", {false, true, false, 1, NAN, 25}, "Kill 25 zombies", "Health at 50% or more", "GRGR", 2},
      {"F10014", {false, false, false, 210, 1, 30}, "Kill 30 zombies", "Done within 210 hours", "GGGG", 3},
      {"F10014", {false, false, false, 211, 1, 30}, "Kill 30 zombies", "Done within 210 hours", "GGGR", 2},
      {"F10014", {true, false, false, 211, 1, 29}, "Kill 30 zombies", "Done within 210 hours", "RGRR", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.film) + " " + c.colours);
    ResultsScene scene(c.film);
    scene.records().SetInt(c.film, 4);  // a replay: the rating alone
    std::vector<bool> crosshair;
    KvEventCenter::Instance().AddListener(ev::ShowCorssHairBody_0b, [&](bool shown) { crosshair.push_back(shown); });
    ShowWon(scene, c.run);
    EXPECT_EQ(crosshair, std::vector<bool>{false});
    EXPECT_TRUE(scene.ShownAt("Frame/filmMode"));
    EXPECT_FALSE(scene.ShownAt("Frame/levelModel"));
    EXPECT_FALSE(scene.ShownAt("Frame/HightScore"));
    EXPECT_EQ(scene.TextAt("Frame/filmMode/TaskType"), "Mission complete");
    EXPECT_EQ(scene.TextAt("Frame/filmMode/Line1"), "No death");
    EXPECT_EQ(scene.TextAt("Frame/filmMode/Line2"), "No medicine used");
    EXPECT_EQ(scene.TextAt("Frame/filmMode/Line3"), c.line3);
    EXPECT_EQ(scene.TextAt("Frame/filmMode/Line4"), c.line4);
    EXPECT_EQ(Colours(scene), c.colours);
    EXPECT_EQ(StarsShown(scene), c.stars);
  }
}

// Progress 1 is open but not cleared; 2 to 4 are cleared with one to three stars. A win leaves the
// greater of the old value and stars + 1. The first clear pays 30 gems and reaching 4 pays 50
// more, so 1 to 4 pays 80, 3 to 4 pays 50 and 2 to 3 pays nothing.
TEST(ResultsFilm, ProgressOnlyRisesAndPaysByWhatItReached) {
  struct Case {
    int stored;
    FilmRun run;  // on F10014, rating type 4
    int storedAfter;
    int gems;
    int gold;
  };
  // These runs sit on the edge of F10014's limits: three meets 30 kills and 210 hours exactly, two
  // is an hour late, and one misses all four lines yet still wins.
  const FilmRun three{false, false, false, 210, 1, 30};
  const FilmRun two{false, false, false, 211, 1, 30};
  const FilmRun one{true, true, false, 211, 1, 0};
  const Case cases[] = {
      {1, three, 4, 80, 0},  // first clear
      {1, two, 3, 30, 0},
      {1, one, 2, 30, 0},
      {2, two, 3, 0, 0},
      {2, three, 4, 50, 0},
      {3, two, 3, 0, 0},
      {3, three, 4, 50, 0},
      {4, three, 4, 0, 350},  // the mission's own gold
      {4, two, 4, 0, 0},
      {0, three, 0, 0, 0},  // locked: nothing
      {7, three, 7, 0, 0},  // damaged: kept, nothing paid
      {-2, three, -2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + " -> " + std::to_string(c.storedAfter));
    ResultsScene scene("F10014");
    scene.records().SetInt("F10014", c.stored);
    scene.records().SetInt("S_MaxFilm", 9);
    const int gems = scene.records().GetGem(), gold = scene.records().GetGold();
    ShowWon(scene, c.run);
    EXPECT_EQ(scene.records().GetInt("F10014", 0), c.storedAfter);
    EXPECT_EQ(scene.records().GetGem() - gems, c.gems);
    EXPECT_EQ(scene.records().GetGold() - gold, c.gold);
    // No row pays in both currencies, so the sum is the one figure shown beside its icon.
    const int paid = c.gems + c.gold;
    EXPECT_EQ(scene.ShownAt("Frame/filmMode/FilmReward"), paid > 0);
    EXPECT_EQ(scene.ShownAt("Frame/Buttons/DoubleReward"), paid > 0);
    if (paid > 0) {
      EXPECT_EQ(scene.TextAt("Frame/filmMode/FilmReward/FilmRewardText"), "x" + std::to_string(paid));
      EXPECT_EQ(scene.ShownAt("Frame/filmMode/FilmReward/GemIcon"), c.gems > 0);
      EXPECT_EQ(scene.ShownAt("Frame/filmMode/FilmReward/GoldIcon"), c.gold > 0);
    }
    EXPECT_EQ(scene.records().GetInt("S_MaxFilm", 0), c.stored == 1 ? 10 : 9);
    EXPECT_EQ(scene.log.Contains("outside 0 to 4", eng::LogLevel::Error), c.stored < 0 || c.stored > 4);
    // The time scale is 0 while the panel is open, so the leave button has to come alive on
    // unscaled time, and it must do so even when nothing was paid.
    scene.RunRealSeconds(3);
    EXPECT_TRUE(scene.LeaveInteractable());
  }
}

// A first clear sets the mission numbered 10011 + count to 1 and raises the count by one: with 13
// that is F10024, and the count becomes 14.
TEST(ResultsFilm, AFirstClearOpensTheNextMissionAndItsMap) {
  struct Case {
    const char* film;
    int maxFilm;
    int nextStored;  // of "F" + (maxFilm + 10011), before
    int nextAfter;
    int maxFilmAfter;
    const char* map;
    const char* unlockText;
  };
  // The last three rows are the edges: a next mission already at 4 stays at 4, one that does not
  // exist gets no record though the count still rises, and INT_MAX stays put instead of wrapping.
  const Case cases[] = {
      {"F10023", 13, 0, 1, 14, "1002", "Survival map opened: Chemical plant"},  // Index 13
      {"F10013", 3, 0, 1, 4, "1001", "Survival map opened: Abandoned town"},    // Index 3
      {"F10014", 4, 4, 4, 5, nullptr, ""},  // opening never lowers a cleared mission
      {"F10045", 35, 0, 0, 36, nullptr, ""},  // the last mission has no successor
      {"F10014", INT_MAX, 0, 0, INT_MAX, nullptr, ""},  // a count near the limit names none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.film) + " after " + std::to_string(c.maxFilm));
    ResultsScene scene(c.film);
    scene.records().SetInt(c.film, 1);
    scene.records().SetInt("S_MaxFilm", c.maxFilm);
    // Widened before the addition, because 10011 + INT_MAX is 2147493658 and does not fit an int.
    const long long nextId = 10011LL + c.maxFilm;
    const std::string next = "F" + std::to_string(nextId);
    scene.records().SetInt(next, c.nextStored);
    ShowWon(scene, {});
    EXPECT_EQ(scene.records().GetInt(next, 0), c.nextAfter);
    EXPECT_EQ(scene.records().GetInt("S_MaxFilm", 0), c.maxFilmAfter);
    EXPECT_EQ(scene.records().GetInt(c.film, 0), 4);
    // Four maps are read, so opening a wrong one beside the right one fails too. The null test on
    // c.map comes first because a std::string must not be built from null.
    for (const char* map : {"1001", "1002", "1003", "1004"})
      EXPECT_EQ(scene.records().GetString(map, ""), c.map && std::string(map) == c.map ? "true" : "") << map;
    EXPECT_EQ(scene.TextAt("Frame/filmMode/UnLockText"), c.unlockText);
  }
}

// A count of -40 is taken as 1, so the next mission is 10011 + 1, F10012, and the count is stored
// as 2.
TEST(ResultsFilm, ADamagedMissionCountBelowOneCountsFromTheFirst) {
  ResultsScene scene("F10011");
  scene.records().SetInt("F10011", 1);
  scene.records().SetInt("S_MaxFilm", -40);
  ShowWon(scene, {});
  EXPECT_EQ(scene.records().GetInt("F10012", 0), 1);
  EXPECT_EQ(scene.records().GetInt("S_MaxFilm", 0), 2);
  EXPECT_TRUE(scene.log.Contains("S_MaxFilm", eng::LogLevel::Error));
}

TEST(ResultsFilm, AFailedMissionHidesTheLinesAndChangesNoRecord) {
  ResultsScene scene("F10014");
  scene.records().SetInt("F10014", 1);
  scene.records().SetInt("S_MaxFilm", 4);
  const int gems = scene.records().GetGem();
  // Called directly because ShowWon can only report a win. The stored 1 has to survive, so that a
  // later win still counts and pays as the first clear.
  scene.Ready().ShowFilm(false, true, false, 3, 0, 2);
  EXPECT_EQ(scene.TextAt("Frame/filmMode/TaskType"), "Mission failed");
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(scene.ShownAt("Frame/filmMode/Line" + std::to_string(i)));
  EXPECT_EQ(StarsShown(scene), 0);
  EXPECT_EQ(scene.records().GetInt("F10014", 0), 1);
  EXPECT_EQ(scene.records().GetInt("S_MaxFilm", 0), 4);
  EXPECT_EQ(scene.records().GetGem(), gems);
  EXPECT_FALSE(scene.ShownAt("Frame/filmMode/FilmReward"));
  EXPECT_FALSE(scene.ShownAt("Frame/Buttons/DoubleReward"));
  EXPECT_EQ(scene.TextAt("Frame/LevelNameText"), "Town operation 4");
}

TEST(ResultsFilm, TheDoubleRewardPaysGemsInTheSameCurrency) {
  ResultsScene scene("F10011");
  scene.records().SetInt("F10011", 1);
  // The death costs one line of four and leaves two stars, so the first clear pays its 30 without
  // the 50 for three stars.
  ShowWon(scene, {true, false, false, 1, 1, 0});  // 30 gems
  scene.RunRealSeconds(1);
  // Read after the first payment, so the difference below is the second 30 alone, while the text
  // shows the total of 60.
  const int gems = scene.records().GetGem();
  ASSERT_TRUE(scene.ads->DeliverLoad());
  scene.ads->ScriptShow(eng::RewardedVideoOutcome::Completed);
  scene.panel->GetDoubleRewardVido();
  scene.RunRealSeconds(0.2f);
  EXPECT_EQ(scene.records().GetGem() - gems, 30);
  EXPECT_EQ(scene.TextAt("Frame/filmMode/FilmReward/FilmRewardText"), "x60");
}

TEST(ResultsFilm, AMapWithNoMissionGetsTheSurvivalResults) {
  ResultsScene scene("1005");
  // The fallback scores the run as survival: 4000 kills plus 100 for each of the 2 hours makes
  // 4200, which is also stored as the level's best.
  scene.Ready().ShowFilm(true, false, false, 2, 1, 4000);
  EXPECT_TRUE(scene.panel->shown());
  EXPECT_TRUE(scene.ShownAt("Frame/levelModel"));
  EXPECT_FALSE(scene.ShownAt("Frame/filmMode"));
  EXPECT_EQ(scene.panel->S, 4200);
  EXPECT_EQ(scene.records().GetInt("1005Score", 0), 4200);
  EXPECT_TRUE(scene.log.Contains("has no story mission"));
}

}  // namespace
