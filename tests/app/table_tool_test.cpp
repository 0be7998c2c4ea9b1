// The table tool as the build runs it: a table the game can read is
// enciphered into the asset it reads; anything else fails the build, names
// the file and leaves no table behind.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/kv_encryption.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs the real tool as a child process inside a temporary folder. The test framework builds a new
// fixture for each test, so no test finds files left by another.
class TableTool : public ::testing::Test {
 protected:
  // The tool's exit status, its standard error in `errors`.
  int Run(const std::string& arguments, const std::string& limits = "") {
    const std::filesystem::path err = folder / "stderr.txt";
    // The limits text runs in the same shell before exec, so the tool that replaces the shell
    // inherits a ulimit or trap set there. The quotes keep paths with spaces in one piece.
    const std::string command = "cd '" + folder.path().string() + "' && " + limits + "exec '" +
                                std::string(DUSKFRONT_TABLE_TOOL) + "' " + arguments + " 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    errors = testsupport::ReadBytes(err);
    // std::system returns a wait status and not an exit code. A tool ended by a signal gives -1,
    // which matches neither the 0 nor the 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void Write(const std::string& name, const std::string& text) const { testsupport::WriteBytes(folder / name, text); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder / name); }
  std::string Deciphered(const std::string& name) const {
    return KvEncryption().AesDecrypt(testsupport::ReadBytes(folder / name), {}).value_or("(nothing)");
  }

  testsupport::TempFolder folder;
  std::string errors;
};

TEST_F(TableTool, AReadableTableBecomesTheAssetTheGameDeciphers) {
  const std::string table = "Id,Path,MaxNum\nSFX_A_pfb,Audio\\SFX\\,2\n";
  Write("Audios.csv", "\xEF\xBB\xBF" + table);
  ASSERT_EQ(Run("encipher Audios.csv Audios.txt"), 0) << errors;
  EXPECT_EQ(Deciphered("Audios.txt"), table) << "the spreadsheet's byte-order mark is dropped";
  EXPECT_FALSE(Exists("Audios.txt.part"));

  // The way back goes through the tool too, and must return the table byte for byte, still without
  // the mark.
  ASSERT_EQ(Run("decipher Audios.txt back.csv"), 0) << errors;
  EXPECT_EQ(testsupport::ReadBytes(folder / "back.csv"), table);
}

TEST_F(TableTool, ATableTheGameCouldNotReadFailsNamingTheFileAndLine) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"a comma as the decimal separator", "Buffs.csv", "Id,MaxTime\n1,0,5\n", "Buffs.csv:2: error: has 3 cells"},
      {"a word in a number column", "Audios.csv", "Id,MaxNum\nSFX_A_pfb,two\n",
       "Audios.csv:2: error: column MaxNum holds \"two\""},
      {"a number too large for its field", "Audios.csv", "Id,MaxNum\nSFX_A_pfb,99999999999\n", "in range"},
      {"no header", "Audios.csv", "", "has no header line"},
      {"another table's header", "Audios.csv", "Name,Hp\nC10001,130\n",
       "Audios.csv:1: error: the header names none of the table's columns"},
      {"a table the game does not have", "Spells.csv", "Id\nFireball\n", "no configuration table is called Spells"},
      {"text that is not UTF-8", "Audios.csv", "Id,MaxNum\nSFX_\xff,1\n", "is not UTF-8 text"},
      {"a replacement character, which the game takes for damage", "Language.csv",
       "Id,English\nGoldText,G\xEF\xBF\xBDld\n", "Language.csv: error: the game would refuse it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.file, c.text);
    EXPECT_EQ(Run(std::string("encipher ") + c.file + " out.txt"), 1);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    EXPECT_FALSE(Exists("out.txt"));
  }
}

// The file size limit stands in for a full disk. A table this small is
// written out only when its stream is closed.
TEST_F(TableTool, AWriteThatFailsFailsTheRunAndLeavesNoTableBehind) {
  // The header has 15 bytes and each row 39, so the loop stops after 18 rows at 717 bytes, more
  // than the 512-byte block in which a POSIX shell counts the limit.
  std::string table = "Id,Path,MaxNum\n";
  while (table.size() < 700) table += "SFX_Some_Sound_pfb,Audio\\SFX\\Prefab\\,2\n";
  Write("Audios.csv", table);
  ASSERT_LT(KvEncryption().AesEncrypt(table).size(), 4096u) << "the cipher text must fit the stream's buffer";

  // Writing past the limit raises SIGXFSZ, which by default ends the process. An ignored signal
  // stays ignored across exec, so the write fails with an error the tool can report; without the
  // trap, Run would return -1.
  EXPECT_EQ(Run("encipher Audios.csv Audios.txt", "ulimit -f 1; trap '' XFSZ; "), 1);
  EXPECT_NE(errors.find("Audios.txt: error: cannot be written"), std::string::npos) << errors;
  EXPECT_FALSE(Exists("Audios.txt")) << "the build must not find half a table";
  EXPECT_FALSE(Exists("Audios.txt.part"));
}

}  // namespace
