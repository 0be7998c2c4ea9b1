/*
 * Covers the host object "GlobalCoroutine", which is created on the first call of s_Singleton and
 * takes its channel switches from the text asset "LogCfg". The text is split at commas, item n
 * belongs to channel n, and PrintLog writes only on channels whose item is exactly "1". Because
 * the text is read when the host is made, each test writes the file first, then starts the engine,
 * then asks for the host. The later cases follow the host's life through destruction, a scene
 * clear and template construction.
 */
#include "foundation/kv_global_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/sequence.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fixed_wall_clock.h"

namespace {

using eng::LogLevel;

// Gives each test an asset folder and an engine that does not exist until Start is called, so the
// files can be put in place first.
class KvGlobalScriptTest : public ::testing::Test {
 protected:
  // The engine is made by Start, once the test has written its "LogCfg".
  void Start() { engine.emplace(eng::EngineConfig{assets.root()}); }

  // The channels that PrintLog writes on, among 0..count-1.
  std::vector<int> WrittenChannels(KvGlobalScript& host, int count) {
    std::vector<int> written;
    for (int channel = 0; channel < count; ++channel) {
      eng::LogCapture log;
      host.PrintLog("probe", channel);
      // Counts information lines only, so a warning or an error does not make a channel look
      // switched on.
      if (log.CountAt(LogLevel::Info) > 0) written.push_back(channel);
    }
    return written;
  }

  testsupport::AssetFolder assets;
  // Declared after the folder, so it is destroyed first, while the files it was started on are
  // still there.
  std::optional<eng::Engine> engine;
};

TEST_F(KvGlobalScriptTest, OnlyItemsThatAreExactly1SwitchTheirChannelOn) {
  struct Case {
    const char* label;
    std::optional<std::string> file;  // nothing: no "LogCfg" at all
    std::size_t items;
    std::vector<int> on;              // among channels 0..7
    const char* warning;              // a piece of the expected warning, or nullptr
  };
  // 4999 zeros and a final 1 make 5000 items. The only switch that is on is channel 4999, outside
  // the eight that are probed, so the expected list is empty.
  std::string thousands;
  for (int i = 0; i < 4999; ++i) thousands += "0,";
  thousands += "1";
  // The number of items is the number of commas plus one, so an empty file still counts as one. An
  // empty item between commas draws a warning, but a wholly empty file does not. The binary text
  // contains a zero byte and needs its length of 13 given, or it would end there.
  const Case cases[] = {
      {"0,1", std::string("0,1"), 2, {1}, nullptr},
      {"1,0,1", std::string("1,0,1"), 3, {0, 2}, nullptr},
      {"empty", std::string(""), 1, {}, nullptr},
      {"trailing blank", std::string("1 "), 1, {}, "item 0, \"1 \""},
      {"trailing line break", std::string("1,1\n"), 2, {0}, "item 1, \"1\\n\""},
      {"empty middle item", std::string("1,,1"), 3, {0, 2}, "1 of 3 items are neither"},
      {"missing", std::nullopt, 0, {}, "\"LogCfg\" is missing"},
      {"binary garbage", std::string("\x01\xff\x00z,1,2,true", 13), 4, {1}, "3 of 4 items are neither"},
      {"thousands of items", thousands, 5000, {}, "5000 items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    engine.reset();
    // Removes the file of the case before, which the "missing" case would otherwise find.
    std::filesystem::remove(assets.root() / "LogCfg.txt");
    if (c.file) assets.Write("LogCfg.txt", *c.file);
    Start();

    // Opened before the first s_Singleton call, because the warnings are written while the host is
    // being made.
    eng::LogCapture log;
    KvGlobalScript& host = KvGlobalScript::s_Singleton();
    EXPECT_EQ(host.logFlagDic.size(), c.items);
    EXPECT_EQ(WrittenChannels(host, 8), c.on);
    if (c.warning) {
      EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning)) << "warning naming " << c.warning;
    } else {
      EXPECT_EQ(log.CountAt(LogLevel::Warning), 0u);
    }
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0u);
  }
}

TEST_F(KvGlobalScriptTest, TheLastOfThousandsOfItemsStillCounts) {
  std::string text;
  for (int i = 0; i < 4999; ++i) text += "0,";
  assets.Write("LogCfg.txt", text + "1");
  Start();
  KvGlobalScript& host = KvGlobalScript::s_Singleton();
  eng::LogCapture log;
  host.PrintLog("deep", 4999);
  host.PrintLog("past the end", 5000);
  host.PrintLog("negative", -1);
  // Channel 4999 is the last valid one; 5000 and -1 lie outside the list and write nothing,
  // without an exception.
  EXPECT_EQ(log.CountAt(LogLevel::Info), 1u);
  EXPECT_TRUE(log.Contains(": 4999 deep", LogLevel::Info));
}

