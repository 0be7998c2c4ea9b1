/*
 * Drives the on-screen log through a real engine and an overlay that records what a draw pass put
 * on the screen. Console builds both and starts one ScreenLog; its helpers work out from the log's
 * own geometry fields where a button, a line or the slider belongs. A test typically changes state
 * through a queued press, PrintMsg or a field, calls Draw, and then reads labels and quads from
 * the returned Pass. Log lines, the stop flag and the scroll value are static in ScreenLog, so
 * they outlive a Console, while showLog and moveLeftDis belong to one instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/textures.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "foundation/foundation_components.h"
#include "foundation/frame_helper.h"
#include "foundation/screen_log.h"
#include "tests/foundation/overlay_fixture.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace {

using eng::Rect;
using overlaytest::Ink;
using overlaytest::Pass;

// A console on a screen of the given size, started, with its background
// picture in the assets unless told otherwise.
class Console {
 public:
  // The screen size has to be set before the component is added and the frame runs, because the
  // log takes its geometry from the screen when it starts. Until that frame has run the log draws
  // nothing, and the rect helpers below would work with unset fields.
  explicit Console(int width = 1334, int height = 750, bool withPicture = true) : engine(Config(assets, withPicture)), width_(width) {
    engine.device().SetScreenSize(width, height);
    log = &engine.CreateObject("ScreenLog").AddComponent<ScreenLog>();
    engine.RunFrame(0.02f);
  }

  // Buttons stand side by side from btnX without gaps. On the default screen slot 0 begins at x =
  // 333 and slot 3 at 333 + 3 * 133 = 732.
  Rect ButtonRect(int slot) const { return {log->btnX + slot * log->btnW, log->btnY, log->btnW, log->btnH}; }
  // Only hands the click to the overlay. The log reacts to it in the next Draw, so a test must
  // draw once before it checks the effect.
  void PressButton(int slot) { overlay.Click(ButtonRect(slot).center()); }
  // Returns a copy of the label's text, so passing a temporary Pass straight from Draw is fine. A
  // slot with no label gives "(no button)", which makes a failed comparison readable instead of
  // dereferencing null.
  std::string ButtonText(const Pass& pass, int slot) const {
    const auto* label = pass.LabelAt(ButtonRect(slot));
    return label ? label->ink : "(no button)";
  }
  // Scrolling left moves the left edge and widens the rect by the same amount, so the right edge
  // stays put. With btnW = 133 and a scroll of 266, x goes from 66.5 to -199.5 and the width from
  // 1334 to 1600; both end at 1400.5.
  Rect LineRect(int row) const {
    return {log->btnW / 2 - log->moveLeftDis, log->btnH + row * log->charH, Width() + log->moveLeftDis, log->charH};
  }
  // Fills the strip of half a button's width to the left of unscrolled lines, and is as tall as
  // the block of lines.
  Rect SliderRect() const { return {0, log->btnH, log->btnW / 2, ScreenLog::MAX_PRIVATE * log->charH}; }

  // The labels of a pass that show log lines (the buttons' are above them).
  std::vector<overlaytest::DrawnLabel> Lines(const Pass& pass) const {
    std::vector<overlaytest::DrawnLabel> lines;
    for (const auto& label : pass.labels) {
      // The first log line starts exactly at btnH, so the comparison must include equality. Button
      // labels start at y = 0 and fall out.
      if (label.rect.y >= log->btnH) lines.push_back(label);
    }
    return lines;
  }

  // Adds one-line messages until the store holds `count` lines.
  static void FillTo(int count) {
    for (int i = static_cast<int>(ScreenLog::linesText.size()); i < count; ++i) {
      ScreenLog::PrintMsg("line " + std::to_string(i), eng::LogLevel::Info);
    }
  }

  // Declaration order is construction order here: the folder must exist before Config writes into
  // it and hands its root to the engine, and the overlay needs a finished engine.
  testsupport::AssetFolder assets;
  eng::Engine engine;
  overlaytest::Overlay overlay{engine};
  // Points at the component on the engine's object; Console does not own it and must not delete
  // it.
  ScreenLog* log = nullptr;

 private:
  // Static because it runs while the engine member is still being initialised, when the rest of
  // Console is not yet built. The picture is therefore on disk before the engine exists.
  static eng::EngineConfig Config(const testsupport::AssetFolder& assets, bool withPicture) {
    if (withPicture) assets.Write("Textures/logbg.png", "picture");  // only looked up, never decoded
    return eng::EngineConfig{assets.root()};
  }
  float Width() const { return static_cast<float>(width_); }

  int width_;
};

// The tests count lines from an empty store, with the start line at index 0, and expect logging
// not to be stopped. Since that state is static, it must be fresh for each test.
class ScreenLogConsoleTest : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
};

// One screen size and the pixel values expected from it.
struct ScreenCase {
  int width, height;
  float btnX, btnW, btnH, charH;
};

TEST_F(ScreenLogConsoleTest, TheGeometryComesFromTheScreenSizeInWholePixels) {
  // The expected values work out as width / 4, width / 10, height / 10 and height / 36 with the
  // fraction dropped. For 1023 x 767 that is 255.75, 102.3, 76.7 and 21.3, giving 255, 102, 76 and
  // 21, so rounding to nearest would fail here.
  const ScreenCase cases[] = {
      {1334, 750, 333, 133, 75, 20},    // 333.5, 133.4 and 20.83 are cut
      {1920, 1080, 480, 192, 108, 30},
      {1023, 767, 255, 102, 76, 21},
      {800, 600, 200, 80, 60, 16},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Every round starts another console, which prints into the same static store.
    ScreenLog::ResetStore();
    Console console(c.width, c.height);
    const ScreenLog& log = *console.log;
    EXPECT_EQ(log.btnX, c.btnX);
    EXPECT_EQ(log.btnY, 0);
    EXPECT_EQ(log.btnW, c.btnW);
    EXPECT_EQ(log.btnH, c.btnH);
    EXPECT_EQ(log.charH, c.charH);
    for (const eng::GuiStyle* style : {&log.errorGS, &log.normalGS, &log.warnGS}) {
      EXPECT_EQ(style->fontSize, c.charH);
      EXPECT_EQ(style->background, eng::Color::Clear());
    }
  }
}

TEST_F(ScreenLogConsoleTest, StartingPrintsTheStartLineAndLoadsTheBackground) {
  Console console;
  ASSERT_EQ(ScreenLog::linesText.size(), 1u);
  // Searched for rather than compared whole, because the entry begins with its number and the
  // time.
  EXPECT_NE(ScreenLog::linesText[0].find(": -----start-----Log-------"), std::string::npos);
  EXPECT_EQ(ScreenLog::linesType[0], eng::LogLevel::Info);
  EXPECT_EQ(console.log->back, console.engine.Module<eng::Textures>().Find("Textures/logbg"));
  // The comparison above would also hold for two invalid handles; this check gives it meaning.
  EXPECT_TRUE(console.log->back.valid());
  EXPECT_EQ(console.log->errorGS.textColor, eng::Color::Red());
  EXPECT_EQ(console.log->normalGS.textColor, eng::Color::White());
  EXPECT_EQ(console.log->warnGS.textColor, eng::Color::Yellow());
}

TEST_F(ScreenLogConsoleTest, CollapsedTheConsoleDrawsOnlyTheShowButton) {
  Console console;
  const Pass pass = console.overlay.Draw();
  ASSERT_EQ(pass.labels.size(), 1u);
  EXPECT_EQ(pass.labels[0].rect, console.ButtonRect(0));
  EXPECT_EQ(pass.labels[0].ink, "Show");
  ASSERT_EQ(pass.quads.size(), 1u);  // the button's box
  EXPECT_EQ(pass.quads[0].rect, console.ButtonRect(0));
}

TEST_F(ScreenLogConsoleTest, ExpandedTheConsoleDrawsItsButtonsTheBackgroundAndTheLines) {
  Console console;
  console.log->showLog = true;
  const Pass pass = console.overlay.Draw();

  const char* buttons[] = {"Close", "StopLog", "ToLeft", "Reset"};
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(console.ButtonText(pass, slot), buttons[slot]);
  // The picture spans the full width and begins right under the buttons, 25 lines of 20 pixels
  // high.
  const auto* background = pass.QuadAt({0, 75, 1334, 25 * 20});
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->texture, console.log->back);

  const auto lines = console.Lines(pass);
  ASSERT_EQ(lines.size(), 1u);
  // The rect is written out instead of taken from LineRect, so it also checks that helper. Half of
  // 133 stays 66.5 and is not cut to a whole pixel.
  EXPECT_EQ(lines[0].rect, (Rect{66.5f, 75, 1334, 20}));
  EXPECT_EQ(lines[0].ink, Ink(ScreenLog::linesText[0]));
  EXPECT_EQ(lines[0].pixelSize, 20);
}

TEST_F(ScreenLogConsoleTest, ShowExpandsAndCloseCollapsesDrawingNothingElseInThatPass) {
  Console console;
  console.PressButton(0);
  console.overlay.Draw();  // the Show pass
  EXPECT_TRUE(console.log->showLog);
  // A further pass is needed: the expanded buttons are looked for in the draw after the one that
  // took the press.
  EXPECT_EQ(console.ButtonText(console.overlay.Draw(), 1), "StopLog");

  console.PressButton(0);
  const Pass closing = console.overlay.Draw();
  EXPECT_FALSE(console.log->showLog);
  // The pass that takes the Close press still shows the old caption but stops after that button:
  // one label and one box, with no picture or lines. "Show" appears one pass later.
  ASSERT_EQ(closing.labels.size(), 1u);
  EXPECT_EQ(closing.labels[0].ink, "Close");
  EXPECT_EQ(closing.quads.size(), 1u);
  EXPECT_EQ(console.overlay.Draw().labels[0].ink, "Show");
}

TEST_F(ScreenLogConsoleTest, StopLogDropsMessagesUntilReLogIsPressed) {
  Console console;
  console.log->showLog = true;
  console.PressButton(1);
  console.overlay.Draw();
  EXPECT_TRUE(ScreenLog::m_stopLog);
  // The flag changes in the pass that takes the press, and the caption is read from the pass after
  // it.
  EXPECT_EQ(console.ButtonText(console.overlay.Draw(), 1), "ReLog");

  ScreenLog::PrintMsg("while stopped", eng::LogLevel::Error);
  console.PressButton(1);
  console.overlay.Draw();
  EXPECT_FALSE(ScreenLog::m_stopLog);
  EXPECT_EQ(console.ButtonText(console.overlay.Draw(), 1), "StopLog");
  // The message dropped while stopped never comes back.
  EXPECT_EQ(ScreenLog::linesText.size(), 1u);
  ScreenLog::PrintMsg("after", eng::LogLevel::Info);
  EXPECT_EQ(ScreenLog::linesText.size(), 2u);
}

TEST_F(ScreenLogConsoleTest, ToLeftScrollsTheLinesByAButtonWidthAndResetScrollsBack) {
  Console console;
  console.log->showLog = true;
  console.PressButton(2);
  console.overlay.Draw();
  console.PressButton(2);
  const Pass scrolled = console.overlay.Draw();
  // Each press adds one button width, so two presses give 266.
  EXPECT_EQ(console.log->moveLeftDis, 2 * 133);
  // The lines of the pass that took the press already move.
  EXPECT_EQ(console.Lines(scrolled)[0].rect, (Rect{66.5f - 266, 75, 1334 + 266, 20}));

  console.PressButton(3);
  const Pass reset = console.overlay.Draw();
  EXPECT_EQ(console.log->moveLeftDis, 0);
  EXPECT_EQ(console.Lines(reset)[0].rect, console.LineRect(0));
}

TEST_F(ScreenLogConsoleTest, TheSliderIsThereOnlyFrom26Lines) {
  struct Case {
    int lines;
    bool slider;
    std::size_t shown;
  };
  // The start line is part of the count, so the case of 1 adds no message. From 26 lines on the
  // slider appears and the number of lines drawn stays at 25.
  for (const Case& c : {Case{1, false, 1}, Case{25, false, 25}, Case{26, true, 25}, Case{80, true, 25}}) {
    SCOPED_TRACE(std::to_string(c.lines) + " lines");
    // The lines of the round before would otherwise still be in the store and falsify the count.
    ScreenLog::ResetStore();
    Console console;
    console.log->showLog = true;
    Console::FillTo(c.lines);
    const Pass pass = console.overlay.Draw();
    EXPECT_EQ(pass.QuadAt(console.SliderRect()) != nullptr, c.slider);
    EXPECT_EQ(console.Lines(pass).size(), c.shown);
  }
}

TEST_F(ScreenLogConsoleTest, TheFirstLineShownIsTheSliderValueCutToAWholeNumber) {
  Console console;
  console.log->showLog = true;
  Console::FillTo(40);
  // A new message jumps to the end: the last 25 lines.
  EXPECT_EQ(ScreenLog::verticalValue, 15);
  auto lines = console.Lines(console.overlay.Draw());
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines.front().ink, Ink(ScreenLog::linesText[15]));
  EXPECT_EQ(lines.back().ink, Ink(ScreenLog::linesText[39]));

  // 7.8 tells cutting from rounding: the first line is 7, not 8, and the last is 7 + 24 = 31.
  ScreenLog::verticalValue = 7.8f;
  lines = console.Lines(console.overlay.Draw());
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines.front().rect, console.LineRect(0));
  EXPECT_EQ(lines.front().ink, Ink(ScreenLog::linesText[7]));
  EXPECT_EQ(lines.back().ink, Ink(ScreenLog::linesText[31]));
}

TEST_F(ScreenLogConsoleTest, TheSliderSetsTheFirstLineWhileHeldAndWhereReleased) {
  Console console;
  console.log->showLog = true;
  Console::FillTo(40);
  const Rect slider = console.SliderRect();
  console.overlay.Press(slider.center());  // half way: 7.5 of 15
  auto lines = console.Lines(console.overlay.Draw());
  EXPECT_EQ(ScreenLog::verticalValue, 7.5f);
  EXPECT_EQ(lines.front().ink, Ink(ScreenLog::linesText[7]));

  // The pointer is let go at the top edge without a draw in between, so the release position
  // itself must set the value to 0.
  console.overlay.Release({slider.center().x, slider.yMin()});
  lines = console.Lines(console.overlay.Draw());
  EXPECT_EQ(ScreenLog::verticalValue, 0);
  EXPECT_EQ(lines.front().ink, Ink(ScreenLog::linesText[0]));
}

TEST_F(ScreenLogConsoleTest, ErrorsAndExceptionsAreRedWarningsYellowAndTheRestWhite) {
  Console console;
  console.log->showLog = true;
  const std::pair<eng::LogLevel, eng::Color> kinds[] = {
      {eng::LogLevel::Error, eng::Color::Red()},      {eng::LogLevel::Assert, eng::Color::White()},
      {eng::LogLevel::Warning, eng::Color::Yellow()}, {eng::LogLevel::Info, eng::Color::White()},
      {eng::LogLevel::Exception, eng::Color::Red()},
  };
  // The number of the kind makes each text different, so none is dropped as a repeat.
  for (const auto& [kind, colour] : kinds) ScreenLog::PrintMsg("kind " + std::to_string(int(kind)), kind);
  ScreenLog::PrintMsg("two\nlines", eng::LogLevel::Warning);

  const auto lines = console.Lines(console.overlay.Draw());
  ASSERT_EQ(lines.size(), 8u);  // the start line, five kinds, two lines of one warning
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    SCOPED_TRACE("kind " + std::to_string(int(kinds[i].first)));
    // Index 0 is the start line, hence the offset. With 8 lines the scroll value is 8 - 25 = -17,
    // and drawing still begins at the first stored line.
    EXPECT_EQ(lines[i + 1].color, kinds[i].second);
  }
  EXPECT_EQ(lines[6].color, eng::Color::Yellow());
  EXPECT_EQ(lines[7].color, eng::Color::Yellow());
  EXPECT_EQ(lines[7].ink, "lines");
}

TEST_F(ScreenLogConsoleTest, AMissingBackgroundIsLoggedOnceAndTheConsoleDrawsWithoutIt) {
  // The capture has to exist before the console, whose start looks for the picture.
  eng::LogCapture capture;
  Console console(1334, 750, /*withPicture=*/false);
  // With a second console and three passes, a count of 1 shows that the message comes neither once
  // per instance nor once per draw.
  console.engine.CreateObject("second").AddComponent<ScreenLog>();
  console.engine.RunFrame(0.02f);
  console.log->showLog = true;
  Pass pass;
  for (int i = 0; i < 3; ++i) pass = console.overlay.Draw();

  EXPECT_EQ(capture.Count("Textures/logbg"), 1u);
  EXPECT_FALSE(console.log->back.valid());
  // No plain white block where the picture should be; the rest is there.
  EXPECT_EQ(pass.QuadAt({0, 75, 1334, 500}), nullptr);
  // Slot 3 can only come from the expanded console; the second one is collapsed and draws just its
  // Show button in slot 0.
  EXPECT_EQ(console.ButtonText(pass, 3), "Reset");
  EXPECT_FALSE(console.Lines(pass).empty());
}

