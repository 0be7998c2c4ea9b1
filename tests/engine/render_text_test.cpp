// Text on screen and in the world: glyphs come from FreeType once and then
// from the atlas; a full atlas starts over; a missing font draws nothing
// and breaks nothing.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_mesh.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/render_fixture.h"

namespace {

using rendertest::Near;
using rendertest::Show;

class RenderText : public rendertest::RenderTest {
 protected:
  eng::FontLibrary& fonts() { return engine.Module<eng::FontLibrary>(); }
  std::uint32_t GlyphOf(char32_t c) { return fonts().Glyph(fonts().DefaultFonts().regular, c).glyphIndex; }

  eng::Text& MakeLabel(const std::string& text, int size = 24) {
    if (!canvas_) {
      canvas_ = &engine.CreateObject("Hud");
      canvas_->AddComponent<eng::Canvas>();
    }
    eng::Object& o = engine.CreateObject("Label");
    o.transform().SetParent(&canvas_->transform(), false);
    eng::EnsureRectTransform(o).sizeDelta = {300, 60};
    auto& label = o.AddComponent<eng::Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = eng::TextAnchor::MiddleCenter;
    return label;
  }

  // Pixels of the frame brighter than a dark grey: where text has ink.
  static int InkPixels(const eng::Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) n += p.At(x, y).r > 100 ? 1 : 0;
    }
    return n;
  }

 private:
  eng::Object* canvas_ = nullptr;
};

TEST_F(RenderText, GlyphIsRasterisedOnceForEachSize) {
  if (!fonts().available(fonts().DefaultFonts().regular)) GTEST_SKIP() << "no Noto CJK font installed";
  eng::GlyphAtlas atlas;
  const std::uint32_t sheng = GlyphOf(U'生');
  const eng::GlyphCell first = atlas.Find(fonts(), fonts().DefaultFonts().regular, sheng, 24);
  const eng::GlyphCell again = atlas.Find(fonts(), fonts().DefaultFonts().regular, sheng, 24);
  ASSERT_TRUE(first.drawable());
  EXPECT_EQ(first.uvMin, again.uvMin);
  EXPECT_EQ(first.uvMax, again.uvMax);
  EXPECT_EQ(atlas.rasterizedCount(), 1);
  atlas.Find(fonts(), fonts().DefaultFonts().regular, sheng, 32);
  EXPECT_EQ(atlas.rasterizedCount(), 2);
  // A blank is asked of FreeType once too, and never drawn.
  EXPECT_FALSE(atlas.Find(fonts(), fonts().DefaultFonts().regular, GlyphOf(U' '), 24).drawable());
  EXPECT_FALSE(atlas.Find(fonts(), fonts().DefaultFonts().regular, GlyphOf(U' '), 24).drawable());
  EXPECT_EQ(atlas.rasterizedCount(), 3);
}

TEST_F(RenderText, FullAtlasIsEmptiedAtTheNextFrameAndFillsAgain) {
  if (!fonts().available(fonts().DefaultFonts().regular)) GTEST_SKIP() << "no Noto CJK font installed";
  eng::GlyphAtlas atlas(64, 1);  // room for a few large glyphs only
  const eng::FontId font = fonts().DefaultFonts().regular;
  int placed = 0;
  bool refused = false;
  for (char32_t c : std::u32string(U"生命值波次弹药金币")) {
    if (atlas.Find(fonts(), font, GlyphOf(c), 30).drawable()) {
      ++placed;
    } else {
      refused = true;
      break;
    }
  }
  ASSERT_TRUE(refused);
  EXPECT_GT(placed, 0);
  EXPECT_EQ(atlas.glyphCount(), placed);  // the refused glyph is not kept as blank
  eng::LogCapture log;
  atlas.BeginFrame();
  EXPECT_TRUE(log.Contains("Glyph atlas: full", eng::LogLevel::Warning));
  EXPECT_EQ(atlas.glyphCount(), 0);
  EXPECT_TRUE(atlas.Find(fonts(), font, GlyphOf(U'生'), 30).drawable());
}

