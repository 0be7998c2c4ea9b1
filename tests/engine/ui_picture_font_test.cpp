// Picture fonts: characters laid out by the advances of their file and drawn
// as rectangles of one picture; a damaged file falls back to the default
// font, naming the problem, and a bad glyph is left out alone.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/render/textures.h"
#include "engine/resources/resources.h"
#include "engine/text/font_library.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using eng::Rect;

// A 64 x 32 picture: "1" a 10 x 20 cell at (0, 0) advancing 12, "2" a
// 20 x 32 cell at (10, 0); the em is 20 pixels.
const char* kDigits = R"({"picture": "Fonts/Digits", "width": 64, "height": 32, "size": 20,
  "glyphs": [{"char": "1", "x": 0, "y": 0, "w": 10, "h": 20, "advance": 12},
             {"char": "2", "x": 10, "y": 0, "w": 20, "h": 32}]})";

// Each test writes its own font file under a temporary root, so the loader reads real files by
// resource name; Fonts/Digits stands both for the .pfont file and for the .png picture.
class PictureFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(assets / "Fonts");
    testsupport::WriteBytes(assets / "Fonts/Digits.png", "not decoded by the headless engine");
    ui.engine.Module<eng::Resources>().SetRoot(assets.path());
  }
  void WriteFont(const std::string& name, const std::string& text) {
    testsupport::WriteBytes(assets / ("Fonts/" + name + ".pfont"), text);
  }
  eng::FontLibrary& fonts() { return ui.engine.Module<eng::FontLibrary>(); }

  // Declared before the engine's fixture and so destroyed after it, which keeps the folder there
  // for as long as the engine may read from it.
  testsupport::TempFolder assets;
  uitest::UiFixture ui;
};

TEST_F(PictureFonts, LettersAdvanceByTheFileAndDrawAsPictureRectangles) {
  WriteFont("Digits", kDigits);
  eng::Object& label = ui.Widget("label", Rect{100, 100, 200, 60}, false);
  eng::Text& text = label.AddComponent<eng::Text>();
  text.font = "Fonts/Digits";
  text.fontSize = 40;  // twice the em
  text.horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  text.verticalOverflow = eng::VerticalWrapMode::Overflow;
  text.text = "1x2";   // "x" is not in the font: no picture, no width

  const eng::TextLayout& layout = text.layout();
  // The unknown letter still takes a place in the layout, so three glyphs are expected although
  // only two are drawn.
  ASSERT_EQ(layout.glyphs.size(), 3u);
  // The file's advance of 12 at an em of 20 becomes 24 at size 40.
  EXPECT_FLOAT_EQ(layout.glyphs[1].pen.x - layout.glyphs[0].pen.x, 24);
  EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, layout.glyphs[1].pen.x);

  const eng::UiDrawList& list = ui.ui().BuildDrawLists().front();
  ASSERT_EQ(list.commands.size(), 2u);
  const eng::TextureHandle picture = ui.engine.Module<eng::Textures>().Find("Fonts/Digits");
  ASSERT_TRUE(picture.valid());
  struct Cell {
    float width, height, uMin, vMin, uMax, vMax;
  };
  // Sizes double with the font size. Cell rows count down from the picture's top while v counts
  // up, so "1", which covers the top 20 of 32 rows, spans v from 1 - 20/32 = 12/32 to 1; "2" fills
  // the whole height and spans 0 to 1.
  const Cell cells[] = {{20, 40, 0, 12.f / 32, 10.f / 64, 1}, {40, 64, 10.f / 64, 0, 30.f / 64, 1}};
  for (std::size_t i = 0; i < 2; ++i) {
    const eng::UiDrawCommand& c = list.commands[i];
    EXPECT_EQ(c.kind, eng::UiDrawKind::Quads);
    EXPECT_EQ(c.texture, picture);
    const eng::UiQuad& q = list.quads[c.first];
    EXPECT_FLOAT_EQ(q.vertices[2].position.x - q.vertices[0].position.x, cells[i].width) << i;
    EXPECT_FLOAT_EQ(q.vertices[2].position.y - q.vertices[0].position.y, cells[i].height) << i;
    EXPECT_FLOAT_EQ(q.vertices[0].uv.x, cells[i].uMin) << i;
    EXPECT_FLOAT_EQ(q.vertices[0].uv.y, cells[i].vMin) << i;
    EXPECT_FLOAT_EQ(q.vertices[2].uv.x, cells[i].uMax) << i;
    EXPECT_FLOAT_EQ(q.vertices[2].uv.y, cells[i].vMax) << i;
  }
  // Both stand on one baseline.
  EXPECT_FLOAT_EQ(list.quads[0].vertices[0].position.y, list.quads[1].vertices[0].position.y);
  // A picture glyph has no bitmap of its own to rasterize; what is drawn comes from the picture's
  // texture.
  EXPECT_TRUE(fonts().Rasterize(layout.glyphs[0].font, layout.glyphs[0].glyphIndex, 40).pixels.empty());
}

