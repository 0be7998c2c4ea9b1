/*
 * Checks the rich text functions that turn markup into styled characters, cut it to a number of
 * visible characters and count those characters. Parse results are folded into runs of equal
 * style, so a case can state its expectation as a few strings with a colour, size and weight. The
 * three functions have to agree on what counts as a tag: markup that is not a valid, closed pair
 * is ordinary text, and is shown, cut and counted as such.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/code_points.h"
#include "engine/text/rich_text.h"

namespace {

using eng::Color;
using eng::StyledChar;
using eng::TextStyle;

// One run of equally styled characters, for comparing parses.
struct StyledRun {
  std::string text;
  Color color;
  float size;
  bool bold;
  friend bool operator==(const StyledRun&, const StyledRun&) = default;
};

// Lets GoogleTest print a readable run when a comparison fails, in place of raw bytes.
std::ostream& operator<<(std::ostream& os, const StyledRun& r) {
  return os << "{\"" << r.text << "\" " << r.color.r << "," << r.color.g << "," << r.color.b << "," << r.color.a
            << " size " << r.size << (r.bold ? " bold" : "") << "}";
}

// Starts a new run whenever colour, size or weight differs from the last one, and otherwise
// appends to it. Tags leave no trace of their own: an empty pair adds no run, and neighbours of
// equal style merge. Empty input gives no runs.
std::vector<StyledRun> StyledRuns(const std::vector<StyledChar>& chars) {
  std::vector<StyledRun> runs;
  for (const StyledChar& c : chars) {
    if (runs.empty() || !(runs.back().color == c.style.color) || runs.back().size != c.style.size ||
        runs.back().bold != c.style.bold) {
      runs.push_back({"", c.style.color, c.style.size, c.style.bold});
    }
    eng::AppendUtf8(runs.back().text, c.value);
  }
  return runs;
}

const Color kWhite = Color::White();
const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};

struct ParseCase {
  const char* name;
  const char* markup;
  std::vector<StyledRun> runs;
};

class RichTextParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParsing, TagsStyleTheTextAndAnythingElseShowsAsWritten) {
  TextStyle base;
  // Differs from the default of 14, so a parser that ignored the base style would fail.
  base.size = 20;
  EXPECT_EQ(StyledRuns(eng::ParseRichText(GetParam().markup, base)), GetParam().runs);
}

// Hex colours take six digits, or eight with alpha: 80 is 128 / 255, while the four digits of
// badColour leave both its tags as text. Sizes are accepted up to and including 1000 but not at 0.
// In crossedTags the bold pair closes first, so the colour tag inside it has no end of its own and
// both colour tags show as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParsing,
    ::testing::Values(
        ParseCase{"plain", "Reload", {{"Reload", kWhite, 20, false}}},
        ParseCase{"colour", "<color=#ff0000>red</color> x", {{"red", kRed, 20, false}, {" x", kWhite, 20, false}}},
        ParseCase{"colourWithAlpha", "<color=#0000ff80>b</color>", {{"b", {0, 0, 1, 128.0f / 255}, 20, false}}},
        ParseCase{"namedColour", "<color=red>r</color>", {{"r", kRed, 20, false}}},
        ParseCase{"size", "a<size=30>B</size>", {{"a", kWhite, 20, false}, {"B", kWhite, 30, false}}},
        ParseCase{"bold", "<b>bold</b>", {{"bold", kWhite, 20, true}}},
        ParseCase{"nested", "<b><color=#0000FF>a</color>b</b>", {{"a", kBlue, 20, true}, {"b", kWhite, 20, true}}},
        ParseCase{"chinese", "获得<color=#ff0000>金币</color>", {{"获得", kWhite, 20, false}, {"金币", kRed, 20, false}}},
        ParseCase{"unknownTag", "<i>x</i>", {{"<i>x</i>", kWhite, 20, false}}},
        ParseCase{"neverClosed", "<b>x", {{"<b>x", kWhite, 20, false}}},
        ParseCase{"endWithoutStart", "x</b>", {{"x</b>", kWhite, 20, false}}},
        ParseCase{"badColour", "<color=#ff00>x</color>", {{"<color=#ff00>x</color>", kWhite, 20, false}}},
        ParseCase{"sizeNotPositive", "<size=0>x</size>", {{"<size=0>x</size>", kWhite, 20, false}}},
        ParseCase{"largestSize", "<size=1000>x</size>", {{"x", kWhite, 1000, false}}},
        ParseCase{"sizeTooLarge", "<size=1001>x</size>", {{"<size=1001>x</size>", kWhite, 20, false}}},
        ParseCase{"sizeNotANumber", "<size=big>x</size>", {{"<size=big>x</size>", kWhite, 20, false}}},
        ParseCase{"crossedTags", "<b>a<color=#ff0000>b</b>c</color>",
                  {{"a<color=#ff0000>b", kWhite, 20, true}, {"c</color>", kWhite, 20, false}}},
        ParseCase{"comparison", "1 < 2 > 0", {{"1 < 2 > 0", kWhite, 20, false}}},
        ParseCase{"emptyPair", "<b></b>x", {{"x", kWhite, 20, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichText, WithRichTextOffTagsAreText) {
  EXPECT_EQ(StyledRuns(eng::ParseRichText("<b>x</b>", TextStyle{}, false)), (std::vector<StyledRun>{{"<b>x</b>", kWhite, 14, false}}));
}

// Offsets count from the start of the markup, not of the visible text: the opening tag fills 0 to
// 2, so the letters sit at 3 and 4.
TEST(RichText, OffsetsPointIntoTheMarkup) {
  std::vector<StyledChar> chars = eng::ParseRichText("<b>ab</b>", TextStyle{});
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].offset, 3u);
  EXPECT_EQ(chars[1].offset, 4u);
}

struct CutCase {
  const char* markup;
  // How many shown characters to keep; tags that take effect do not count.
  std::size_t visible;
  const char* expected;
};

class RichTextCutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(RichTextCutting, ACutKeepsTagsBalanced) {
  EXPECT_EQ(eng::TruncateRichText(GetParam().markup, GetParam().visible), GetParam().expected);
}

// A cut at 2 stops before the colour tag opens and leaves no empty pair behind; a cut at 3 keeps c
// and closes both tags, innermost first. The unknown tag in the fifth case is text, so its
// characters use up the count. The last case counts characters, not UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextCutting,
                         ::testing::Values(CutCase{"<b>abc</b>d", 2, "<b>ab</b>"},
                                           CutCase{"<b>abc</b>d", 4, "<b>abc</b>d"},
                                           CutCase{"<b>ab<color=#ff0000>cd</color></b>", 2, "<b>ab</b>"},
                                           CutCase{"<b>ab<color=#ff0000>cd</color></b>", 3, "<b>ab<color=#ff0000>c</color></b>"},
                                           CutCase{"x<i>y", 3, "x<i"},
                                           CutCase{"<b>ab</b>", 0, ""},
                                           CutCase{"一<size=30>二三</size>", 2, "一<size=30>二</size>"}));

TEST(RichText, VisibleLengthCountsShownCharacters) {
  // Two Chinese characters plus the five of " + 10". The unclosed tag below counts in full: 3 + 1
  // = 4.
  EXPECT_EQ(eng::VisibleLength("<color=#ff0000>金币</color> + 10"), 7u);
  EXPECT_EQ(eng::VisibleLength("<b>x"), 4u);
}

}  // namespace