TEST_F(RenderText, AGlyphTooLargeForAPageIsLeftOutWithoutEmptyingTheAtlas) {
  if (!fonts().available(fonts().DefaultFonts().regular)) GTEST_SKIP() << "no Noto CJK font installed";
  eng::GlyphAtlas atlas(64, 2);
  const eng::FontId font = fonts().DefaultFonts().regular;
  ASSERT_TRUE(atlas.Find(fonts(), font, GlyphOf(U'生'), 20).drawable());
  // No page could ever hold it: emptying the atlas would not help, and would
  // throw the other glyphs away every frame it is drawn.
  for (int frame = 0; frame < 3; ++frame) {
    eng::LogCapture log;
    atlas.BeginFrame();
    EXPECT_FALSE(atlas.Find(fonts(), font, GlyphOf(U'命'), 200).drawable());
    EXPECT_FALSE(log.Contains("Glyph atlas: full"));
    EXPECT_TRUE(atlas.Find(fonts(), font, GlyphOf(U'生'), 20).drawable());
  }
  EXPECT_EQ(atlas.rasterizedCount(), 2);
}

TEST_F(RenderText, HudDrawnAgainRasterisesNothingNew) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 320, 80);
  MakeLabel("生命 HP 100");
  eng::Picture first = DrawFrame();
  const int rasterised = render().glyphAtlas().rasterizedCount();
  EXPECT_GT(rasterised, 5);
  EXPECT_GT(InkPixels(first), 50);
  eng::Picture second = DrawFrame();
  EXPECT_EQ(render().glyphAtlas().rasterizedCount(), rasterised);
  EXPECT_EQ(InkPixels(second), InkPixels(first));
  EXPECT_GT(render().stats().glyphsDrawn, 5);
}

TEST_F(RenderText, TextKeepsShowingAfterTheBackendIsOpenedAgain) {
  // The atlas outlives a backend (a window swapped for off-screen, a headless
  // screenshot's borrowed backend): a new backend's pages start empty.
  OPEN_OFFSCREEN_OR_SKIP(render(), 320, 80);
  MakeLabel("生命 HP 100");
  const int before = InkPixels(DrawFrame());
  ASSERT_GT(before, 50);
  render().Close();
  OPEN_OFFSCREEN_OR_SKIP(render(), 320, 80);
  EXPECT_EQ(InkPixels(DrawFrame()), before);
  render().Close();
  // Two headless screenshots, each on a backend of its own.
  const auto file = assets.root() / "hud.png";
  for (int shot = 0; shot < 2; ++shot) {
    SCOPED_TRACE("screenshot " + std::to_string(shot));
    testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    ASSERT_TRUE(render().CaptureScreenshot(file));
    std::string error;
    auto png = eng::ReadPicture(file, error);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(InkPixels(*png), before);
  }
}

TEST_F(RenderText, MissingFontIsLoggedAndTheFrameDrawsWithoutText) {
  eng::FontSettings none;
  none.regular = "/no/such/font.ttc";
  none.bold = "";
  none.searchFolders = {};
  fonts().Configure(none);
  OPEN_OFFSCREEN_OR_SKIP(render(), 320, 80);
  eng::LogCapture log;
  MakeLabel("生命 HP 100");
  auto& sign = engine.CreateObject("Sign").AddComponent<eng::TextMesh>();
  sign.text = "出口";
  eng::Picture frame = DrawFrame();
  EXPECT_GE(log.CountAt(eng::LogLevel::Error), 1u);
  EXPECT_EQ(InkPixels(frame), 0);
  EXPECT_EQ(render().stats().glyphsDrawn, 0);
  EXPECT_EQ(render().stats().frames, 1u);
}

TEST_F(RenderText, TextMeshStandsInTheWorldFacingTheCameraInFront) {
  OPEN_OFFSCREEN_OR_SKIP(render(), 64, 64);
  if (!fonts().available(fonts().DefaultFonts().regular)) GTEST_SKIP() << "no Noto CJK font installed";
  eng::Camera& camera = MakeCamera({0, 0, -3}, {0, 0, 0});
  auto& sign = engine.CreateObject("Sign").AddComponent<eng::TextMesh>();
  sign.text = "口";  // a square glyph: ink all round the middle
  sign.characterSize = 2;
  sign.color = eng::Color{1, 1, 0, 1};
  eng::Picture front = DrawFrame();
  EXPECT_GT(InkPixels(front), 40);
  int notYellow = 0;
  for (int y = 0; y < front.height; ++y) {
    for (int x = 0; x < front.width; ++x) notYellow += front.At(x, y).r > 100 && front.At(x, y).b > 60 ? 1 : 0;
  }
  EXPECT_EQ(notYellow, 0);
  // The hollow of the glyph sits in the middle: the block is centred on the object.
  EXPECT_TRUE(Near(front.At(32, 32), 0, 0, 0)) << Show(front.At(32, 32));
  camera.cullingMask = 0;
  EXPECT_EQ(InkPixels(DrawFrame()), 0);
}

}  // namespace
