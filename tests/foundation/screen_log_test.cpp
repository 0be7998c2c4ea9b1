/*
 * Checks the static message store of ScreenLog without an engine or any drawing. PrintMsg is the
 * way in: it skips a message when logging is stopped or when it equals the last one taken, and
 * otherwise numbers and stamps it, adds it whole to msglist and splits it into linesText with a
 * kind per line in linesType. It also moves verticalValue to the end. The tests set the flags
 * directly and read these containers back, so they rely on starting with an empty store.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/screen_log.h"
#include "tests/support/fresh_singletons.h"

namespace {

// PrintMsg and its containers are static, so what one test prints would reach the next unless the
// state is made fresh.
class ScreenLogTest : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:

  // Copies the entries into a vector, so later prints do not change what was returned.
  static std::vector<std::string> Messages() { return {ScreenLog::msglist.begin(), ScreenLog::msglist.end()}; }
  // An entry without its number and time stamp.
  static std::string Text(const std::string& entry) { return entry.substr(entry.find(": ") + 2); }
};

}  // namespace

TEST_F(ScreenLogTest, AnEntryIsItsNumberTheTimeAndTheMessage) {
  ScreenLog::PrintMsg("first", eng::LogLevel::Info);
  ScreenLog::PrintMsg("second", eng::LogLevel::Info);

  ASSERT_EQ(ScreenLog::msglist.size(), 2u);
  // Numbering starts at 0, so the second entry carries 1 and enterIndex holds the next free
  // number, 2.
  const std::regex shape(R"(^1 [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{3}: second$)");
  EXPECT_TRUE(std::regex_match(ScreenLog::msglist.back(), shape)) << ScreenLog::msglist.back();
  EXPECT_EQ(ScreenLog::enterIndex, 2);
  // The last message is kept without number and stamp; with them, two equal messages would never
  // compare equal.
  EXPECT_EQ(ScreenLog::m_LastString, "second");
}

TEST_F(ScreenLogTest, AMessageRepeatedRightAfterItselfIsAddedOnce) {
  for (const char* msg : {"a", "a", "b", "a", "a"}) ScreenLog::PrintMsg(msg, eng::LogLevel::Info);

  std::vector<std::string> texts;
  for (const auto& entry : Messages()) texts.push_back(Text(entry));
  // The second and fifth calls are dropped. The fourth stays because "b" came between, and dropped
  // ones use up no number, so enterIndex is 3.
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(ScreenLog::enterIndex, 3);
}

TEST_F(ScreenLogTest, EveryLineOfAMessageIsKeptWithItsKind) {
  ScreenLog::PrintMsg("one", eng::LogLevel::Info);
  ScreenLog::PrintMsg("head\nmiddle\ntail", eng::LogLevel::Warning);

  ASSERT_EQ(ScreenLog::linesText.size(), 4u);
  // Only the first line of a message carries the number and time, so Text is applied here and the
  // following lines are compared as they are.
  EXPECT_EQ(Text(ScreenLog::linesText[1]), "head");
  EXPECT_EQ(ScreenLog::linesText[2], "middle");
  EXPECT_EQ(ScreenLog::linesText[3], "tail");
  // Runs parallel to linesText: the kind of a message is repeated for each of its lines, so that
  // both can be read with one index.
  EXPECT_EQ(ScreenLog::linesType, (std::vector<eng::LogLevel>{eng::LogLevel::Info, eng::LogLevel::Warning,
                                                              eng::LogLevel::Warning, eng::LogLevel::Warning}));
  // The message list keeps the entry whole.
  EXPECT_EQ(Text(ScreenLog::msglist.back()), "head\nmiddle\ntail");
}

TEST_F(ScreenLogTest, TheMessageListKeepsTheLast500WhileLinesAreKeptForAll) {
  for (int i = 0; i < 501; ++i) ScreenLog::PrintMsg("message " + std::to_string(i), eng::LogLevel::Info);

  ASSERT_EQ(ScreenLog::msglist.size(), 500u);
  // The 501st message pushes out the oldest, "message 0", which linesText still holds.
  EXPECT_EQ(Text(ScreenLog::msglist.front()), "message 1");
  EXPECT_EQ(Text(ScreenLog::msglist.back()), "message 500");
  EXPECT_EQ(ScreenLog::linesText.size(), 501u);
  EXPECT_EQ(Text(ScreenLog::linesText.front()), "message 0");
}

TEST_F(ScreenLogTest, WhileStoppedMessagesAreDroppedAndNeverAddedLater) {
  ScreenLog::m_stopLog = true;
  ScreenLog::PrintMsg("lost", eng::LogLevel::Error);
  EXPECT_TRUE(ScreenLog::msglist.empty());
  EXPECT_TRUE(ScreenLog::linesText.empty());

  ScreenLog::m_stopLog = false;
  // A dropped message does not count as the last one, so it is taken again.
  ScreenLog::PrintMsg("lost", eng::LogLevel::Error);
  ASSERT_EQ(ScreenLog::msglist.size(), 1u);
  // The number is still 0, so the dropped message did not use one up.
  EXPECT_EQ(ScreenLog::msglist.front().substr(0, 2), "0 ");
  EXPECT_EQ(Text(ScreenLog::msglist.front()), "lost");
}

TEST_F(ScreenLogTest, TheViewJumpsToTheLast25Lines) {
  struct Case {
    int messages;
    float expected;
  };
  // The value is the line count minus 25, and it is not held at 0: one line gives -24, 30 lines
  // give 5.
  for (const Case c : {Case{1, -24}, Case{25, 0}, Case{30, 5}}) {
    SCOPED_TRACE(c.messages);
    // The reset must also forget the last message. A round ending in "0" is followed by one
    // starting with "0", which would be dropped as a repeat and leave 24 lines instead of 25.
    ScreenLog::ResetStore();
    for (int i = 0; i < c.messages; ++i) ScreenLog::PrintMsg(std::to_string(i), eng::LogLevel::Info);
    EXPECT_EQ(ScreenLog::verticalValue, c.expected);
  }
}
