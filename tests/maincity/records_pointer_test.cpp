// The records panels' controls pressed where docs/maincity-records.md says
// they stand on the 1334 x 750 screen (the hub tour's centres), by a finger
// and by the mouse, and the bestiary's list scrolled by the wheel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/data/consts.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/platform/device.h"
#include "engine/render/render_module.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/toggle.h"
#include "maincity/enemy_title.h"
#include "maincity/enemy_toggle.h"
#include "maincity/options.h"
#include "maincity/options_country.h"
#include "maincity/title.h"
#include "services_settings.h"
#include "tests/maincity/records_fixture.h"
#include "tests/support/offscreen_gl.h"

namespace {

// Feeds presses, wheel turns and keys to a scripted input source, so they reach the panels through
// the input module instead of direct calls on a button. A test builds its panel, lets it run for
// half a second, then taps fixed screen points and reads what changed: the store, the device's
// last address, the log or a file. Tap gives the press and the release a frame each, so the panel
// can react to both in turn.
class RecordsPointer : public recordstest::Hub {
 protected:
  eng::TestInputSource& input() { return engine.Module<eng::InputModule>().UseTestSource(); }
  // A press and a release at one screen point (bottom-left origin).
  void Tap(float x, float y, int pointer = 1) {
    input().Press(pointer, {x, y});
    RunSeconds(recordstest::kFrame);
    input().Release(pointer, {x, y});
    RunSeconds(recordstest::kFrame);
  }
};

TEST_F(RecordsPointer, SettingsControlsAtTheirDocumentedCentres) {
  Options& options = Panel<Options>("Options");
  options.Init();
  RunSeconds(0.5f);
  const struct {
    float x, y;
    int pointer;
    std::string_view key;
    int stored;
  } presets[] = {{587, 535, 1, Consts::S_SetQuality, 0}, {987, 535, 0, Consts::S_SetQuality, 2},
                 {787, 535, 2, Consts::S_SetQuality, 1}};
  for (const auto& p : presets) {
    Tap(p.x, p.y, p.pointer);
    // The fallback of -1 matches no preset, so a tap that misses its button and stores nothing
    // fails here.
    EXPECT_EQ(Store().GetInt(p.key, -1), p.stored) << p.x;
  }
  const struct {
    float y;
    std::string_view key;
  } switches[] = {{457, Consts::S_OptionMuisc}, {395, Consts::S_OptionSound}, {333, Consts::S_LockedFps}};
  for (const auto& s : switches) {
    // The expected value is the opposite of the stored one, a missing key counting as 0: before =
    // 0 expects 1, a nonzero before expects 0.
    const int before = Store().GetInt(s.key, 0);
    Tap(847, s.y);
    EXPECT_EQ(Store().GetInt(s.key, -1), before ? 0 : 1) << s.key;
  }
  const struct {
    float x;
    const char* language;
  } languages[] = {{565, "HongKong"}, {769, "English"}, {973, "Korea"}, {361, "Chinese"}};
  // Chinese is tapped last, when Korea is on, so its tap is a change too; a tap on the language
  // already chosen would store nothing.
  for (const auto& l : languages) {
    Tap(l.x, 215, 0);
    EXPECT_EQ(Store().GetString(Consts::S_Language, ""), l.language);
  }
  Tap(667, 120);
  EXPECT_EQ(engine.device().lastOpenedURL(), settings::kQuillstonePage);
}

TEST_F(RecordsPointer, ABestiaryEntryOpensByATapAndTheListScrollsByTheWheel) {
  EnemyTitle& bestiary = Panel<EnemyTitle>("EnemyTitle");
  bestiary.point = &stand->transform();
  bestiary.lightEnemy = light;
  bestiary.Init(nullptr);
  bestiary.Open();
  RunSeconds(0.5f);
  // The two entries' centres are 388 - 232 = 156 apart, and the lower one has the higher index.
  Tap(150, 388);
  EXPECT_EQ(bestiary.currectIndex, 1);
  Tap(150, 232, 0);
  EXPECT_EQ(bestiary.currectIndex, 2);
  ASSERT_TRUE(bestiary.sb);
  input().Scroll({150, 400}, {0, -120});
  RunSeconds(0.2f);
  // A value of 1 is the top of the list, so anything below it shows movement; the distance is left
  // open.
  EXPECT_LT(bestiary.sb->value, 1) << "the wheel moves the list down";
}

TEST_F(RecordsPointer, TheStatisticsBackAndShotButtonsTakeTaps) {
  // The picture needs a renderer; one opened here also keeps the driver
  // loaded, whose own allocations the leak check cannot name.
  eng::RenderModule& render = engine.Module<eng::RenderModule>();
  OPEN_OFFSCREEN_OR_SKIP(render, 1334, 750);
  const std::filesystem::path folder = FreshDataFolder("records_pointer_shot");
  Title& title = Panel<Title>("Title");
  title.Init(nullptr);
  title.Open();
  RunSeconds(0.5f);
  eng::LogCapture log;
  Tap(110, 680);
  EXPECT_TRUE(log.Contains("Title: back"));
  Tap(667, 100, 0);
  // The picture is written only at the end of a frame, so more frames run before the file is
  // looked for.
  RunSeconds(0.1f);
  EXPECT_TRUE(std::filesystem::exists(folder / "Title.png"));
  std::filesystem::remove_all(folder);
}

TEST_F(RecordsPointer, EscapePressesTheShownBackButton) {
  Options& options = Panel<Options>("Options");
  options.Init();
  RunSeconds(0.5f);
  eng::LogCapture log;
  input().KeyDown(eng::Key::Escape);
  RunSeconds(recordstest::kFrame);
  // Letting the key go makes the later KeyDown a new press, and the count of 1 shows that one down
  // and up press the button once.
  input().KeyUp(eng::Key::Escape);
  RunSeconds(recordstest::kFrame);
  EXPECT_EQ(log.Count("Options: back"), 1u);
  options.object().SetActive(false);
  input().KeyDown(eng::Key::Escape);
  RunSeconds(recordstest::kFrame);
  EXPECT_EQ(log.Count("Options: back"), 1u) << "not while the panel is hidden";
}

}  // namespace
