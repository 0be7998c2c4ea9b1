// The map tool on tables with a monster that has no enemy template: one
// error naming the table, the monster and its level, that enemy left out of
// the spawner, everything else written, and no stamp, so the build fails.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the real tool as a separate process on a copy of the tables in a temporary folder. A test
// may change the tables with Append, then calls Run, which fills errors, and reads what was
// written with Built.
class MapsContentTool : public ::testing::Test {
 protected:
  // The members are ready before this body runs, so Reset can already use the folder.
  MapsContentTool() { Reset(); }
  // The shipped tables and no assets.
  void Reset() {
    // Removes what an earlier run wrote. Without this, an old stamp or spawner could decide the
    // checks of the next case.
    fs::remove_all(folder / "assets");
    fs::create_directories(folder / "content/Configs");
    for (const char* table : {"LevelMonsters", "Monsters", "FilmMonsters", "Films", "BossChallenge", "BossChallengeMonsters"}) {
      // Overwriting brings back the shipped tables, which drops the rows that an earlier case
      // appended.
      fs::copy_file(fs::path(DUSKFRONT_SOURCE_DIR) / "content/Configs" / (std::string(table) + ".csv"),
                    folder / "content/Configs" / (std::string(table) + ".csv"), fs::copy_options::overwrite_existing);
    }
  }
  void Append(const std::string& table, const std::string& row) {
    const fs::path file = folder / "content/Configs" / (table + ".csv");
    // The row is joined to the end of the file as it is, so a table must end with a line break or
    // its last row would run into the new one.
    testsupport::WriteBytes(file, testsupport::ReadBytes(file) + row);
  }
  int Run() {
    const fs::path err = folder / "stderr.txt";
    // The quotes let the paths contain spaces. Only the error stream goes to the file that is read
    // back below.
    const std::string command = "'" + std::string(DUSKFRONT_MAP_CONTENT_TOOL) + "' '" + (folder / "content").string() +
                                "' '" + (folder / "assets").string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    errors = testsupport::ReadBytes(err);
    // A tool ended by a signal gives -1, so a crash matches neither the 0 nor the 1 that the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Built(const std::string& path) const { return testsupport::ReadBytes(folder / "assets" / path); }
  static std::size_t Lines(const std::string& text) {
    std::size_t n = 0;
    // Adds one for each line break, so a last line without one isn't counted.
    for (char c : text) n += c == '\n';
    return n;
  }

  testsupport::TempFolder folder;
  std::string errors;
};

TEST_F(MapsContentTool, TheShippedTablesWriteEveryMap) {
  ASSERT_EQ(Run(), 0) << errors;
  EXPECT_TRUE(errors.empty()) << errors;
  EXPECT_FALSE(Built("Environment/.map_content.stamp").empty());
  for (const char* scene : {"1001", "1005", "Net1004", "2001", "Net2004"}) {
    EXPECT_FALSE(Built(std::string("Scenes/Fight/") + scene + ".scene").empty()) << scene;
  }
}

TEST_F(MapsContentTool, AMonsterWithoutItsTemplateIsOneErrorAndLeftOut) {
  const struct {
    const char* table;
    // The same monster is added twice to one level, and still a single error is expected: one for
    // the pair of monster and level, not one for each row.
    const char* row;
    const char* owner;    // the level or film the error names
    const char* spawner;  // written without the monster
  } cases[] = {
      {"LevelMonsters", "1003,39999,0,999,1,5,ordinary\n1003,39999,2,999,1,5,ordinary\n", "1003",
       "Environment/EnemyFactory/1003EnemyFactory.prefab"},
      {"FilmMonsters", "F10012,39999,3\n", "F10012", "Environment/EnemyFactory/F10012EnemyFactory.prefab"},
      {"BossChallenge", "B5,9,39999,1005,1,1,Textures/Boss/B5\n", "B5", "Environment/EnemyFactory/B5EnemyFactory.prefab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    Reset();
    Append(c.table, c.row);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Lines(errors), 1u) << errors;
    EXPECT_NE(errors.find(std::string(c.table) + ".csv"), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"39999\""), std::string::npos) << errors;
    // The quotes are part of the search, so "1003" is found only as a whole name and not inside a
    // longer one.
    EXPECT_NE(errors.find(std::string("\"") + c.owner + "\""), std::string::npos) << errors;
    const std::string spawner = Built(c.spawner);
    // Looking for the missing monster in an empty text would succeed for the wrong reason, so the
    // spawner must be there first.
    ASSERT_FALSE(spawner.empty()) << "the rest is written";
    EXPECT_EQ(spawner.find("39999"), std::string::npos);
    EXPECT_FALSE(Built("Scenes/Fight/1001.scene").empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "assets/Environment/.map_content.stamp"));
  }
}

}  // namespace
