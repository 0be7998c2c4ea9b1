// Reading the lines of one table into records by column name.
#include "app/data/config_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "engine/base/log.h"

namespace {

// A record of every cell kind, the bool included (no shipped table has one).
#define PROBE_ROW_FIELDS(COLUMN, FIELD) \
  COLUMN(std::string, Name)             \
  COLUMN(int, Hp)                       \
  COLUMN(bool, Armoured)                \
  COLUMN(float, Speed)                  \
  FIELD(int, Derived)

// Feeds small CSV texts to the table parser and checks which fields of a probe record get filled.
// The first line is matched to the record's columns by name, and each later line that is not empty
// gives one record. Damage is graded: a bad boolean costs one field, a short row or an oversized
// number ends that row, and an unusable header rejects the whole text. Problems within rows go to
// the log, while a rejected text is reported through the return value and the error string.
struct ProbeRow {
  // The COLUMN entries are looked up in the header; the FIELD entry is part of the record but is
  // not filled from these tables, so Derived stays 0.
  DUSKFRONT_TABLE_RECORD(ProbeRow, "Probe", PROBE_ROW_FIELDS)
};

std::vector<ProbeRow> Parse(const std::string& plain, bool expectTable = true) {
  std::vector<ProbeRow> rows;
  std::string error;
  // The given name is what log messages use for the table. The parser's error text is printed if
  // the result is not the expected one.
  EXPECT_EQ(table::ParseTable(plain, "Configs/Probe", rows, error), expectTable) << error;
  return rows;
}

TEST(ConfigTable, ColumnsAreFoundByNameInAnyOrder) {
  const std::vector<ProbeRow> inOrder = Parse("Name,Hp,Armoured,Speed\nWalker,120,True,1.5\n");
  // Name is last here, so the carriage return touches both the header cell and the value: left in
  // place, the column would not be found or the text would end in it.
  const std::vector<ProbeRow> shuffled = Parse("Speed,Armoured,Hp,Name\r\n1.5,True,120,Walker\r\n");
  ASSERT_EQ(inOrder.size(), 1u);
  ASSERT_EQ(shuffled.size(), 1u);
  for (const ProbeRow& row : {inOrder[0], shuffled[0]}) {
    EXPECT_EQ(row.Name, "Walker");
    EXPECT_EQ(row.Hp, 120);
    EXPECT_TRUE(row.Armoured);
    EXPECT_FLOAT_EQ(row.Speed, 1.5f);
    EXPECT_EQ(row.Derived, 0);
  }
}

TEST(ConfigTable, OneRecordIsMadeFromOneLineOfCells) {
  const std::vector<std::string_view> header = {"Hp", "Name"};
  const std::vector<std::string_view> cells = {"80", "Runner"};
  // Header and cells are paired by position, so "80" belongs to Hp. Columns the header leaves out
  // keep their defaults.
  const ProbeRow row = DataCenter::createDataModule<ProbeRow>(header, cells);
  EXPECT_EQ(row.Name, "Runner");
  EXPECT_EQ(row.Hp, 80);
}

TEST(ConfigTable, UnknownColumnsAreIgnoredAndMissingOnesKeepTheirDefaults) {
  const std::vector<ProbeRow> rows = Parse("Name,Colour,hp\nWalker,red,50\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name, "Walker");
  EXPECT_EQ(rows[0].Hp, 0);  // "hp" is not "Hp"
  EXPECT_FALSE(rows[0].Armoured);
}

TEST(ConfigTable, BlankCellsGiveZeroFalseAndTheTextAsItIs) {
  // Spaces and tabs count as blank for numbers and booleans, but text is not trimmed: Name keeps
  // both its spaces.
  const std::vector<ProbeRow> rows = Parse("Name,Hp,Armoured,Speed\n  , , ,\t\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name, "  ");
  EXPECT_EQ(rows[0].Hp, 0);
  EXPECT_FALSE(rows[0].Armoured);
  EXPECT_EQ(rows[0].Speed, 0.0f);
}

TEST(ConfigTable, AOneInABooleanColumnIsLoggedAndLeavesTheFieldFalse) {
  eng::LogCapture log;
  // Only the boolean is at fault: "True" is accepted elsewhere, "1" is not.
  const std::vector<ProbeRow> rows = Parse("Name,Hp,Armoured,Speed\nWalker,120,1,2.5\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].Armoured);
  EXPECT_EQ(rows[0].Hp, 120);
  EXPECT_FLOAT_EQ(rows[0].Speed, 2.5f);  // the fields after it are still filled
  EXPECT_TRUE(log.Contains(
      "FormatException: Input string was not in a correct format.\nheadline[0]=Name data[0]=Walker",
      eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("Configs/Probe line 2: column Armoured holds \"1\""));
}

TEST(ConfigTable, AShortRowKeepsWhatCameBeforeAndTheOtherRowsAreWhole) {
  eng::LogCapture log;
  const std::vector<ProbeRow> rows =
      Parse("Name,Hp,Armoured,Speed\nWalker,120\nRunner,80,True,3\n");
  // The short row is kept as a record, not dropped: its two cells are filled and the rest stay at
  // their defaults.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "Walker");
  EXPECT_EQ(rows[0].Hp, 120);
  EXPECT_FALSE(rows[0].Armoured);
  EXPECT_EQ(rows[0].Speed, 0.0f);
  EXPECT_EQ(rows[1].Name, "Runner");
  EXPECT_TRUE(rows[1].Armoured);
  EXPECT_FLOAT_EQ(rows[1].Speed, 3.0f);
  EXPECT_TRUE(log.Contains("Configs/Probe line 2 has 2 cells, but column Armoured is cell 3",
                           eng::LogLevel::Exception));
}

TEST(ConfigTable, ANumberTooLargeForItsFieldEndsTheRowThere) {
  eng::LogCapture log;
  // The number is beyond a 32-bit int, whose largest value is 2147483647. Unlike a bad boolean it
  // stops the row, so Armoured stays false although its cell says True.
  const std::vector<ProbeRow> rows = Parse("Name,Hp,Armoured,Speed\nWalker,99999999999,True,2\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Name, "Walker");
  EXPECT_EQ(rows[0].Hp, 0);
  EXPECT_FALSE(rows[0].Armoured);
  EXPECT_TRUE(log.Contains("column Hp holds \"99999999999\", out of the range", eng::LogLevel::Exception));
}

// An empty line would make a row of nothing: a role, weapon or text named "".
TEST(ConfigTable, AnEmptyLineIsSkippedWithAWarning) {
  eng::LogCapture log;
  const std::vector<ProbeRow> rows = Parse("Name,Hp\nWalker,1\n\nRunner,2\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "Walker");
  EXPECT_EQ(rows[1].Name, "Runner");
  EXPECT_TRUE(log.Contains("Configs/Probe line 3 is empty and was skipped", eng::LogLevel::Warning));
}

TEST(ConfigTable, TextWithoutAHeaderThatNamesAColumnIsNoTable) {
  struct Case {
    const char* what;
    std::string plain;
  };
  // An empty line is skipped among the rows but not before the header: the first line is taken as
  // the header even when blank. One known column is enough, as "Name,Colour,hp" is accepted above;
  // the last case here has none.
  const Case cases[] = {
      {"nothing", ""},
      {"an empty first line", "\nName\nWalker\n"},
      {"a header of other columns", "Id,Path,MaxNum\nSFX_A_pfb,Audio,1\n"},
  };
  for (const Case& c : cases) {
    std::vector<ProbeRow> rows;
    std::string error;
    EXPECT_FALSE(table::ParseTable(c.plain, "Configs/Probe", rows, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    // A rejected text must leave no rows behind for a caller to use by mistake.
    EXPECT_TRUE(rows.empty()) << c.what;
  }
}

}  // namespace
