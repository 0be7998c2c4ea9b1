/*
 * Checks the parser of input scripts, text in and events or one error out. Describe turns each
 * parsed event back into a line of text, so the tables can set a script line beside its reading. A
 * bad script gives a single message that starts with the script's name and line number, and no
 * events at all. The file tests apply the same checks to scripts on disk, where the path serves as
 * the name, and the last test checks that key names and keys map onto each other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/input/key_names.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::InputEventType;

// One event as a line of text, so that a table can say what a line reads as.
std::string Describe(const eng::ScriptedInput& s) {
  const eng::InputEvent& e = s.event;
  std::ostringstream out;
  out << s.frame << " ";
  // A wait is marked by this optional and not by an event type, so it has to be told apart before
  // the switch.
  if (s.wait) {
    out << "WaitLog [" << s.wait->text << "] " << s.wait->limitFrames;
    return out.str();
  }
  // Streams print floats with up to six significant digits and no trailing zeros, so 1e3 reads
  // back as 1000 and -20.5 as it was written.
  auto at = [&](const eng::Vector2& v) { out << "(" << v.x << "," << v.y << ")"; };
  // There is no default: a type without a case would print just its frame and a blank, so a new
  // event type needs a line here.
  switch (e.type) {
    case InputEventType::KeyDown: out << "KeyDown " << eng::KeyName(e.key); break;
    case InputEventType::KeyUp: out << "KeyUp " << eng::KeyName(e.key); break;
    case InputEventType::PointerDown: out << "PointerDown " << e.pointerId << " "; at(e.position); break;
    case InputEventType::PointerMove: out << "PointerMove " << e.pointerId << " "; at(e.position); break;
    case InputEventType::PointerUp: out << "PointerUp " << e.pointerId << " "; at(e.position); break;
    case InputEventType::PointerCancel: out << "PointerCancel " << e.pointerId; break;
    case InputEventType::Scroll: out << "Scroll " << e.pointerId << " "; at(e.position); at(e.scroll); break;
    case InputEventType::MouseMotion: out << "MouseMotion "; at(e.delta); break;
    // Printed as the number behind the enum value; the right button is 1.
    case InputEventType::MouseButtonDown: out << "MouseButtonDown " << static_cast<int>(e.button); break;
    case InputEventType::MouseButtonUp: out << "MouseButtonUp " << static_cast<int>(e.button); break;
    case InputEventType::Text: out << "Text [" << e.text << "]"; break;
    case InputEventType::FocusLost: out << "FocusLost"; break;
    case InputEventType::Resize: out << "Resize "; at(e.size); break;
    case InputEventType::Quit: out << "Quit"; break;
  }
  return out.str();
}

// Uses EXPECT because ASSERT can't stand in a function that returns a value. After a parse error
// the list is empty, so the caller's comparison fails as well.
std::vector<std::string> Read(std::string_view text) {
  eng::InputScriptReadResult r = eng::ParseInputScript(text, "t.input");
  EXPECT_EQ(r.error, "");
  std::vector<std::string> lines;
  for (const auto& s : r.script.events) lines.push_back(Describe(s));
  return lines;
}

struct GoodLine {
  const char* line;
  const char* reads;
};

class InputScriptLines : public ::testing::TestWithParam<GoodLine> {};

// Comparing with a list of one also proves that the line gave no second event.
TEST_P(InputScriptLines, ReadAsTheEngineEvent) {
  EXPECT_EQ(Read(GetParam().line), std::vector<std::string>{GetParam().reads});
}

// A '#' begins a comment except in the text event, which keeps the rest of its line with the
// blanks at the end. A wait-log without a number gets a limit of 600 frames, and quotes let its
// text hold blanks and '#'. A scroll line names no pointer and reads as pointer 0. The byte order
// mark is a literal of its own because a hex escape takes in every hex digit that follows, and
// would swallow the 9.
INSTANTIATE_TEST_SUITE_P(
    EveryEvent, InputScriptLines,
    ::testing::Values(GoodLine{"120 key-down W", "120 KeyDown W"},
                      GoodLine{"1 key-up LeftShift", "1 KeyUp LeftShift"},
                      GoodLine{"7 key-down alpha1", "7 KeyDown Alpha1"},  // names in any case
                      GoodLine{"7 key-down f12", "7 KeyDown F12"},
                      GoodLine{"130 pointer-down 0 667 375", "130 PointerDown 0 (667,375)"},
                      GoodLine{"130 pointer-move 3 -20.5 1e3", "130 PointerMove 3 (-20.5,1000)"},
                      GoodLine{"131 pointer-up 255 0 0", "131 PointerUp 255 (0,0)"},
                      GoodLine{"2 pointer-cancel 1", "2 PointerCancel 1"},
                      GoodLine{"9 scroll 667 375 0 -40", "9 Scroll 0 (667,375)(0,-40)"},
                      GoodLine{"9 mouse-move -12.5 3", "9 MouseMotion (-12.5,3)"},
                      GoodLine{"9 right-down", "9 MouseButtonDown 1"},
                      GoodLine{"9 right-up", "9 MouseButtonUp 1"},
                      GoodLine{"3 text Dusk #1  ", "3 Text [Dusk #1  ]"},  // the rest of the line, '#' too
                      GoodLine{"3 text 夜明け", "3 Text [夜明け]"},
                      GoodLine{"4 focus-lost", "4 FocusLost"},
                      GoodLine{"5 resize 800 600", "5 Resize (800,600)"},
                      GoodLine{"6 quit", "6 Quit"},
                      GoodLine{"\t 8\tkey-down  Space   # jump", "8 KeyDown Space"},
                      GoodLine{"8 key-down Return\r", "8 KeyDown Return"},
                      GoodLine{"\xEF\xBB\xBF" "9 quit", "9 Quit"},  // a byte order mark first
                      GoodLine{"5 wait-log 扫描完毕！", "5 WaitLog [扫描完毕！] 600"},
                      GoodLine{"5 wait-log \"Loaded scene 3 MainCity\" 120 # the city", "5 WaitLog [Loaded scene 3 MainCity] 120"},
                      GoodLine{"5 wait-log \"a # b\"", "5 WaitLog [a # b] 600"},
                      GoodLine{"5 wait-log Ready 1000000000", "5 WaitLog [Ready] 1000000000"}));

TEST(InputScript, SkipsCommentsAndBlankLinesAndKeepsFileOrderAndLines) {
  const char* text =
      "# walk, then tap\n"
      "\n"
      "10 key-down W\n"
      "   # indented comment\r\n"
      "10 pointer-down 1 5 5\n"
      "10 key-up W\n"
      "12 pointer-up 1 5 5";  // no newline at the end
  eng::InputScriptReadResult r = eng::ParseInputScript(text, "walk.input");
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.script.name, "walk.input");
  std::vector<std::string> read;
  std::vector<int> lines;
  for (const auto& s : r.script.events) {
    read.push_back(Describe(s));
    lines.push_back(s.line);
  }
  EXPECT_EQ(read, (std::vector<std::string>{"10 KeyDown W", "10 PointerDown 1 (5,5)", "10 KeyUp W",
                                            "12 PointerUp 1 (5,5)"}));
  EXPECT_EQ(lines, (std::vector<int>{3, 5, 6, 7}));
  EXPECT_EQ(r.script.lastFrame(), 12);
}

// A script without events is valid. Its last frame of 0 can't be mistaken for an event's frame, as
// those start at 1.
TEST(InputScript, AnEmptyScriptHasNoEventsAndLastFrameZero) {
  eng::InputScriptReadResult r = eng::ParseInputScript("# nothing yet\n", "empty.input");
  EXPECT_EQ(r.error, "");
  EXPECT_TRUE(r.script.events.empty());
  EXPECT_EQ(r.script.lastFrame(), 0);
}

struct BadScript {
  const char* text;
  // Compared exactly, so a change of wording in the parser has to be made here as well. A new
  // event type also changes the list of known ones in the first case.
  const char* error;  // the whole message
};

class BadInputScripts : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadInputScripts, GiveOneErrorNamingTheLineAndNoEvents) {
  eng::InputScriptReadResult r = eng::ParseInputScript(GetParam().text, "bad.input");
  EXPECT_EQ(r.error, GetParam().error);
  EXPECT_TRUE(r.script.events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputScripts,
    ::testing::Values(
        BadScript{"1 key-down W\n2 jump\n3 key-up W\n",
                  "bad.input:2: unknown event \"jump\" (known: key-down, key-up, pointer-down, pointer-move, "
                  "pointer-up, pointer-cancel, scroll, mouse-move, right-down, right-up, focus-lost, resize, quit, text, "
                  "wait-log)"},
        BadScript{"5 key-down W\n5 key-up W\n4 key-down W\n",
                  "bad.input:3: frame 4 comes after frame 5 of line 2; frames never go back"},
        BadScript{"x1 key-down W", "bad.input:1: the frame \"x1\" is not a whole number from 1 to 1000000000"},
        BadScript{"0 key-down W", "bad.input:1: the frame \"0\" is not a whole number from 1 to 1000000000"},
        BadScript{"-3 key-down W", "bad.input:1: the frame \"-3\" is not a whole number from 1 to 1000000000"},
        BadScript{"1.5 key-down W", "bad.input:1: the frame \"1.5\" is not a whole number from 1 to 1000000000"},
        BadScript{"1000000001 quit", "bad.input:1: the frame \"1000000001\" is not a whole number from 1 to 1000000000"},
        BadScript{"99999999999999999999 quit",
                  "bad.input:1: the frame \"99999999999999999999\" is not a whole number from 1 to 1000000000"},
        BadScript{"3", "bad.input:1: frame 3 has no event"},
        BadScript{"3 # later", "bad.input:1: frame 3 has no event"},
        BadScript{"3 key-down Jump", "bad.input:1: key-down: unknown key \"Jump\""},
        BadScript{"3 key-down", "bad.input:1: key-down takes KEY, not 0 values"},
        BadScript{"3 key-up W S", "bad.input:1: key-up takes KEY, not 2 values"},
        BadScript{"3 quit now", "bad.input:1: quit takes no values, not 1 value"},
        BadScript{"3 pointer-down 1 5", "bad.input:1: pointer-down takes ID X Y, not 2 values"},
        BadScript{"3 pointer-down one 5 5",
                  "bad.input:1: pointer-down: the pointer id \"one\" is not a whole number from 0 to 255"},
        BadScript{"3 pointer-move 256 5 5",
                  "bad.input:1: pointer-move: the pointer id \"256\" is not a whole number from 0 to 255"},
        BadScript{"3 pointer-up 1 5px 5", "bad.input:1: pointer-up: the X \"5px\" is not a number"},
        BadScript{"3 pointer-up 1 5 nan", "bad.input:1: pointer-up: the Y \"nan\" is not a number"},
        BadScript{"3 scroll 1 1 inf 0", "bad.input:1: scroll: the DX \"inf\" is not a number"},
        BadScript{"3 mouse-move 4", "bad.input:1: mouse-move takes DX DY, not 1 value"},
        BadScript{"3 mouse-move 0 nan", "bad.input:1: mouse-move: the DY \"nan\" is not a number"},
        BadScript{"3 right-down 1", "bad.input:1: right-down takes no values, not 1 value"},
        BadScript{"3 resize 0 600",
                  "bad.input:1: resize: the size \"0\" is not a whole number of pixels from 1 to 16384"},
        BadScript{"3 text", "bad.input:1: text needs the text to type"},
        BadScript{"3 text \xff\xfe", "bad.input:1: the text is not UTF-8"},
        BadScript{"3 wait-log", "bad.input:1: wait-log needs the text of the log line to wait for"},
        BadScript{"3 wait-log # soon", "bad.input:1: wait-log needs the text of the log line to wait for"},
        BadScript{"3 wait-log \"\" 5", "bad.input:1: wait-log needs the text of the log line to wait for"},
        BadScript{"3 wait-log \"Loaded scene", "bad.input:1: wait-log: the text \"Loaded scene has no closing quote"},
        BadScript{"3 wait-log \"Loaded\"5", "bad.input:1: wait-log: a blank must follow the quoted text"},
        BadScript{"3 wait-log Ready 0",
                  "bad.input:1: wait-log: the limit \"0\" is not a whole number of frames from 1 to 1000000000"},
        BadScript{"3 wait-log Ready soon",
                  "bad.input:1: wait-log: the limit \"soon\" is not a whole number of frames from 1 to 1000000000"},
        BadScript{"3 wait-log Ready 5 6", "bad.input:1: wait-log takes TEXT [LIMIT_FRAMES], not 3 values"},
        BadScript{"3 wait-log \xff\xfe", "bad.input:1: wait-log: the text is not UTF-8"}));

// GoogleTest makes a new fixture object for each test, so no test finds the files of another in
// its folder.
class InputScriptFiles : public ::testing::Test {
 protected:
  testsupport::TempFolder folder;
};

TEST_F(InputScriptFiles, AreNamedAsGivenInErrors) {
  const auto path = folder.path() / "bad.input";
  // The stream is a temporary that is destroyed at the end of the statement, so the text is
  // written out and the file closed before it is read.
  std::ofstream(path) << "2 key-down W\n1 key-up W\n";
  eng::InputScriptReadResult r = eng::ReadInputScript(path);
  EXPECT_EQ(r.error, path.string() + ":2: frame 1 comes after frame 2 of line 1; frames never go back");
}

TEST_F(InputScriptFiles, AFileIsReadWhole) {
  const auto path = folder.path() / "walk.input";
  std::ofstream(path) << "1 key-down W\n60 key-up W\n";
  eng::InputScriptReadResult r = eng::ReadInputScript(path);
  ASSERT_EQ(r.error, "");
  // The name of the script is the path as it was passed in, which is also what error messages
  // begin with.
  EXPECT_EQ(r.script.name, path.string());
  EXPECT_EQ(r.script.events.size(), 2u);
  EXPECT_EQ(r.script.lastFrame(), 60);
}

TEST_F(InputScriptFiles, AMissingFileOrAFolderIsAnErrorNamingIt) {
  const auto missing = folder.path() / "none.input";
  EXPECT_EQ(eng::ReadInputScript(missing).error, missing.string() + ": no such file");
  // On Linux a folder can be opened like a file and fails only when it is read, so it gets a
  // message of its own instead of passing for an empty script.
  EXPECT_EQ(eng::ReadInputScript(folder.path()).error, folder.path().string() + ": is a folder, not an input script");
}

// The device reports no size that would give it away and never reaches an end, so the limit has to
// be checked while reading. Without that, the read would go on until memory ran out.
TEST(InputScriptDevices, AnEndlessFileIsRefusedOnceItPassesTheCap) {
  EXPECT_EQ(eng::ReadInputScript("/dev/zero").error, "/dev/zero: is larger than 64 MiB, too large for an input script");
}

// Goes through the whole enum, so a key added without a name fails here. So do two keys that share
// a name, as the name can lead back to only one of them. Key::Count is the end mark and not a key.
TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
  for (int i = 1; i < static_cast<int>(eng::Key::Count); ++i) {
    const auto key = static_cast<eng::Key>(i);
    // Stops at a key without a name, since an empty name reads back as Key::None and the next
    // check would only blur the cause.
    ASSERT_FALSE(eng::KeyName(key).empty()) << i;
    EXPECT_EQ(eng::KeyFromName(eng::KeyName(key)), key) << eng::KeyName(key);
  }
  // Key::None is the answer to a name that is not known, and the names of the two enum values that
  // are not keys get it as well.
  EXPECT_EQ(eng::KeyFromName(""), eng::Key::None);
  EXPECT_EQ(eng::KeyFromName("None"), eng::Key::None);
  EXPECT_EQ(eng::KeyFromName("Count"), eng::Key::None);
}

}  // namespace
