/*
 * Drives the engine's log through its static functions and checks what reaches its sinks: a
 * LogCapture in scope, a file set by path, and callbacks registered by id. The sinks belong to the
 * log and not to a test, so what a test attaches must be detached again: captures go with their
 * scope, the file is closed by setting an empty path, and callbacks are removed by id.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "tests/support/temp_folder.h"

using eng::Log;
using eng::LogCapture;
using eng::LogLevel;

TEST(LogCapture, SeesLinesWrittenWhileItLives) {
  // Captures may nest. "first" reaches both of them and "second" only the outer one, which
  // therefore holds 2 entries at the end.
  eng::LogCapture outer;
  {
    eng::LogCapture inner;
    eng::Log::Error("first");
    EXPECT_TRUE(inner.Contains("first", eng::LogLevel::Error));
  }
  eng::Log::Warning("second");
  EXPECT_EQ(outer.Entries().size(), 2u);
  // The text is there, but at Warning: Contains needs text and level to match in the same entry.
  EXPECT_FALSE(outer.Contains("second", eng::LogLevel::Error));
}

TEST(LogLevels, KeepTheirNumbersAndNames) {
  struct Case {
    void (*write)(std::string_view);
    LogLevel level;
    int number;
    const char* name;
  };
  const Case cases[] = {
      {&Log::Error, LogLevel::Error, 0, "error"},      {&Log::Assert, LogLevel::Assert, 1, "assert"},
      {&Log::Warning, LogLevel::Warning, 2, "warning"}, {&Log::Info, LogLevel::Info, 3, "log"},
      {&Log::Exception, LogLevel::Exception, 4, "exception"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case keeps the expected entry count at one.
    LogCapture log;
    c.write(c.name);
    ASSERT_EQ(log.Entries().size(), 1u) << c.name;
    EXPECT_EQ(log.Entries().front().level, c.level) << c.name;
    EXPECT_EQ(static_cast<int>(c.level), c.number) << c.name;
    // The printed name need not follow the enumerator: Info prints as "log", the prefix the file
    // test expects too.
    EXPECT_EQ(eng::LogLevelName(c.level), c.name);
  }
}

TEST(LogSinks, TheFileGetsEveryLineAppendedUntilItIsClosed) {
  testsupport::TempFolder folder;
  const auto file = folder / "duskfront.log";
  // The file has content before it is opened, so truncating instead of appending would lose the
  // first expected line.
  testsupport::WriteBytes(file, "[log] from an earlier run\n");
  ASSERT_TRUE(Log::SetFile(file));
  Log::Warning("low ammo");
  Log::Info("Loaded scene 1 Logo");
  // An empty path closes the file and counts as success.
  ASSERT_TRUE(Log::SetFile({}));
  Log::Error("after closing");
  EXPECT_EQ(testsupport::ReadBytes(file),
            "[log] from an earlier run\n[warning] low ammo\n[log] Loaded scene 1 Logo\n");
}

TEST(LogSinks, AFileThatCannotBeOpenedIsReportedAndLogged) {
  testsupport::TempFolder folder;
  LogCapture log;
  EXPECT_FALSE(Log::SetFile(folder / "no-such-folder" / "duskfront.log"));
  EXPECT_TRUE(log.Contains("cannot open the log file", LogLevel::Error));
}

TEST(LogSinks, CallbacksGetEachLineUntilRemoved) {
  std::vector<std::string> seen;
  int id = Log::AddCallback([&seen](LogLevel level, std::string_view line) {
    seen.push_back(std::string(eng::LogLevelName(level)) + " " + std::string(line));
  });
  Log::Exception("boom");
  Log::RemoveCallback(id);
  Log::Info("unheard");
  EXPECT_EQ(seen, (std::vector<std::string>{"exception boom"}));
}

TEST(LogSinks, ACallbackMayWriteToTheLogRemoveItselfOrFailAndTheOthersStillHearEachLine) {
  LogCapture log;
  std::vector<std::string> echoed, heard;
  // Declared ahead of its callback and captured by reference, because the id is known only after
  // AddCallback has returned.
  int selfRemoving = 0;
  const int echo = Log::AddCallback([&echoed](LogLevel, std::string_view line) {
    echoed.push_back(std::string(line));
    Log::Warning("echo of " + std::string(line));  // reaches the other sinks, not the callbacks
  });
  selfRemoving = Log::AddCallback([&selfRemoving](LogLevel, std::string_view) { Log::RemoveCallback(selfRemoving); });
  const int failing = Log::AddCallback([](LogLevel, std::string_view) { throw std::runtime_error("sink down"); });
  const int last = Log::AddCallback([&heard](LogLevel, std::string_view line) { heard.push_back(std::string(line)); });
  Log::Info("one");
  Log::Info("two");
  // The self-removing callback is left out, as it went during "one".
  for (int id : {echo, failing, last}) Log::RemoveCallback(id);
  EXPECT_EQ(echoed, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(log.Count("echo of one"), 1u);
  EXPECT_EQ(log.Count("echo of "), 2u);
  // The failing callback throws once for "one" and once for "two". The echoed warnings do not
  // reach callbacks, so they add no further exceptions.
  EXPECT_EQ(log.CountAt(LogLevel::Exception), 2u);
  EXPECT_TRUE(log.Contains("Exception in log callback: sink down", LogLevel::Exception));
}

TEST(LogSinks, LinesWrittenFromSeveralThreadsAreAllKeptWhole) {
  LogCapture log;
  constexpr int kThreads = 4;
  constexpr int kLines = 200;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  // All writers must be joined before the capture is counted: 4 threads of 200 lines make 800.
  for (auto& w : writers) w.join();
  EXPECT_EQ(log.Count("worker "), static_cast<std::size_t>(kThreads * kLines));
  EXPECT_EQ(log.Count("worker 3 line 199"), 1u);
}