TEST_F(PictureFonts, AnUnusableFileNamesItsProblemAndGivesTheDefaultFont) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Each text breaks one thing, and the string beside it is the part of the message that must name
  // the problem.
  const Case cases[] = {
      {"{not json", "not a JSON object"},
      {R"({"width": 64, "height": 32, "size": 20, "glyphs": []})", "\"picture\" must name the picture"},
      {R"({"picture": "Fonts/Digits", "width": 0, "height": 32, "size": 20, "glyphs": []})", "must be positive"},
      {R"({"picture": "Fonts/Digits", "width": 64, "height": 32, "size": -1, "glyphs": []})", "\"size\" must be"},
      {R"({"picture": "Fonts/Digits", "width": 64, "height": 32, "size": 20})", "\"glyphs\" must be a list"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A fresh name for each case means that no load can be answered by an earlier one.
    const std::string name = "Bad" + std::to_string(n++);
    WriteFont(name, c.text);
    // Made anew for each case, so the count of one error below covers this load alone.
    eng::LogCapture log;
    const eng::FontPair pair = fonts().Load("Fonts/" + name);
    EXPECT_EQ(fonts().Picture(pair.regular), nullptr) << c.text;
    EXPECT_EQ(pair, fonts().DefaultFonts()) << c.text;
    ASSERT_EQ(log.CountAt(eng::LogLevel::Error), 1u) << c.text;
    EXPECT_NE(log.Entries().front().message.find(c.problem), std::string::npos) << log.Entries().front().message;
  }
}

TEST_F(PictureFonts, ABadGlyphIsLeftOutAndTheOthersKept) {
  // Only the first entry is usable: the second has two characters, the third reaches x 60 + 10 =
  // 70 in a picture 64 wide, the fourth repeats "1", and the fifth names no character.
  WriteFont("Some", R"({"picture": "Fonts/Digits", "width": 64, "height": 32, "size": 20, "glyphs": [
    {"char": "1", "x": 0, "y": 0, "w": 10, "h": 20},
    {"char": "12", "x": 0, "y": 0, "w": 10, "h": 20},
    {"char": "3", "x": 60, "y": 0, "w": 10, "h": 20},
    {"char": "1", "x": 10, "y": 0, "w": 10, "h": 20},
    {"x": 0, "y": 0, "w": 10, "h": 20}]})");
  eng::LogCapture log;
  const eng::FontPair pair = fonts().Load("Fonts/Some");
  const eng::PictureFont* font = fonts().Picture(pair.regular);
  ASSERT_NE(font, nullptr);
  ASSERT_EQ(font->glyphs.size(), 1u);
  // Zero shows that the first "1" was kept; the repeat at x 10 would give 10/64.
  EXPECT_EQ(font->glyphs[0].uv.x, 0);
  EXPECT_EQ(pair.bold, pair.regular) << "bold shows the same pictures";
  // The problems of all four entries are gathered into a single error, which numbers the glyphs
  // from 0.
  ASSERT_EQ(log.CountAt(eng::LogLevel::Error), 1u);
  const std::string message = log.Entries().front().message;
  for (const char* problem : {"glyph 1:", "glyph 2 (\"3\")", "glyph 3 (\"1\"): listed before", "glyph 4: no \"char\""}) {
    EXPECT_NE(message.find(problem), std::string::npos) << problem << " in " << message;
  }
  // The dropped character must give index 0 rather than the rectangle that ran past the picture's
  // edge.
  EXPECT_EQ(fonts().Glyph(pair.regular, U'3').glyphIndex, 0u);
}

}  // namespace