TEST_F(ScreenLogConsoleTest, AScreenTooSmallForTheConsoleIsLoggedAndDrawingGoesOn) {
  eng::LogCapture capture;
  // 30 / 36 cut to a whole number makes the line height 0, so this covers drawing with empty
  // rects.
  Console console(8, 30);
  EXPECT_TRUE(capture.Contains("ScreenLog: a screen of 8 x 30 pixels is too small", eng::LogLevel::Error));
  console.log->showLog = true;
  // More than 25 lines, so the pass also meets the condition for the slider while the line height
  // is 0.
  Console::FillTo(30);
  console.overlay.Draw();
  EXPECT_EQ(console.log->charH, 0);
}

TEST_F(ScreenLogConsoleTest, AConsoleDrawsOnlyOnceStartedAndWhileEnabled) {
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  overlaytest::Overlay overlay(engine);
  // Built by hand because Console's constructor already runs the frame that starts the log, and
  // this test needs the state before it.
  ScreenLog& log = engine.CreateObject("ScreenLog").AddComponent<ScreenLog>();
  EXPECT_TRUE(overlay.Draw().labels.empty());  // not started: no geometry yet

  engine.RunFrame(0.02f);
  EXPECT_EQ(overlay.Draw().labels.size(), 1u);
  log.SetEnabled(false);
  EXPECT_TRUE(overlay.Draw().labels.empty());
  // Switching back on needs no further frame: the geometry from the first start is still there.
  log.SetEnabled(true);
  EXPECT_EQ(overlay.Draw().labels.size(), 1u);
}

TEST_F(ScreenLogConsoleTest, ConsoleAndReadoutPlacedInATemplateDrawOnTheOverlay) {
  testsupport::AssetFolder assets;
  assets.Write("Tests/Overlays.prefab", R"({"components": [{"type": "ScreenLog"}, {"type": "FrameHelper"}]})");
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  // The template names its components as plain strings, so the registry must know these types
  // before a copy is built from it.
  RegisterFoundationComponents(engine.Module<eng::ComponentRegistry>());
  auto tmpl = engine.Module<eng::Resources>().LoadTemplate("Tests/Overlays");
  ASSERT_TRUE(tmpl);
  eng::Object& copy = eng::Instantiate(*tmpl);
  ASSERT_NE(copy.GetComponent<ScreenLog>(), nullptr);
  ASSERT_NE(copy.GetComponent<FrameHelper>(), nullptr);
  engine.RunFrame(0.02f);
  // The Show button and the readout's two labels.
  EXPECT_EQ(overlaytest::Overlay(engine).Draw().labels.size(), 3u);
}

}  // namespace
