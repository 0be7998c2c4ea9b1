// The built results block itself: it loads cleanly with every widget of the
// panel set, every text it shows exists in each language, the panel keeps
// clear of the screen's sides at 4:3 and 19.5:9, and the share button
// sends the frame's screenshot, or nothing when none could be written.
#include <filesystem>

#include "engine/core/rect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/hud/results_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using resultstest::ResultsScene;

// Builds the results block in a new scene for each case and inspects its references, language art,
// texts, screen rectangles and share action. Conditions such as the language, the screen size or
// the temporary folder are set before the panel is opened. Simulated real seconds then bring it to
// the state being checked, since the badge and the share both come later than the call that causes
// them. The layout case also needs a scaled canvas above the block and an explicit layout pass
// before rectangles are read.
TEST(ResultsTemplate, LoadsCleanlyWithEveryWidgetSet) {
  ResultsScene scene("1001");
  ASSERT_NE(scene.panel, nullptr);
  EXPECT_EQ(scene.log.CountAt(eng::LogLevel::Error), 0u);
  const Accounts& p = *scene.panel;
  // Each entry joins a group of references, and a single unset one turns the whole group false.
  const bool widgets[] = {p.levelNameTextUI && p.hightScoreTextUI && p.lefeTimeTextUI && p.scoreUI,
                          p.GoManCityBtn && p.newAni && p.newReChina && p.newReEnglish && p.dta,
                          p.rewardGo && p.rewardMoneyText && p.niubi && p.newDateText && p.leftText,
                          p.killScoreText && p.doubleReverd && p.levelModel && p.defModel && p.rescueModel,
                          p.filmMode && p.levelReward && p.defwaveText && p.rewardText && p.loading && p.adFail,
                          p.taskType && p.filmReward && p.filmRewardText && p.filmunLockText && p.gemFilmImage &&
                              p.goldFilmImage};
  for (bool set : widgets) EXPECT_TRUE(set);
  // The sizes are asserted first, because the loops over these two lists would pass without
  // checking anything if the lists were empty.
  ASSERT_EQ(p.lvs.size(), 3u);
  ASSERT_EQ(p.threeStartText.size(), 4u);
  for (const auto& star : p.lvs) EXPECT_TRUE(star);
  for (const auto& line : p.threeStartText) EXPECT_TRUE(line);
  for (const auto& text : p.texts) EXPECT_TRUE(text);
  EXPECT_FALSE(scene.root->activeSelf());  // hidden until a variant opens it
}

// Chinese art goes with the exact name "Chinese". Another name, or an empty one, gets the English
// art, as "Korea" shows.
TEST(ResultsTemplate, TheRecordBadgeShowsTheArtOfTheChosenLanguage) {
  for (const char* chosen : {"Chinese", "English", "Korea", ""}) {
    SCOPED_TRACE(chosen);
    ResultsScene scene("1001");
    DataCenter::Instance().m_UserArgs.language = chosen;
    // 500 kills and 1 hour make 600 points, which has to set a record, since the badge art is
    // visible only together with the badge.
    scene.Ready().ShowLevel(500, 1, 0);
    scene.RunRealSeconds(3);
    const bool chinese = std::string(chosen) == "Chinese";
    EXPECT_EQ(scene.ShownAt("Frame/NewRecord/NewReChina"), chinese);
    EXPECT_EQ(scene.ShownAt("Frame/NewRecord/NewReEnglish"), !chinese);
  }
}

