/*
 * Checks how resource paths are normalised or refused, and how text, files and project tags are
 * then found beneath an assets root. The path tests call the normaliser directly; the others write
 * files into a temporary folder and start an engine on it. Failures are expected to come back as
 * empty results with an error in the log, so most tests read both. Files that are read at startup
 * have to be written before the engine is started.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"

using eng::Engine;
using eng::EngineConfig;
using eng::LogCapture;
using eng::LogLevel;
using eng::Resources;
using testsupport::AssetFolder;

namespace {

TEST(ResourcePath, SeparatorsAreUnifiedAndEmptySegmentsCollapsed) {
  struct Case {
    const char* path;
    const char* normalised;
  };
  const Case cases[] = {
      {"a\\b/c", "a/b/c"},
      {"a//b", "a/b"},
      {"Weapon\\Prefabs\\AK47", "Weapon/Prefabs/AK47"},
      {"Configs/RoleArgs", "Configs/RoleArgs"},
      {"a/./b/", "a/b"},
      {"LogCfg", "LogCfg"},
  };
  for (const Case& c : cases) {
    // A capture for each case, so that an error logged for one path is not counted against
    // another.
    LogCapture log;
    EXPECT_EQ(eng::NormalizeResourcePath(c.path), std::optional<std::string>(c.normalised)) << c.path;
    EXPECT_EQ(log.CountAt(LogLevel::Error), 0u) << c.path;
  }
}

TEST(ResourcePath, PathsLeavingTheAssetsRootAreRefusedAndLogged) {
  // Any ".." is refused, even in "a/..", which would not leave the root. So is a colon in any
  // segment, and a path such as "//" or "./" that has no segment left once it is cleaned.
  const char* refused[] = {
      "..",        "../secret",  "a/../b",     "a/..",   "a\\..\\..\\b", "/etc/passwd", "\\\\server\\share",
      "C:\\x",     "C:x",        "c:/Windows", "a/b:c",  "",             "//",          "./",
  };
  for (const char* path : refused) {
    LogCapture log;
    EXPECT_EQ(eng::NormalizeResourcePath(path), std::nullopt) << path;
    // The message quotes the path as the caller wrote it, with its backslashes, not a normalised
    // form.
    EXPECT_TRUE(log.Contains("refused path \"" + std::string(path) + "\"", LogLevel::Error)) << path;
  }
}

class ResourcesTest : public ::testing::Test {
 protected:
  // Starts an engine on the folder as it stands now. A second call replaces the engine, and
  // references taken from the earlier one end with it.
  Resources& Start() {
    engine.emplace(EngineConfig{assets.root()});
    return engine->Module<Resources>();
  }

  // Declared before the engine, so it is destroyed after it and the folder outlives whatever reads
  // from it.
  AssetFolder assets;
  std::optional<Engine> engine;
};

TEST_F(ResourcesTest, TextAssetKeepsItsTextExactlyAndIsNamedByItsLastSegment) {
  // The trailing blank and line break are there to show that nothing is trimmed.
  assets.Write("LogCfg.txt", "1,0,1 \n");
  // The three escaped bytes are the UTF-8 byte-order mark. A hex escape runs on over hex digits,
  // and it ends here only because N is not one; a header starting with A to F would be swallowed.
  assets.Write("Configs/RoleArgs.txt", "\xEF\xBB\xBFName,Hp\r\nAda,100");
  Resources& resources = Start();

  auto log = resources.LoadText("LogCfg");
  ASSERT_TRUE(log);
  EXPECT_EQ(log->text(), "1,0,1 \n");
  EXPECT_EQ(log->name(), "LogCfg");

  auto table = resources.LoadText("Configs\\RoleArgs");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->name(), "RoleArgs");
  EXPECT_EQ(table->text(), "Name,Hp\r\nAda,100") << "a byte-order mark is not part of the text";
}

TEST_F(ResourcesTest, TextIsCachedByNormalisedPathUntilTheCacheIsCleared) {
  assets.Write("Configs/A.txt", "first");
  Resources& resources = Start();

  auto first = resources.LoadText("Configs/A");
  // The file changes while its text is cached. The loads below must still give the same object,
  // which also shows that all three spellings share one cache entry.
  assets.Write("Configs/A.txt", "second");
  EXPECT_EQ(resources.LoadText("Configs\\A"), first);
  EXPECT_EQ(resources.LoadText("Configs//A"), first);

  resources.ClearCache();
  auto again = resources.LoadText("Configs/A");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text(), "second");
}

TEST_F(ResourcesTest, MissingOrRefusedTextIsLoggedAndEmpty) {
  assets.Write("Inside.txt", "ok");
  // This file really exists beside the root, so an empty result must come from the refusal and not
  // from a missing file.
  testsupport::WriteBytes(assets.root().parent_path() / "outside-of-assets.txt", "secret");
  Resources& resources = Start();

  LogCapture log;
  EXPECT_EQ(resources.LoadText("Nothing/Here"), nullptr);
  EXPECT_TRUE(log.Contains("no text asset at \"Nothing/Here\"", LogLevel::Error));
  EXPECT_EQ(resources.LoadText("../outside-of-assets"), nullptr);
  EXPECT_TRUE(log.Contains("refused path \"../outside-of-assets\"", LogLevel::Error));
  // It lies outside the assets folder, so the test removes it itself.
  std::filesystem::remove(assets.root().parent_path() / "outside-of-assets.txt");
}

TEST_F(ResourcesTest, WithoutAnAssetsRootEveryLoadIsLoggedAndEmpty) {
  // An engine made without a config has no assets root.
  Engine bare;
  LogCapture log;
  EXPECT_EQ(bare.Module<Resources>().LoadText("LogCfg"), nullptr);
  EXPECT_EQ(bare.Module<Resources>().LoadTemplate("Effect/Blast"), nullptr);
  EXPECT_TRUE(log.Contains("no assets root", LogLevel::Error));
}

TEST_F(ResourcesTest, ExistsFindsAResourceOfAnyKindAndLogsNothing) {
  // The contents are not real pictures or sounds: only the presence of a file counts here.
  assets.Write("Textures/UI/Icon.png", "png");
  assets.Write("Audio/UI/Click.wav", "wav");
  assets.Write("Effect/Blast.prefab", "{}");
  Resources& resources = Start();

  LogCapture log;
  EXPECT_TRUE(resources.Exists("Textures\\UI\\Icon"));
  EXPECT_TRUE(resources.Exists("Audio/UI/Click"));
  EXPECT_TRUE(resources.Exists("Effect/Blast"));
  EXPECT_FALSE(resources.Exists("Effect/Missing"));
  EXPECT_FALSE(resources.Exists("Textures/UI")) << "a folder is not a resource";
  // Loading such a path logs an error, but merely asking whether it exists stays silent, as the
  // empty log below confirms.
  EXPECT_FALSE(resources.Exists("../Textures/UI/Icon"));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, LocateGivesTheFileOfAResourceWithTheAskedExtension) {
  assets.Write("Audio/Shot.ogg", "ogg");
  Resources& resources = Start();

  EXPECT_EQ(resources.Locate("Audio\\Shot", ".ogg"), assets.root() / "Audio/Shot.ogg");
  // The extension may be given with or without its dot.
  EXPECT_EQ(resources.Locate("Audio/Shot", "ogg"), assets.root() / "Audio/Shot.ogg");
  // The name exists, but only as .ogg; another kind of file does not stand in for it.
  EXPECT_EQ(resources.Locate("Audio/Shot", ".wav"), std::nullopt);
  LogCapture log;
  EXPECT_EQ(resources.Locate("C:\\Audio\\Shot", ".ogg"), std::nullopt);
  EXPECT_TRUE(log.Contains("drive letters are refused", LogLevel::Error));
}

TEST_F(ResourcesTest, TagsAndLayersAreReadWhenTheModuleStarts) {
  assets.Write("ProjectSettings/TagsAndLayers.json",
               R"({"tags": ["T_Enemy", "T_Prop"], "layers": [{"index": 8, "name": "Enemy"}, {"index": 9, "name": "Player"}]})");
  // Only the effect of starting matters here, so the returned module is ignored.
  Start();
  EXPECT_TRUE(engine->tagsAndLayers().IsTag("T_Enemy"));
  EXPECT_TRUE(engine->tagsAndLayers().IsTag("T_Prop"));
  EXPECT_EQ(engine->tagsAndLayers().NameToLayer("Enemy"), 8);
  EXPECT_EQ(engine->tagsAndLayers().NameToLayer("Player"), 9);
  EXPECT_TRUE(engine->tagsAndLayers().IsTag("MainCamera")) << "built-in tags stay";
}

TEST_F(ResourcesTest, BadTagsAndLayersAreLoggedAndTheGoodEntriesKept) {
  struct Case {
    const char* file;
    const char* logged;
  };
  // Each file holds the good tag T_Enemy beside one fault, so the same check shows that a bad
  // entry does not take the good one with it.
  const Case cases[] = {
      {R"({"tags": ["T_Enemy", 5], "layers": []})", "a tag must be a non-empty string"},
      {R"({"tags": ["T_Enemy"], "layers": [{"index": 40, "name": "Far"}]})", "layer 40 \"Far\" is refused"},
      {R"({"tags": ["T_Enemy"], "layers": [{"index": 0, "name": "Ground"}]})", "layer 0 \"Ground\" is refused"},
      {R"({"tags": ["T_Enemy"], "layers": [{"name": "NoIndex"}]})", "a layer must be"},
      {R"({"tags": ["T_Enemy"], "layers": {"8": "Enemy"}})", "\"layers\" must be an array"},
  };
  for (const Case& c : cases) {
    assets.Write("ProjectSettings/TagsAndLayers.json", c.file);
    // The capture opens before the start, because the messages are logged while the engine comes
    // up.
    LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << c.file;
    EXPECT_TRUE(engine->tagsAndLayers().IsTag("T_Enemy")) << c.file;
    // The row that tries to name layer 0 "Ground" must leave the built-in name in place.
    EXPECT_EQ(engine->tagsAndLayers().NameToLayer("Default"), 0) << c.file;
    engine.reset();
  }
}

TEST_F(ResourcesTest, DamagedTagsAndLayersFileLeavesTheBuiltInOnes) {
  // The text breaks off after a good tag. Unlike a bad entry, broken JSON gives nothing at all, so
  // T_Enemy stays unknown.
  assets.Write("ProjectSettings/TagsAndLayers.json", R"({"tags": ["T_Enemy",)");
  LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains("damaged JSON", LogLevel::Error));
  EXPECT_FALSE(engine->tagsAndLayers().IsTag("T_Enemy"));
  EXPECT_TRUE(engine->tagsAndLayers().IsTag("Player"));
}

}  // namespace
