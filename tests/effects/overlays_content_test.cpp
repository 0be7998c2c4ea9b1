// The built overlay content: a bar template with its parts for every bar
// type, a number template whose picture font has every glyph the numbers
// use, and numbers and bars drawn on screen in their colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/shell/all_components.h"
#include "effects/hp_bar.h"
#include "effects/hp_manager.h"
#include "effects/use_battle_font.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/render/textures.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/fresh_singletons.h"
#include "tests/support/offscreen_gl.h"

namespace {

// These tests check the built assets themselves, not made-up ones: they load the bar, number and
// label templates through Resources, look inside the copies, and ask the texture and font modules
// for what the copies name. The last test goes the whole way, from UseBattleFont and HpManager
// through the canvases to an offscreen frame whose pixels are counted by colour. The component
// types are registered before a template is loaded, because the copies are built from them. An
// error log stays open around the loading, so a missing piece fails a test even where no check
// names it.
class OverlaysContent : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  OverlaysContent() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.Module<eng::Resources>().SetRoot(DUSKFRONT_TEST_ASSETS);
  }
  eng::Engine engine;
};

TEST_F(OverlaysContent, EveryBarTypeHasATemplateWithItsParts) {
  eng::LogCapture log;
  // The types are listed by hand, so a bar type added to the enum has to be added here to be
  // covered.
  for (HpBarType type : {HpBarType::Enemy, HpBarType::Boss, HpBarType::MainPlayer, HpBarType::OtherPlayer,
                         HpBarType::FriendPlayer}) {
    const std::string path = std::string(HpManager::kTemplatePrefix) + HpManager::TypeName(type);
    SCOPED_TRACE(path);
    auto tmpl = engine.Module<eng::Resources>().LoadTemplate(path);
    ASSERT_TRUE(tmpl);
    eng::Object& copy = eng::Instantiate(*tmpl);
    EXPECT_FALSE(copy.activeSelf()) << "bars wait hidden until shown";
    HpBar* bar = copy.GetComponent<HpBar>();
    ASSERT_NE(bar, nullptr);
    // Stops here when a part is missing, because the checks below read through these references.
    ASSERT_TRUE(bar->hp && bar->bg1 && bar->bg2 && bar->hpText);
    // The bar shows its level through this image's fillAmount, which calls for a Filled image.
    EXPECT_EQ(bar->hp->type, eng::ImageType::Filled);
    // With equal colours the fade that showEndColor starts could not be seen.
    EXPECT_NE(bar->restColor, bar->endColor);
    for (eng::Image* image : {bar->hp.get(), bar->bg1.get(), bar->bg2.get()}) {
      EXPECT_TRUE(engine.Module<eng::Textures>().Load(image->sprite).valid()) << image->sprite;
    }
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

TEST_F(OverlaysContent, TheNumberFontHasAPictureForEveryGlyphTheNumbersUse) {
  eng::LogCapture log;
  auto tmpl = engine.Module<eng::Resources>().LoadTemplate(UseBattleFont::kNumberTemplate);
  ASSERT_TRUE(tmpl);
  eng::Object& number = eng::Instantiate(*tmpl);
  ASSERT_NE(number.transform().Find("IsCirt"), nullptr);
  eng::Transform* num = number.transform().Find("FontNum");
  ASSERT_NE(num, nullptr);
  eng::Text* text = num->object().GetComponent<eng::Text>();
  ASSERT_NE(text, nullptr);
  eng::FontLibrary& fonts = engine.Module<eng::FontLibrary>();
  // The template names a font, and the numbers are drawn with its regular face, so that is the
  // face whose glyphs are checked.
  const eng::FontId font = fonts.Load(text->font).regular;
  const eng::PictureFont* picture = fonts.Picture(font);
  ASSERT_NE(picture, nullptr) << text->font;
  EXPECT_TRUE(engine.Module<eng::Textures>().Load(picture->picture).valid());
  // The union of all the kinds: plain digits with the minus sign, A to J with the plus sign, K to
  // T with the star, and a to j for critical hits. A glyph that a kind begins to use must be added
  // here too.
  const std::string used = "0123456789-*+ABCDEFGHIJKLMNOPQRSTabcdefghij";
  // A glyph index of 0 stands for a character the font has no picture for.
  for (char c : used) EXPECT_NE(fonts.Glyph(font, static_cast<char32_t>(c)).glyphIndex, 0u) << c;
  EXPECT_GT(fonts.Glyph(font, U'a').height, fonts.Glyph(font, U'K').height) << "critical digits stand out";
  EXPECT_TRUE(engine.Module<eng::Resources>().LoadTemplate(UseBattleFont::kNameTemplate));
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
}

// Pixels of `image` within `tolerance` of (r, g, b) in each channel.
int PixelsNear(const eng::Picture& image, int r, int g, int b, int tolerance = 24) {
  int n = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const eng::Color32 c = image.At(x, y);
      // The comparison is a bool, which adds 1 for a pixel that matches in all three channels and
      // 0 otherwise.
      n += std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
  }
  return n;
}

TEST_F(OverlaysContent, NumbersAndBarsDrawInTheirColoursOnScreen) {
  // Ends the test as skipped where no offscreen surface can be opened. The screen size set next
  // must equal the surface's, or the pixel positions of the interface would not fit the picture
  // read back.
  OPEN_OFFSCREEN_OR_SKIP(engine.Module<eng::RenderModule>(), 667, 375);
  engine.device().SetScreenSize(667, 375);
  engine.tagsAndLayers().AddTag("MainCamera");
  engine.tagsAndLayers().AddTag(HpManager::kCanvasTag);
  eng::Object& cam = engine.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  eng::Camera& camera = cam.AddComponent<eng::Camera>();
  camera.clearFlags = eng::CameraClearFlags::SolidColor;
  // A dark background, about 26, 26 and 31 in bytes, lies outside the tolerance of all the colours
  // looked for, so empty screen is never counted.
  camera.backgroundColor = eng::Color{0.1f, 0.1f, 0.12f, 1};
  eng::Object& hud = engine.CreateObject("UILevel");
  hud.AddComponent<eng::Canvas>();
  eng::Object& bars = engine.CreateObject("HPBarCanvas");
  // HpManager finds its canvas by this tag, so it has to be set before the first bar is asked for.
  bars.SetTag(HpManager::kCanvasTag);
  bars.AddComponent<eng::Canvas>();

  engine.RunFrame(0.02f);  // the canvases take their places on the screen
  UseBattleFont& numbers = UseBattleFont::Instance();
  numbers.SetPos(hud.transform());
  // Each number is given 5 s, so all four are still on screen when the frame is read after 0.3 s.
  // They stand in different corners so as not to cover one another.
  numbers.UseFont(1250, {-4, 2, 10}, FlowFontType::OnCrit, 5);
  numbers.UseFont(35, {3, 2.5f, 10}, FlowFontType::MonsterOnHurt, 5);
  numbers.UseFont(35, {-4, -2.5f, 10}, FlowFontType::AddHp, 5);
  numbers.UseFont(35, {3, -2, 10}, FlowFontType::PlayerOnHurt, 5);

  HpManager& manager = HpManager::Instance();
  for (auto [type, at, fill] : {std::tuple{HpBarType::MainPlayer, eng::Vector3{0, 0.8f, 10}, 0.7f},
                                std::tuple{HpBarType::Boss, eng::Vector3{0, -0.4f, 10}, 0.4f}}) {
    eng::Object& owner = engine.CreateObject("Owner");
    owner.transform().SetPosition(at);
    HpBar& bar = manager.GetHpBar(owner.transform(), {0, 0, 0}, type);
    // GetHpBar hands out a hidden bar, so it must be shown here. Reast then sets the fill at once,
    // with no tween to wait for.
    bar.Show();
    bar.Reast(fill);
    bar.SetHpValue(static_cast<int>(fill * 100));
  }
  engine.RunFrames(15, 0.02f);  // past the critical pop
  const std::optional<eng::Picture> frame = engine.Module<eng::RenderModule>().ReadPixels();
  ASSERT_TRUE(frame.has_value());
  // When the variable is set, its value is taken as the file to save the picture to for looking
  // at; when it is unset, getenv returns null and nothing is written.
  if (const char* keep = std::getenv("DUSKFRONT_OVERLAYS_SCREENSHOT")) {
    engine.Module<eng::RenderModule>().CaptureScreenshot(keep);
  }
  // The colours the content tool gives each kind of number and bar.
  const struct {
    const char* what;
    int r, g, b;
  } colours[] = {{"critical", 255, 128, 20}, {"hurt monster", 255, 237, 107}, {"heal", 89, 242, 102},
                 {"hurt player", 242, 56, 41},  {"player bar", 51, 217, 64},   {"boss bar", 179, 26, 153}};
  // More than 40 pixels are asked for, so a few blended edge pixels that happen to come near a
  // colour do not pass for a drawn number or bar.
  for (const auto& c : colours) EXPECT_GT(PixelsNear(*frame, c.r, c.g, c.b), 40) << c.what;
}

}  // namespace
