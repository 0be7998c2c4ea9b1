/*
 * Checks how text becomes placed glyphs: where lines break, how they sit in a rect, what is cut
 * off, how tags change size, face and colour, and what happens when a font is missing. The layout
 * tests share one settings object, pass it to LayoutText and compare lines, pens and heights,
 * often with widths summed from the font's own advances. The font lookup tests build their own
 * engine, since they configure or load fonts themselves. The last test follows a text widget as
 * far as its draw commands in screen pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/text/code_points.h"
#include "engine/text/font_library.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_fixture.h"
#include "tests/support/asset_folder.h"

namespace {

using eng::HorizontalWrapMode;
using eng::TextAnchor;
using eng::TextLayout;
using eng::TextLayoutSettings;
using eng::Vector2;

class TextLayoutTest : public ::testing::Test {
 protected:
  TextLayoutTest() : fonts(engine.Module<eng::FontLibrary>()) {
    settings.font = fonts.DefaultFonts();
    settings.style.size = 20;
  }

  // The text of each laid-out line, blanks at its end left out.
  std::vector<std::string> Lines(const TextLayout& l) {
    std::vector<std::string> out;
    for (const eng::LaidOutLine& line : l.lines) {
      std::string s;
      for (std::size_t i = 0; i < line.glyphCount; ++i) eng::AppendUtf8(s, l.glyphs[line.firstGlyph + i].character);
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }

  // Advances are kept per unit of font size, so a full-width character with advance 1 is 20 wide
  // at size 20. The size is read at the call, so a changed settings.style.size changes the result.
  float Advance(char32_t c) { return fonts.Glyph(settings.font.regular, c).advance * settings.style.size; }

  // Must be declared before the reference below: members are initialised in declaration order, and
  // fonts is taken from the engine.
  eng::Engine engine;
  eng::FontLibrary& fonts;
  TextLayoutSettings settings;
};

TEST_F(TextLayoutTest, TheDefaultFontIsTheNotoCjkFaceWithCjkGlyphs) {
  ASSERT_TRUE(fonts.available(settings.font.regular));
  // Glyph index 0 is a font's missing-glyph shape, so another index shows that the face really
  // holds the character.
  EXPECT_NE(fonts.Glyph(settings.font.regular, U'金').glyphIndex, 0u);
  EXPECT_NEAR(fonts.Glyph(settings.font.regular, U'金').advance, 1.0f, 1e-3f);  // full width
  EXPECT_GT(fonts.Glyph(settings.font.regular, U'A').advance, 0.3f);
  EXPECT_FALSE(fonts.syntheticBold(settings.font.bold));  // the package has the bold face too
  eng::GlyphBitmap bitmap = fonts.Rasterize(settings.font.regular, fonts.Glyph(settings.font.regular, U'金').glyphIndex, 32);
  EXPECT_GT(bitmap.width, 10);
  EXPECT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width * bitmap.height));
}

TEST_F(TextLayoutTest, LatinTextBreaksBetweenWords) {
  // Wide enough for "go go" but not for "go go go".
  settings.extents = {Advance('g') * 2 + Advance('o') * 2 + Advance(' ') + 1, 500};
  TextLayout l = eng::LayoutText(fonts, "go go go go go", settings);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"go go", "go go", "go"}));
  // The blank at a break must not count towards the width, as the rect has only 1 unit to spare
  // beyond "go go".
  for (const eng::LaidOutLine& line : l.lines) EXPECT_LE(line.width, settings.extents.x);
  // No line starts with the blank it broke at.
  for (const eng::LaidOutLine& line : l.lines) EXPECT_NE(l.glyphs[line.firstGlyph].character, U' ');
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineBreaksBetweenLetters) {
  settings.extents = {Advance('M') * 3 + 1, 500};
  TextLayout l = eng::LayoutText(fonts, "MMMMMMM", settings);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"MMM", "MMM", "M"}));
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenAnyTwoCharacters) {
  settings.extents = {20 * 5 + 0.5f, 500};  // five full-width characters of size 20
  TextLayout l = eng::LayoutText(fonts, "一二三四五六七八九十两", settings);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"一二三四五", "六七八九十", "两"}));
}

TEST_F(TextLayoutTest, ClosingPunctuationNeverStartsALine) {
  // Four characters fit, so a plain break would put the full stop first on the second line. The
  // break moves back by one character instead, giving two lines of 60.
  settings.extents = {20 * 4 + 0.5f, 500};
  TextLayout l = eng::LayoutText(fonts, "一二三四。五", settings);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"一二三", "四。五"}));
}

TEST_F(TextLayoutTest, MixedTextBreaksAtTheScriptChange) {
  settings.extents = {Advance('H') + Advance('P') + 20 + 0.5f, 500};
  TextLayout l = eng::LayoutText(fonts, "HP生命", settings);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"HP生", "命"}));
}

struct WrapCase {
  const char* text;
  std::u32string fits;  // the line is as wide as these characters
  std::vector<std::string> lines;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrapCase. A failure then names the case by its text, not by raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Wrapping : public TextLayoutTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Wrapping, LinesStayInsideTheRectAndKeepTheBreakRules) {
  // Half a unit of slack keeps float rounding from breaking a line that is exactly as wide as the
  // named characters.
  float width = 0.5f;
  for (char32_t c : GetParam().fits) width += Advance(c);
  settings.extents = {width, 500};
  TextLayout l = eng::LayoutText(fonts, GetParam().text, settings);
  EXPECT_EQ(Lines(l), GetParam().lines);
  for (const eng::LaidOutLine& line : l.lines) EXPECT_LE(line.width, settings.extents.x);
}

// In the small kana case the width is 60.5, so three characters would fit, but the kana would then
// open the second line. The third character goes down with it, leaving lines of 40 and 60. In the
// case with leading blanks the word breaks inside itself, because breaking after the blanks would
// leave them alone on a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(
        // A word carried to the next line that still does not fit there breaks again.
        WrapCase{"i MMMM", U"i MMM", {"i", "MMM", "M"}},
        // A word glued to closing punctuation, too long for the line: the
        // letters break, the full stop keeps a letter before it.
        WrapCase{"abc。def", U"abc", {"ab", "c。", "def"}},
        // Blanks that open the text stay with its first word: no blank line.
        WrapCase{"   leading", U"   le", {"   le", "adi", "ng"}},
        // An opening bracket never ends a line: it goes down with what it opens.
        WrapCase{"一二三「四", U"一二三「", {"一二三", "「四"}},
        // A small kana never starts a line: the character before it comes along.
        WrapCase{"一二三ッ四", U"一二三", {"一二", "三ッ四"}}));

// The byte string is written in pieces because a hex escape takes in the hex digits that follow
// it: without the gaps, the d and the e would be read as part of the escapes before them.
TEST_F(TextLayoutTest, ATabIsFourBlanksAndOtherControlCharactersDoNotShow) {
  settings.extents = {500, 500};
  // Carriage return, delete and a C1 control (U+0085) between the letters.
  TextLayout l = eng::LayoutText(fonts, "a\tb\rc\x7f" "d\xC2\x85" "e", settings);
  std::u32string shown;
  for (const eng::PlacedGlyph& g : l.glyphs) shown += g.character;
  EXPECT_EQ(shown, U"a\tbcde");
  ASSERT_EQ(l.lines.size(), 1u);
  // Glyph 1 is the tab and glyph 2 the b after it, so the distance between their pens is the tab's
  // width. It is a full four blanks although a letter stands before it, so it is not a jump to a
  // column.
  EXPECT_NEAR(l.glyphs[2].pen.x - l.glyphs[1].pen.x, 4 * Advance(' '), 1e-3f);
  float width = 4 * Advance(' ');
  for (char c : std::string("abcde")) width += Advance(static_cast<char32_t>(c));
  EXPECT_NEAR(l.lines[0].width, width, 1e-3f);
}

TEST_F(TextLayoutTest, LineFeedsBreakAndOverflowKeepsOneLine) {
  settings.extents = {50, 500};
  EXPECT_EQ(Lines(eng::LayoutText(fonts, "ab\n\ncd", settings)), (std::vector<std::string>{"ab", "", "cd"}));
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  TextLayout l = eng::LayoutText(fonts, "一二三四五六七八", settings);
  EXPECT_EQ(l.lines.size(), 1u);
  EXPECT_GT(l.size.x, 50);
}

struct AlignCase {
  TextAnchor anchor;
  float x;  // of the line's first pen, in a 200 x 100 rect, for a 40-wide line
  int row;  // 0 top, 1 middle, 2 bottom
};

class TextAlignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, LinesSitInTheRectAsTheAnchorSays) {
  settings.extents = {200, 100};
  settings.alignment = GetParam().anchor;
  TextLayout l = eng::LayoutText(fonts, "二十", settings);  // two full-width characters: 40 wide
  ASSERT_EQ(l.lines.size(), 1u);
  const float spare = 100 - l.lines[0].height;
  EXPECT_NEAR(l.glyphs[0].pen.x, GetParam().x, 1e-3f);
  EXPECT_NEAR(l.lines[0].top, -spare * 0.5f * static_cast<float>(GetParam().row), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 80, 0},
                                           AlignCase{TextAnchor::UpperRight, 160, 0},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 1},
                                           AlignCase{TextAnchor::MiddleCenter, 80, 1},
                                           AlignCase{TextAnchor::LowerRight, 160, 2}));

TEST_F(TextLayoutTest, TruncationDropsLinesThatDoNotFitAndOverflowKeepsThem) {
  settings.extents = {20 * 2 + 0.5f, 60};  // two characters a line; a line is about 29 high at size 20
  TextLayout cut = eng::LayoutText(fonts, "一二三四五六七八", settings);
  // Eight characters need four lines. Two take about 58 of the 60 and a third would need about 87,
  // so the rest is dropped and the layout says so in truncated.
  EXPECT_EQ(cut.lines.size(), 2u);
  EXPECT_TRUE(cut.truncated);
  settings.verticalOverflow = eng::VerticalWrapMode::Overflow;
  EXPECT_EQ(eng::LayoutText(fonts, "一二三四五六七八", settings).lines.size(), 4u);
}

TEST_F(TextLayoutTest, SizeAndBoldTagsChangeGlyphsAndLineHeight) {
  settings.extents = {500, 500};
  TextLayout plain = eng::LayoutText(fonts, "金", settings);
  TextLayout big = eng::LayoutText(fonts, "<size=40>金</size>", settings);
  EXPECT_NEAR(big.lines[0].height, plain.lines[0].height * 2, 1e-3f);
  EXPECT_NEAR(big.glyphs[0].advance, 40, 1e-3f);
  // Tags make no glyphs, so index 0 is the character inside the tag and index 1 the one after it.
  // The face is chosen per glyph.
  TextLayout bold = eng::LayoutText(fonts, "<b>金</b>金", settings);
  EXPECT_EQ(bold.glyphs[0].font, settings.font.bold);
  EXPECT_EQ(bold.glyphs[1].font, settings.font.regular);
}

TEST_F(TextLayoutTest, BestFitChoosesTheLargestSizeThatFits) {
  // Width alone would allow size 40, but a line of that size is about 58 high. The height of 40
  // therefore decides, and the result is smaller.
  settings.extents = {200, 40};
  settings.bestFit = true;
  settings.bestFitMinSize = 8;
  settings.bestFitMaxSize = 60;
  const std::string text = "生命值不足";  // five characters: 40 each fills the width
  TextLayout l = eng::LayoutText(fonts, text, settings);
  EXPECT_LE(l.size.x, 200.01f);
  EXPECT_LE(l.size.y, 40.01f);
  EXPECT_FALSE(l.truncated);
  // Shows that the chosen size is the largest: one size up, with best fit off, must pass one of
  // the two limits. Vertical overflow keeps the lines that do not fit, so that the measured size
  // covers the whole text.
  TextLayoutSettings bigger = settings;
  bigger.bestFit = false;
  bigger.verticalOverflow = eng::VerticalWrapMode::Overflow;
  bigger.style.size = l.fontSize + 1;
  TextLayout over = eng::LayoutText(fonts, text, bigger);
  EXPECT_TRUE(over.size.y > 40.01f || over.size.x > 200.01f);

  // Nothing fits a rect this small: the smallest size is taken.
  settings.extents = {10, 5};
  EXPECT_FLOAT_EQ(eng::LayoutText(fonts, text, settings).fontSize, 8.0f);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheLineHeight) {
  settings.extents = {500, 500};
  const float single = eng::LayoutText(fonts, "金\n金", settings).lines[0].height;
  EXPECT_NEAR(single, 20 * fonts.Face(settings.font.regular).lineHeight, 1e-3f);
  settings.lineSpacing = 1.5f;
  TextLayout spaced = eng::LayoutText(fonts, "金\n金", settings);
  EXPECT_NEAR(spaced.lines[0].height, single * 1.5f, 1e-3f);
  EXPECT_NEAR(spaced.lines[1].top, -single * 1.5f, 1e-3f);
}

TEST(TextFonts, AMissingFontIsLoggedOnceAndTextLaysOutWithZeroWidth) {
  eng::Engine engine;
  eng::FontLibrary& fonts = engine.Module<eng::FontLibrary>();
  eng::FontSettings nowhere;
  nowhere.regular = "/nonexistent/font.ttc";
  nowhere.bold = "";
  // The search folders are replaced too; with their default the fallback search could still find a
  // font, as the next test shows.
  nowhere.searchFolders = {"/nonexistent"};
  fonts.Configure(nowhere);
  // Capturing starts after Configure, so the one error counted below comes from using the fonts,
  // not from setting them.
  eng::LogCapture log;
  TextLayoutSettings s;
  s.font = fonts.DefaultFonts();
  TextLayout l = eng::LayoutText(fonts, "Hello 世界", s);
  eng::LayoutText(fonts, "again", s);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("no font file found"));
  // Each character still gets a glyph: five letters, a blank and two ideographs. Code that walks
  // the glyphs works the same without a font.
  ASSERT_EQ(l.glyphs.size(), 8u);
  for (const eng::PlacedGlyph& g : l.glyphs) EXPECT_EQ(g.advance, 0);
  EXPECT_TRUE(fonts.Rasterize(s.font.regular, 1, 20).pixels.empty());
}

// Only the paths are wrong here and searchFolders keeps its default, so the test needs a usable
// font in those folders on the machine it runs on.
TEST(TextFonts, TheFallbackSearchFindsTheFontWhenTheSetPathIsWrong) {
  eng::Engine engine;
  eng::FontLibrary& fonts = engine.Module<eng::FontLibrary>();
  eng::FontSettings moved;
  moved.regular = "/nonexistent/font.ttc";
  moved.bold = "";
  fonts.Configure(moved);
  eng::LogCapture log;
  EXPECT_TRUE(fonts.available(fonts.DefaultFonts().regular));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST(TextFonts, AFontResourceDrawsWithASyntheticBoldAndAMissingOrDamagedOneIsLoggedOnceForTheDefault) {
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  eng::FontLibrary& fonts = engine.Module<eng::FontLibrary>();
  const std::filesystem::path system = fonts.settings().regular;
  if (!std::filesystem::exists(system)) GTEST_SKIP() << "no " << system;
  std::filesystem::create_directories(assets.root() / "Fonts");
  std::filesystem::create_symlink(system, assets.root() / "Fonts/Title.ttc");
  assets.Write("Fonts/Broken.ttf", "not a font");
  eng::LogCapture log;

  const eng::FontPair title = fonts.Load("Fonts/Title");
  EXPECT_FALSE(title == fonts.DefaultFonts());
  ASSERT_TRUE(fonts.available(title.regular));
  EXPECT_TRUE(fonts.syntheticBold(title.bold));
  // The synthetic bold is wider by 1/24 of the font size, which is one unit at size 24.
  EXPECT_NEAR(fonts.Glyph(title.bold, U'A').advance, fonts.Glyph(title.regular, U'A').advance + 1.0f / 24, 1e-4f);
  EXPECT_EQ(fonts.Load("Fonts/Title"), title) << "opened once";

  // Two rounds make four failing loads but only two errors, one for each name. The default fonts
  // come back each time, logged or not.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(fonts.Load("Fonts/Missing"), fonts.DefaultFonts());
    EXPECT_EQ(fonts.Load("Fonts/Broken"), fonts.DefaultFonts());
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("no font at \"Fonts/Missing\""));
  EXPECT_TRUE(log.Contains("cannot be read as a font"));
}

TEST(TextWidget, GlyphRunsSplitByColourAndRasteriseAtScreenSize) {
  uitest::UiFixture ui(2668, 1500);
  ui.canvasObject->AddComponent<eng::CanvasScaler>();  // factor 2
  eng::Object& o = ui.Widget("label", eng::Rect{0, 0, 300, 100}, false);
  auto& text = o.AddComponent<eng::Text>();
  text.text = "金币<color=#ff0000>+10</color>";
  text.fontSize = 20;
  text.color = {1, 1, 1, 0.5f};
  const eng::UiDrawList& list = ui.ui().BuildDrawLists().front();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].kind, eng::UiDrawKind::Glyphs);
  EXPECT_EQ(list.commands[0].count, 2u);
  EXPECT_EQ(list.commands[0].pixelSize, 40);
  EXPECT_EQ(list.commands[0].color, (eng::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(list.commands[1].count, 3u);
  EXPECT_EQ(list.commands[1].color, (eng::Color{1, 0, 0, 0.5f}));  // the text's alpha still applies
  // Glyphs sit on the screen at twice their canvas size, in the rect's upper part.
  const eng::UiGlyph& first = list.glyphs[list.commands[0].first];
  // Corners 0 and 2 are opposite ones, so their difference in x is the glyph's width: its width
  // per unit of size, times 20, times the canvas factor 2.
  EXPECT_NEAR(first.corners[2].x - first.corners[0].x, 2 * 20 * ui.engine.Module<eng::FontLibrary>().Glyph(0, U'金').width, 0.5f);
  // The rect is 200 high on the screen with y pointing up, so its upper half runs from 100 to 200.
  EXPECT_GT(first.corners[0].y, 100);
  EXPECT_LT(first.corners[2].y, 200);
}

}  // namespace
