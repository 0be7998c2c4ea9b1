// The enemy content tool follows the monster table: a row it has never
// seen gets the template of its columns' kind, and a table it cannot use
// fails the build with the file and the fault, stamping nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// Runs the content tool as its own process over a temporary folder and judges it by its exit code,
// its error text and the files it leaves. The cases go through Run, which writes both tables,
// starts the tool and then fills errors; Built reads the results, so it has meaning only after a
// Run. One test feeds three good rows and looks for the marks of each kind in the output. The
// other feeds broken tables and expects exit code 1, the named fault and no stamp.
constexpr const char* kHeader =
    "Name,Type,MoveSpeed,AngleSpeed,AttackRange,AttackAngle,AttackTypeNumber,DeadTypeNumber,RepelTypeNumber,IsHide,"
    "IsSelfBoom,VoxAudios,HurtAudios\n";
// The monster rows that build name just the two 39001 sounds; the four SFX_Enemy rows stand on
// their own, and SFX_Enemy_Boom_pfb is still expected as a built prefab. Paths use backslashes
// here, while the built files are looked up with forward slashes.
constexpr const char* kAudios =
    "Id,Path,MaxNum\nSFX_39001_Vox01_pfb,Audio\\SFX\\Prefab\\,3\nSFX_39001_Hurt01_pfb,Audio\\SFX\\Prefab\\,3\n"
    "SFX_Enemy_Attack_pfb,Audio\\SFX\\Prefab\\,3\nSFX_Enemy_Shot_pfb,Audio\\SFX\\Prefab\\,3\n"
    "SFX_Enemy_Boom_pfb,Audio\\SFX\\Prefab\\,3\nSFX_Enemy_Splash_pfb,Audio\\SFX\\Prefab\\,3\n";

class EnemyContentTool : public ::testing::Test {
 protected:
  // A run that does not exit normally gives -1, which matches neither the 0 nor the 1 the tests
  // expect. The single quotes keep paths with spaces whole, so no path may itself hold a single
  // quote.
  int Run(const std::string& monsters, const std::string& audios = kAudios) {
    std::filesystem::create_directories(folder / "content/Configs");
    testsupport::WriteBytes(folder / "content/Configs/Monsters.csv", monsters);
    testsupport::WriteBytes(folder / "content/Configs/Audios.csv", audios);
    const std::filesystem::path err = folder / "stderr.txt";
    const std::string command = "'" + std::string(DUSKFRONT_ENEMY_CONTENT_TOOL) + "' '" + (folder / "content").string() +
                                "' '" + (folder / "assets").string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    errors = testsupport::ReadBytes(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Built(const std::string& path) const { return testsupport::ReadBytes(folder / "assets" / path); }
  static std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  testsupport::TempFolder folder;
  std::string errors;
};

}  // namespace

TEST_F(EnemyContentTool, ANewRowGetsTheTemplateOfItsColumnsKind) {
  ASSERT_EQ(Run(std::string(kHeader) +
                "39001,0,10,120,2,40,2,1,2,0,0,SFX_39001_Vox01_pfb,SFX_39001_Hurt01_pfb\n"
                "39002,0,10,120,2,40,1,1,1,0,1,,\n"
                "39003,0,10,120,2,40,2,2,1,1,0,,\n"),
            0)
      << errors;
  const std::string melee = Built("Enemy/Prefabs/39001.prefab");
  EXPECT_NE(melee.find("\"type\": \"AI_Enemy_A\""), std::string::npos);
  // Row 39001 has AttackTypeNumber 2, hence two records here and two Attack handlers in its
  // controller.
  EXPECT_EQ(Count(melee, "\"skillPos\""), 2u) << "one attack record per attack";
  EXPECT_NE(melee.find("\"eca\""), std::string::npos);
  EXPECT_EQ(Count(Built("Enemy/Animator/39001.controller"), "\"handler\": \"Attack\""), 2u);

  const std::string boom = Built("Enemy/Prefabs/39002.prefab");
  EXPECT_NE(boom.find("\"bommEffect\""), std::string::npos);
  // Row 39002 has AttackTypeNumber 1 and IsSelfBoom 1: one attack record plus two for the bursts
  // makes 3.
  EXPECT_EQ(Count(boom, "\"skillPos\""), 3u) << "the attack and the bursts 1 and 2";

  const std::string ambusher = Built("Enemy/Prefabs/39003.prefab");
  // Of the three rows, 39003 alone sets IsHide, so its controller must start in Hide.
  EXPECT_NE(ambusher.find("\"showEffect\""), std::string::npos);
  EXPECT_NE(Built("Enemy/Animator/39003.controller").find("\"defaultState\": \"Hide\""), std::string::npos);

  EXPECT_NE(Built("Audio/SFX/Prefab/SFX_39001_Vox01_pfb.prefab").find("Audio/SFX/ZombieGrowl"), std::string::npos);
  EXPECT_NE(Built("Audio/SFX/Prefab/SFX_Enemy_Boom_pfb.prefab").find("Audio/SFX/Enemy/Boom"), std::string::npos);
  EXPECT_FALSE(Built("Enemy/.enemy_content.stamp").empty());
}

TEST_F(EnemyContentTool, ATableItCannotUseFailsNamingTheFault) {
  const std::string good = "39001,0,10,120,2,40,2,1,2,0,0,SFX_39001_Vox01_pfb,SFX_39001_Hurt01_pfb\n";
  const struct {
    const char* fault;
    std::string monsters, audios, error;
  } cases[] = {
      {"a sound without its row", std::string(kHeader) + "39001,0,10,120,2,40,2,1,2,0,0,SFX_39001_Vox02_pfb,\n", kAudios,
       "the enemy sound \"SFX_39001_Vox02_pfb\" has no row"},
      {"a column missing", "Name,Type\n39001,0\n", kAudios, "Monsters.csv: no column \"MoveSpeed\""},
      {"a number that is not one", std::string(kHeader) + "39001,0,fast,120,2,40,2,1,2,0,0,,\n", kAudios,
       "column \"MoveSpeed\" holds \"fast\", not a number"},
      {"the sounds' ids unnamed", std::string(kHeader) + good, "Key,Path\nSFX_39001_Vox01_pfb,Audio\\SFX\\\n",
       "Audios.csv: no column \"Id\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    // The stamp check below is about this run alone, so no output of an earlier case may remain.
    std::filesystem::remove_all(folder / "assets");
    // Exactly 1 is asked for: a shell that cannot start the tool gives another code and must not
    // pass as a reported fault.
    EXPECT_EQ(Run(c.monsters, c.audios), 1);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    EXPECT_FALSE(std::filesystem::exists(folder / "assets/Enemy/.enemy_content.stamp"));
  }
}
