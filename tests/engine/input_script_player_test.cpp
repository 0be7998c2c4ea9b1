/*
 * Replays input scripts through a whole engine and checks in which frame the game sees each event.
 * Play parses the text and hands the script to the player module; each frame then passes on the
 * events due, before the components' Update reads the key state and writes it to the journal. A
 * script's frame 1 is the first frame after Play, while the journal shows the engine's own frame
 * count. A wait-log line stops the script's count until a matching log line appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/time.h"
#include "engine/input/input_module.h"
#include "engine/input/input_script.h"
#include "engine/input/input_script_player.h"
#include "engine/input/test_input_source.h"
#include "tests/engine/ui_fixture.h"

namespace {

using eng::Key;
using uitest::Journal;

// Notes, in the per-frame calls, what the game sees of one key.
class KeyWatcher : public eng::Component {
 public:
  explicit KeyWatcher(Journal& journal) : journal_(journal) {}
  // The three questions are independent and asked in a fixed order, so a key pressed and released
  // within one frame gives "down" and "up" but no "held".
  void Update() override {
    const auto& input = engine().Module<eng::InputModule>();
    const std::string frame = std::to_string(eng::Time::frameCount());
    if (input.GetKeyDown(Key::W)) journal_.push_back(frame + " W down");
    if (input.GetKeyUp(Key::W)) journal_.push_back(frame + " W up");
    if (input.GetKey(Key::W)) journal_.push_back(frame + " W held");
  }

 private:
  Journal& journal_;
};

class InputScriptReplay : public ::testing::Test {
 protected:
  // A parse error ends only this helper: the calling test goes on with no new script playing.
  void Play(std::string_view text) {
    eng::InputScriptReadResult r = eng::ParseInputScript(text, "replay.input");
    ASSERT_EQ(r.error, "");
    player().Play(std::move(r.script));
  }
  eng::InputScriptPlayer& player() { return ui.engine.Module<eng::InputScriptPlayer>(); }
  KeyWatcher& Watch() { return ui.engine.CreateObject("watcher").AddComponent<KeyWatcher>(journal); }

  uitest::UiFixture ui;
  Journal journal;
};

// A key counts as held from the frame of its press up to, but not including, the frame of its
// release, hence no "4 W held".
TEST_F(InputScriptReplay, EventsReachTheGameInTheFrameTheyAreWrittenFor) {
  Watch();
  Play("2 key-down W\n4 key-up W\n");
  ui.engine.RunFrames(5, 0.02f);
  EXPECT_EQ(journal, (Journal{"2 W down", "2 W held", "3 W held", "4 W up"}));
}

TEST_F(InputScriptReplay, AFramesEventsArriveInFileOrder) {
  // A press and release in one frame is a press that is over; the other way
  // round the key stays held.
  Watch();
  // The script's point (50, 50) lies inside this widget. The widget gets its pointer events as
  // they are delivered, before Update looks at the keys, so its lines come first in the journal
  // although the script lists the keys first.
  auto& button = ui.Widget("button", eng::Rect{0, 0, 100, 100});
  button.AddComponent<uitest::PointerProbe>(journal, "button");
  Play("1 key-down W\n1 key-up W\n1 pointer-down 1 50 50\n1 pointer-up 1 50 50\n"
       "3 key-up W\n3 key-down W\n");
  ui.engine.RunFrames(3, 0.02f);
  // Frame 3 begins with the release of a key that is already up, and that leaves no "W up" behind.
  EXPECT_EQ(journal, (Journal{"button.Enter", "button.Down", "button.Up", "button.Click", "button.Exit", "1 W down",
                              "1 W up", "3 W down", "3 W held"}));
}

// Ten frames are over when the script starts, so its frame 1 is the engine's frame 11.
TEST_F(InputScriptReplay, FramesCountFromThePlay) {
  Watch();
  ui.engine.RunFrames(10, 0.02f);
  Play("1 key-down W\n");
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (Journal{"11 W down", "11 W held"}));
}

// The order decides the outcome: the test's press and then the script's release leave the key up,
// the other way round it would stay held.
TEST_F(InputScriptReplay, EventsATestPushesMixWithTheScripts) {
  Watch();
  Play("1 key-up W\n");
  ui.engine.Module<eng::InputModule>().UseTestSource().KeyDown(Key::W);  // before the frame: first in
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (Journal{"1 W down", "1 W up"}));
}

// The last frame in the summary is that of the last event replayed, 3, not the fourth frame that
// was run. The quit counts as an event too.
TEST_F(InputScriptReplay, TheSummaryCountsWhatWasReplayed) {
  eng::LogCapture log;
  Play("1 key-down W\n3 key-up W\n3 quit\n");
  ui.engine.RunFrames(4, 0.02f);
  player().LogSummary();
  EXPECT_TRUE(log.Contains("Input script replay.input: 3 events, last frame 3", eng::LogLevel::Info));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 0u);
  EXPECT_TRUE(ui.engine.device().quitRequested());
}

// The warning names the first event that was not reached by its frame and its line in the script,
// and counts it among the two left over.
TEST_F(InputScriptReplay, AScriptLongerThanTheRunStopsWhereTheRunEnds) {
  eng::LogCapture log;
  Watch();
  Play("2 key-down W\n500 key-up W\n700 key-down W\n");
  ui.engine.RunFrames(3, 0.02f);
  player().LogSummary();
  EXPECT_EQ(player().replayed(), 1u);
  EXPECT_EQ(player().remaining(), 2u);
  EXPECT_TRUE(log.Contains("Input script replay.input: 1 events, last frame 2", eng::LogLevel::Info));
  EXPECT_TRUE(log.Contains("Input script replay.input: the run ended at frame 3, before the 2 events from frame 500 "
                           "(line 2) on",
                           eng::LogLevel::Warning));
}

// The first script's press, due in frame 5, never comes. The second one starts counting after
// engine frame 1, so its frames 1 and 2 are engine frames 2 and 3.
TEST_F(InputScriptReplay, APlayReplacesTheScriptThatPlays) {
  Watch();
  Play("5 key-down W\n");
  ui.engine.RunFrame(0.02f);
  Play("1 key-down W\n2 key-up W\n");
  ui.engine.RunFrames(6, 0.02f);
  EXPECT_EQ(journal, (Journal{"2 W down", "2 W held", "3 W up"}));
}

// wait-log holds the script's clock until the line is written, so the
// events after it keep their distance from it.
TEST_F(InputScriptReplay, AWaitHoldsTheScriptUntilTheLineIsWritten) {
  Watch();
  // The script's clock stands at 2 from engine frame 2 to 5. The line is found in frame 6, and
  // script frame 3 is then engine frame 7. The text needs to be only a part of the line.
  Play("2 wait-log Ready\n3 key-down W\n");
  ui.engine.RunFrames(5, 0.02f);
  EXPECT_TRUE(player().waiting());
  eng::Log::Info("Room Ready at last");
  ui.engine.RunFrames(2, 0.02f);
  EXPECT_FALSE(player().waiting());
  EXPECT_EQ(journal, (Journal{"7 W down", "7 W held"}));
}

// Lines count from Play on, so the wait is met as soon as it is reached and the press in the same
// script frame is not delayed.
TEST_F(InputScriptReplay, ALineWrittenBeforeTheWaitIsReachedCounts) {
  Watch();
  Play("3 wait-log Ready\n3 key-down W\n");
  eng::Log::Info("Ready");
  ui.engine.RunFrames(3, 0.02f);
  EXPECT_EQ(journal, (Journal{"3 W down", "3 W held"}));
}

// The first line is used up by the first wait. The second wait holds until frame 4, and the press
// written for the same script frame follows at once.
TEST_F(InputScriptReplay, EachWaitNeedsALineOfItsOwn) {
  Watch();
  Play("1 wait-log Ready\n1 wait-log Ready\n1 key-down W\n");
  eng::Log::Info("Ready");
  ui.engine.RunFrames(3, 0.02f);
  EXPECT_TRUE(player().waiting());
  EXPECT_TRUE(journal.empty());
  eng::Log::Info("Ready");
  ui.engine.RunFrame(0.02f);
  EXPECT_EQ(journal, (Journal{"4 W down", "4 W held"}));
}

// The wait begins in frame 1 and may last through frames 2 to 4. The failure has to come within
// the three frames after that, and is reported once.
TEST_F(InputScriptReplay, AWaitPastItsLimitEndsTheRunWithAnErrorNamingItsLine) {
  eng::LogCapture log;
  Watch();
  Play("1 key-down W\n1 wait-log \"Loaded scene 3\" 3\n2 key-up W\n");
  ui.engine.RunFrames(4, 0.02f);
  EXPECT_FALSE(player().failed()) << "three frames of waiting are allowed";
  ui.engine.RunFrames(3, 0.02f);
  EXPECT_TRUE(player().failed());
  EXPECT_TRUE(ui.engine.device().quitRequested());
  EXPECT_TRUE(log.Contains("Input script replay.input:2: wait-log: no log line held \"Loaded scene 3\" within 3 "
                           "frames; the run ends",
                           eng::LogLevel::Error));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  eng::Log::Info("Loaded scene 3 MainCity");  // too late: nothing more is replayed
  ui.engine.RunFrames(2, 0.02f);
  for (const std::string& line : journal) EXPECT_EQ(line.find("W up"), std::string::npos) << line;
  // The wait that failed is still counted as remaining, along with the release behind it.
  EXPECT_EQ(player().remaining(), 2u);
}

TEST_F(InputScriptReplay, WithoutAScriptNothingIsReplayedOrLogged) {
  eng::LogCapture log;
  ui.engine.RunFrames(2, 0.02f);
  player().LogSummary();
  EXPECT_FALSE(player().playing());
  EXPECT_FALSE(log.Contains("Input script"));
}

}  // namespace