TEST_F(KvGlobalScriptTest, AMissingLogCfgGivesOneLineAndAHostAllTheSame) {
  Start();
  eng::LogCapture log;
  KvGlobalScript& host = KvGlobalScript::s_Singleton();
  EXPECT_EQ(log.Entries().size(), 1u);
  // With no switches at all, every channel is off.
  EXPECT_TRUE(host.logFlagDic.empty());
  EXPECT_EQ(host.object().name(), "GlobalCoroutine");
}

TEST_F(KvGlobalScriptTest, PrintLogWritesTimeChannelAndMessageAtInformationLevel) {
  assets.Write("LogCfg.txt", "0,1");
  Start();
  // The last field is in nanoseconds; of 123456789 the line shows only the milliseconds, 123.
  testsupport::FixedWallClock clock(eng::LocalDateTime{2024, 3, 5, 7, 8, 9, 123'456'789});
  eng::LogCapture log;
  KvGlobalScript::s_Singleton().PrintLog("loading 40%", 1);
  const auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].level, LogLevel::Info);
  EXPECT_EQ(entries[0].message, "2024-03-05 07:08:09.123: 1 loading 40%");
}

TEST_F(KvGlobalScriptTest, TheHostIsOnePersistentObjectMadeOnDemand) {
  Start();
  const std::size_t before = engine->objectCount();
  KvGlobalScript& host = KvGlobalScript::s_Singleton();
  EXPECT_EQ(&KvGlobalScript::s_Singleton(), &host);
  // Two calls have been made by now, but only one object has been added.
  EXPECT_EQ(engine->objectCount(), before + 1);
  EXPECT_TRUE(host.object().persistent());
  EXPECT_EQ(engine->Find("GlobalCoroutine"), &host.object());
}

TEST_F(KvGlobalScriptTest, ADestroyedHostIsMadeAgainAndReadsLogCfgAgain) {
  assets.Write("LogCfg.txt", "1");
  Start();
  // A tracked handle and not a plain reference, so that the test can ask after the destruction
  // whether the host is gone.
  eng::Ref<KvGlobalScript> first = KvGlobalScript::s_Singleton();
  EXPECT_EQ(WrittenChannels(*first, 3), std::vector<int>{0});

  assets.Write("LogCfg.txt", "0,0,1");
  // Clears loaded assets so that the second host gets the rewritten file and not the text kept
  // from the first read.
  engine->Module<eng::Resources>().ClearCache();
  engine->DestroyImmediate(first->object());
  KvGlobalScript& second = KvGlobalScript::s_Singleton();
  EXPECT_FALSE(first);
  EXPECT_EQ(WrittenChannels(second, 3), std::vector<int>{2});
}

eng::Sequence CountFrames(int& frames) {
  while (true) {
    // The wait comes before the count, so starting the sequence adds nothing by itself. It never
    // finishes, and the counter is held by reference and must outlive every frame that is run.
    co_await eng::NextFrame();
    ++frames;
  }
}

TEST_F(KvGlobalScriptTest, TheHostAndItsSequencesSurviveASceneClear) {
  Start();
  engine->CreateObject("scenery");
  KvGlobalScript& host = KvGlobalScript::s_Singleton();
  int frames = 0;
  host.StartSequence(CountFrames(frames));
  engine->RunFrame(0.02f);

  engine->DestroySceneObjects();
  EXPECT_EQ(engine->Find("scenery"), nullptr);
  EXPECT_EQ(&KvGlobalScript::s_Singleton(), &host);
  engine->RunFrame(0.02f);
  // One frame ran before the clear and one after it; 1 would mean that the sequence was lost with
  // the scene.
  EXPECT_EQ(frames, 2);
}

TEST_F(KvGlobalScriptTest, AHostMadeWhileATemplateIsBuiltHasItsSwitchesAtOnce) {
  assets.Write("LogCfg.txt", "1,1 ");
  Start();
  eng::LogCapture log;
  engine->BeginConstruction();
  KvGlobalScript& host = KvGlobalScript::s_Singleton();
  // Checked before EndConstruction, so the switches cannot depend on a step that waits for
  // construction to end. The second item is "1 " with a blank, which keeps channel 1 off and
  // causes the one warning counted below.
  EXPECT_EQ(WrittenChannels(host, 2), std::vector<int>{0});
  engine->EndConstruction();
  EXPECT_EQ(log.CountAt(LogLevel::Warning), 1u) << "LogCfg is read once, not again when the host wakes";
}

}  // namespace
