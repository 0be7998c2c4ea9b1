/*
 * Checks how the text of a table becomes values: single cells through ParseCell, list cells
 * through SplitList, and whole texts through SplitLines and SplitCells. The case tables compare
 * both the returned CellResult and the output variable, which starts from a value chosen to show
 * whether a cell was written or left alone. The splitting tests compare complete vectors, so an
 * empty piece counts as much as a filled one. The tests share no data, but the locale belongs to
 * the whole process, so the test that changes it has to put it back.
 */
#include "app/data/table_cells.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>
#include <string>
#include <vector>

#include "app/data/table_text.h"

namespace {

using table::CellResult;
using table::ParseCell;

TEST(TableCells, IntegersAreDecimalWithBlanksAndSignAllowed) {
  struct Case {
    const char* cell;
    CellResult result;
    int value;
  };
  // 2147483647 is the largest 32-bit int, so one more must be reported as OutOfRange instead of
  // wrapping, and -2147483649 is one below the smallest. A cell that only starts like an integer,
  // such as "12abc" or "1.5", is Format as a whole.
  const Case cases[] = {
      {"42", CellResult::Ok, 42},          {" -7\t", CellResult::Ok, -7},
      {"+15", CellResult::Ok, 15},         {"", CellResult::Ok, 0},
      {"   ", CellResult::Ok, 0},          {"0", CellResult::Ok, 0},
      {"2147483647", CellResult::Ok, 2147483647},
      {"2147483648", CellResult::OutOfRange, -1},
      {"-2147483649", CellResult::OutOfRange, -1},
      {"12abc", CellResult::Format, -1},   {"1.5", CellResult::Format, -1},
      {"0x10", CellResult::Format, -1},    {"+-3", CellResult::Format, -1},
      {"1 2", CellResult::Format, -1},     {"true", CellResult::Format, -1},
  };
  for (const Case& c : cases) {
    // No accepted row expects -1, so a rejected cell passes only if the output still holds it, and
    // a blank cell only if 0 is written.
    int value = -1;
    EXPECT_EQ(ParseCell(c.cell, value), c.result) << '"' << c.cell << '"';
    EXPECT_EQ(value, c.value) << '"' << c.cell << '"';
  }
  // 9000000000 is too large for 32 bits but fits in 64, so the range check has to follow the type
  // of the output argument.
  std::int64_t big = 0;
  EXPECT_EQ(ParseCell("9000000000", big), CellResult::Ok);
  EXPECT_EQ(big, 9000000000LL);
}

TEST(TableCells, FloatsUseThePointWithSignFractionAndExponent) {
  struct Case {
    const char* cell;
    CellResult result;
    float value;
  };
  // 1e39 is well formed but above the largest float, about 3.4e38, hence OutOfRange and not
  // Format. The words "inf" and "nan" are refused although the C library's strtof takes them.
  const Case cases[] = {
      {"0.5", CellResult::Ok, 0.5f},    {" -1.25 ", CellResult::Ok, -1.25f}, {"+2", CellResult::Ok, 2.0f},
      {".5", CellResult::Ok, 0.5f},     {"3.", CellResult::Ok, 3.0f},        {"1e3", CellResult::Ok, 1000.0f},
      {"2.5E-1", CellResult::Ok, 0.25f}, {"", CellResult::Ok, 0.0f},         {"\t", CellResult::Ok, 0.0f},
      {"1e39", CellResult::OutOfRange, -1.0f},
      {"inf", CellResult::Format, -1.0f}, {"nan", CellResult::Format, -1.0f}, {"1e", CellResult::Format, -1.0f},
      {"1.2.3", CellResult::Format, -1.0f}, {"abc", CellResult::Format, -1.0f},
  };
  for (const Case& c : cases) {
    float value = -1.0f;
    EXPECT_EQ(ParseCell(c.cell, value), c.result) << '"' << c.cell << '"';
    EXPECT_FLOAT_EQ(value, c.value) << '"' << c.cell << '"';
  }
  // A double read by way of a float would come out near 0.1000000015, far outside the few units in
  // the last place that EXPECT_DOUBLE_EQ allows.
  double precise = 0;
  EXPECT_EQ(ParseCell("0.1", precise), CellResult::Ok);
  EXPECT_DOUBLE_EQ(precise, 0.1);
}

// A phone set to German writes "0,5"; the tables never do, and a number
// cell must read the same under any locale the user has chosen.
TEST(TableCells, NumbersReadThePointUnderALocaleThatWritesCommas) {
  // The pointer setlocale returns may be overwritten by a later call, so the name is copied before
  // the locale changes.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
  if (!german) german = std::setlocale(LC_ALL, "de_DE.utf8");
  // A missing locale fails rather than skips, so the case cannot go quiet.
  ASSERT_NE(german, nullptr) << "the de_DE.UTF-8 locale is not installed; scripts/setup generates it";
  // setlocale sets the C library's locale, and std::locale::global also sets the one that new C++
  // streams copy, so a parser built on either would meet the comma.
  const std::locale previous = std::locale::global(std::locale(german));
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");

  float f = 0;
  double d = 0;
  const CellResult floatResult = ParseCell("0.6", f);
  const CellResult doubleResult = ParseCell("-12.75", d);
  // This parse shares f with the first one. The later check for 0.6 therefore also requires that
  // the refused cell did not write to it.
  const CellResult commaResult = ParseCell("0,6", f);

  // Both locales are put back before the results are compared, which is why the results are kept
  // in variables.
  std::locale::global(previous);
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(floatResult, CellResult::Ok);
  EXPECT_FLOAT_EQ(f, 0.6f);
  EXPECT_EQ(doubleResult, CellResult::Ok);
  EXPECT_DOUBLE_EQ(d, -12.75);
  EXPECT_EQ(commaResult, CellResult::Format);
}

TEST(TableCells, BooleansAreTrueOrFalseInAnyCaseAndOneIsNoBoolean) {
  struct Case {
    const char* cell;
    CellResult result;
    bool value;
  };
  const Case cases[] = {
      {"True", CellResult::Ok, true},    {"false", CellResult::Ok, false}, {" TRUE ", CellResult::Ok, true},
      {"fAlSe", CellResult::Ok, false},  {"", CellResult::Ok, false},      {"1", CellResult::Format, true},
      {"0", CellResult::Format, true},   {"yes", CellResult::Format, true}, {"truee", CellResult::Format, true},
  };
  for (const Case& c : cases) {
    // Starting from true makes a blank cell show that false was written, while a refused "0" has
    // to leave the true in place.
    bool value = true;
    EXPECT_EQ(ParseCell(c.cell, value), c.result) << '"' << c.cell << '"';
    EXPECT_EQ(value, c.value) << '"' << c.cell << '"';
  }
}

TEST(TableCells, TextsKeepTheirBlanks) {
  std::string text;
  EXPECT_EQ(ParseCell("  Walker ", text), CellResult::Ok);
  EXPECT_EQ(text, "  Walker ");
  EXPECT_EQ(ParseCell("", text), CellResult::Ok);
  EXPECT_EQ(text, "");
}

TEST(TableCells, ListsSplitAtEveryHashAndAnEmptyCellIsAnEmptyList) {
  using List = std::vector<std::string>;
  // A cell with n hashes gives n + 1 items, empty ones included: "a##b#" has three hashes and
  // gives four.
  EXPECT_EQ(table::SplitList(""), List{});
  EXPECT_EQ(table::SplitList("SFX_A_pfb"), List{"SFX_A_pfb"});
  EXPECT_EQ(table::SplitList("a#b#c"), (List{"a", "b", "c"}));
  EXPECT_EQ(table::SplitList("a##b#"), (List{"a", "", "b", ""}));
}

TEST(TableText, LinesEndAtAnyTerminatorAndTheLastOneOpensNoLine) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(table::SplitLines("a\nb\r\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(table::SplitLines("a\nb\n"), (Lines{"a", "b"}));
  EXPECT_EQ(table::SplitLines("a\n\nb"), (Lines{"a", "", "b"}));
  // The first "\r\n" ends "a" and the second ends an empty line; nothing follows, so there are two
  // lines and not three.
  EXPECT_EQ(table::SplitLines("a\r\n\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(table::SplitLines(""), Lines{});
  std::vector<std::string_view> cells;
  // Cells differ from lines at the end: a trailing comma does open one more cell, so three commas
  // give four.
  table::SplitCells("1,,x,", cells);
  EXPECT_EQ(cells, (Lines{"1", "", "x", ""}));
}

}  // namespace