TEST(ResultsTemplate, EveryShownTextExistsInEachLanguage) {
  struct Variant {
    const char* level;
    // A plain function pointer is enough here because the lambdas below capture nothing.
    void (*show)(Accounts&);
  };
  const Variant variants[] = {
      {"1001", [](Accounts& a) { a.ShowLevel(9000, 3, 0); }},
      {"B2", [](Accounts& a) { a.ShowLevel(9000, 3, 0); }},
      {"2001", [](Accounts& a) { a.ShowDefType(4, 100); }},
      {"F10023", [](Accounts& a) { a.ShowFilm(true, false, false, 1, 1, 50); }},
      {"F10014", [](Accounts& a) { a.ShowFilm(false, true, false, 1, 1, 50); }},
  };
  for (eng::SystemLanguage language : {eng::SystemLanguage::Chinese, eng::SystemLanguage::ChineseTraditional,
                                       eng::SystemLanguage::English, eng::SystemLanguage::Korean,
                                       eng::SystemLanguage::Japanese}) {
    for (const Variant& v : variants) {
      SCOPED_TRACE(std::string(v.level) + " in column " + std::to_string(Language::ColumnIndex(language)));
      ResultsScene scene(v.level, language);
      scene.records().SetInt(v.level, 1);
      v.show(scene.Ready());
      scene.RunRealSeconds(3);
      // The failed-ad notice and the loading block are not part of a normal result, so they are
      // brought up by hand to have their texts checked too.
      scene.panel->AdFail1();
      scene.At("Loading").SetActive(true);
      for (const eng::Text* text : scene.root->GetComponentsInChildren<eng::Text>()) {
        // Texts under a hidden parent are skipped, so each variant answers just for what it really
        // shows.
        if (!text->object().activeInHierarchy()) continue;
        // Searched for as a part of the text, because a missing entry may sit inside a longer
        // composed line.
        EXPECT_EQ(text->text.find(Language::kUndefinedText), std::string::npos) << text->object().name();
      }
    }
  }
}

TEST(ResultsTemplate, ThePanelKeepsClearOfTheScreenSides) {
  struct Screen {
    int width;
    int height;
    // 0 scales by width and 1 by height. 1024 x 768 at 0 gives 1024 / 1334, about 0.77, and 2436 x
    // 1125 at 1 gives 1125 / 750 = 1.5.
    float match;
  };
  for (const Screen& s : {Screen{1334, 750, 1}, Screen{1024, 768, 0}, Screen{2436, 1125, 1}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    ResultsScene scene("1001");
    scene.engine.device().SetScreenSize(s.width, s.height);
    eng::Object& canvas = scene.engine.CreateObject("UILevel_IphoneX");
    canvas.AddComponent<eng::RectTransform>();
    canvas.AddComponent<eng::Canvas>();
    eng::CanvasScaler& scaler = canvas.AddComponent<eng::CanvasScaler>();
    scaler.uiScaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1334, 750};
    scaler.matchWidthOrHeight = s.match;
    scene.root->transform().SetParent(&canvas.transform(), false);
    scene.Ready().ShowLevel(9000, 1, 0);
    scene.RunRealSeconds(1);
    // The rectangles are read right after this, so the layout has to reflect the new canvas, its
    // scale and the end of the wait.
    scene.engine.Module<eng::UiSystem>().Layout();
    // The margin is in reference units and grows with the canvas: 44 units are 66 pixels at a
    // scale of 1.5.
    const float margin = 44 * scaler.ComputeScaleFactor({s.width, s.height});
    for (const char* path : {"Frame", "Frame/Buttons/GoManCityBtn", "Frame/Buttons/ShareButton"}) {
      const eng::Rect r = scene.At(path).GetComponent<eng::RectTransform>()->screenRect();
      // Half a pixel is allowed for rounding at the sides. Top and bottom need no margin, just to
      // stay on the screen.
      EXPECT_GE(r.xMin(), margin - 0.5f) << path;
      EXPECT_LE(r.xMax(), s.width - margin + 0.5f) << path;
      EXPECT_GE(r.yMin(), 0) << path;
      EXPECT_LE(r.yMax(), s.height) << path;
    }
  }
}

TEST(ResultsTemplate, ShareSendsTheScreenshotAfterTheFrameOrNothing) {
  for (bool writable : {true, false}) {
    SCOPED_TRACE(writable);
    testsupport::TempFolder folder;
    ResultsScene scene("1001");
    scene.engine.device().SetTemporaryFolder(folder.path());
    scene.platform->screenWritable = writable;
    scene.Ready().ShowLevel(100, 1, 0);
    scene.At("Frame/Buttons/ShareButton").GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(scene.platform->captures.empty());  // not before the frame has ended
    scene.RunRealSeconds(0.05f);
    const std::string file = (folder.path() / "shared img.png").string();
    // The capture is attempted in both cases with the same path. An unwritable screenshot stops
    // the share, not the attempt.
    EXPECT_EQ(scene.platform->captures, std::vector<std::string>{file});
    EXPECT_EQ(scene.platform->shares,
              writable ? std::vector<std::string>{file + "|Subject goes here|Hello world!"} : std::vector<std::string>{});
    // The error must appear exactly when the file could not be written, so a successful share logs
    // no such line.
    EXPECT_EQ(scene.log.Contains("nothing shared", eng::LogLevel::Error), !writable);
  }
}

}  // namespace
