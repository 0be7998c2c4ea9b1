// The effect content tool writes a weapon's templates from its row and
// fails the build, naming the weapon, the sound or the column, for a table
// it cannot make sound effects of.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace contenttooltest {

// Runs the content tool as a separate process on small Weapon.csv and Audios.csv tables written to
// a temporary folder, then judges it by its exit code, its stderr and the files it leaves. The row
// helpers supply the sound rows a good table needs, so a case can spoil just the part it is about.
// Run has to come first, because Built and `errors` describe what the latest run left behind.
constexpr const char* kHeader = "name,range,recycleTime,wallop,isSelfEffect,isPrewarm\n";

// The hit effects' impact sounds, which every table needs.
std::string ImpactRows() {
  // Nine rows, SFX_Impact_Flesh01_pfb to SFX_Impact_Metal03_pfb, with the cells in the order Id,
  // Path, MaxNum of the header that Run puts above them.
  std::string rows;
  for (const char* surface : {"Flesh", "Wall", "Metal"}) {
    for (const char* k : {"01", "02", "03"}) rows += std::string("SFX_Impact_") + surface + k + "_pfb,Audio\\SFX\\Prefab\\,4\n";
  }
  return rows;
}

// Both shot sounds of weapon `w`. The case of a shot sound without a row writes its Shot01 row by
// hand instead, so that only Shot02 is absent.
std::string ShotRows(const std::string& w) {
  return "SFX_Weapon_" + w + "_Shot01_pfb,Audio\\SFX\\Prefab\\,2\nSFX_Weapon_" + w + "_Shot02_pfb,Audio\\SFX\\Prefab\\,2\n";
}

struct ContentEffectTool : ::testing::Test {
  // Returns the exit code, or -1 when the command did not exit normally, which matches neither the
  // 0 nor the 1 the tests expect.
  int Run(const std::string& weapons, const std::string& audios) {
    std::filesystem::create_directories(folder / "content/Configs");
    testsupport::WriteBytes(folder / "content/Configs/Weapon.csv", weapons);
    testsupport::WriteBytes(folder / "content/Configs/Audios.csv", "Id,Path,MaxNum\n" + ImpactRows() + audios);
    const std::filesystem::path err = folder / "stderr.txt";
    // std::system hands back only a status, so stderr goes through a file. The quotes keep a path
    // with spaces one argument.
    const std::string command = "'" + std::string(DUSKFRONT_EFFECT_CONTENT_TOOL) + "' '" + (folder / "content").string() +
                                "' '" + (folder / "assets").string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    errors = testsupport::ReadBytes(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Built(const std::string& path) const { return std::filesystem::exists(folder / "assets" / path); }

  testsupport::TempFolder folder;
  std::string errors;
};

TEST_F(ContentEffectTool, AWeaponRowGetsTheTemplatesItsColumnsAskFor) {
  // M134 has isSelfEffect 8 and isPrewarm 1, so both optional templates are due; AWM has 0 in both
  // columns and must get neither.
  ASSERT_EQ(Run(std::string(kHeader) + "M134,90,0.8,1,8,1\nAWM,80,1.5,5,0,0\n", ShotRows("M134") + ShotRows("AWM")), 0)
      << errors;
  for (const char* path : {"M134Effect", "M134HitEffect", "M134SelfEffect", "M134PrewarmEffect", "AWMEffect", "AWMHitEffect"}) {
    EXPECT_TRUE(Built(std::string("Effect/Weapon/") + path + ".prefab")) << path;
  }
  EXPECT_FALSE(Built("Effect/Weapon/AWMSelfEffect.prefab")) << "isSelfEffect 0";
  EXPECT_FALSE(Built("Effect/Weapon/AWMPrewarmEffect.prefab")) << "isPrewarm 0";
  EXPECT_TRUE(Built("Audio/SFX/Prefab/SFX_Weapon_AWM_Shot02_pfb.prefab"));
  EXPECT_TRUE(Built("Effect/Prop/Grenade.prefab"));
  EXPECT_TRUE(Built("Effect/.effect_content.stamp"));
}

// Each table spoils one thing of a good one; the build stops with one line
// that names it, and the stamp that tells the build the tool ran is not written.
TEST_F(ContentEffectTool, ATableItCannotServeFailsNamingTheCulprit) {
  // The first case is the M134 row of the test above with recycleTime lowered from 0.8 to 0.5,
  // which puts it under the 0.6 s its shot flies.
  struct Case {
    const char* name;
    std::string weapons, audios;
    const char* error;
  } cases[] = {
      {"a flight the pool would cut short", std::string(kHeader) + "M134,90,0.5,1,8,1\n", ShotRows("M134"),
       "the shot of \"M134\" flies 0.6 s, not less than its recycleTime 0.5 s"},
      {"the crossbow's fuse after its recycle", std::string(kHeader) + "BoomCrossbow,110,2.5,6,0,0\n",
       ShotRows("BoomCrossbow"), "the shot of \"BoomCrossbow\" flies 2.7 s"},
      {"a weapon the tool does not know", std::string(kHeader) + "Bazooka,50,2,3,0,0\n", ShotRows("Bazooka"),
       "the weapon \"Bazooka\" has no shot"},
      {"a shot sound without a row", std::string(kHeader) + "AWM,80,1.5,5,2,0\n",
       "SFX_Weapon_AWM_Shot01_pfb,Audio\\SFX\\Prefab\\,2\n", "the sound \"SFX_Weapon_AWM_Shot02_pfb\" has no row"},
      {"a missing column", "name,range,wallop,isSelfEffect,isPrewarm\nAWM,80,5,2,0\n", ShotRows("AWM"),
       "no column \"recycleTime\""},
      {"a cell that is no number", std::string(kHeader) + "AWM,far,1.5,5,2,0\n", ShotRows("AWM"),
       "column \"range\" holds \"far\", not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one folder, so output of an earlier one must not pass for output of this
    // one.
    std::filesystem::remove_all(folder / "assets");
    EXPECT_EQ(Run(c.weapons, c.audios), 1);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    EXPECT_FALSE(Built("Effect/.effect_content.stamp"));
  }
}

}  // namespace contenttooltest
