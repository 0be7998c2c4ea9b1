// The analytics sink: one JSON line per event in the data folder, text that
// is not UTF-8 kept readable, and a file it cannot write logged once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/core/analytics.h"
#include "engine/core/engine.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(AnalyticsSink, AppendsOneLinePerEventToTheDataFolderInTheOrderGiven) {
  testsupport::TempFolder data;
  eng::Engine engine;
  engine.device().SetPersistentDataFolder(data.path());
  auto& sink = engine.Module<eng::AnalyticsSink>();
  sink.Record("use", {{"item", std::string("UseRole_C10001")}, {"count", 1}, {"level", std::string("0")}});
  // The byte 0xFF never occurs in UTF-8, so the expected line has U+FFFD (bytes EF BF BD) in its
  // place. The quotes and the newline must come out escaped, or one event would spread over two
  // lines and break the JSON.
  sink.Record("buy", {{"value", 1.5f}, {"ok", true}, {"name", std::string("bad \xff byte \"quoted\"\n")}});

  EXPECT_EQ(sink.file(), data.path() / "analytics.jsonl");
  EXPECT_EQ(testsupport::ReadBytes(data / "analytics.jsonl"),
            "{\"event\":\"use\",\"item\":\"UseRole_C10001\",\"count\":1,\"level\":\"0\"}\n"
            "{\"event\":\"buy\",\"value\":1.5,\"ok\":true,\"name\":\"bad \xEF\xBF\xBD byte \\\"quoted\\\"\\n\"}\n");
  EXPECT_EQ(sink.recordedCount(), 2u);
}

TEST(AnalyticsSink, AFileThatCannotBeWrittenIsLoggedOnceAndTheEventsDropped) {
  testsupport::TempFolder data;
  eng::Engine engine;
  eng::LogCapture log;
  auto& sink = engine.Module<eng::AnalyticsSink>();
  // The parent folder does not exist and the sink is expected not to create it, so neither event
  // can be written.
  sink.SetFile(data.path() / "no-such-folder" / "analytics.jsonl");
  sink.Record("use", {});
  sink.Record("use", {});
  EXPECT_EQ(log.Count("Analytics: cannot write"), 1u);
  // The count covers events that reached the file, not calls to Record: two calls with none
  // written give 0.
  EXPECT_EQ(sink.recordedCount(), 0u);
}

}  // namespace
