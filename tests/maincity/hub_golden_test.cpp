// The hub view as a player sees it, against committed goldens: the start
// panel and the main panel, in Chinese and in English, at 1334 x 750, at
// 1024 x 768 (matched by width) and at 2436 x 1125 (matched by height), made
// from the real root template with its blocks and drawn off-screen over a
// plain background (no world, so the pictures depend on the view alone).
// Half size is compared and stored.
//
// After a deliberate change to the view's looks, regenerate the goldens:
//   DUSKFRONT_UPDATE_GOLDEN=1 ./test_maincity --gtest_filter='HubGolden.*'
// and open each tests/golden/maincity_*.png before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/render_module.h"
#include "engine/text/font_library.h"
#include "tests/maincity/hub_fixture.h"
#include "tests/support/image_compare.h"
#include "tests/support/offscreen_gl.h"

namespace {

constexpr int kShrink = 2;

struct Screen {
  int width, height;
};
const Screen kScreens[] = {{1334, 750}, {1024, 768}, {2436, 1125}};

void Check(const std::string& name, int playTimes, float settle) {
  for (const Screen& s : kScreens) {
    for (const auto& [language, tag] : {std::pair{eng::SystemLanguage::ChineseSimplified, "zh"},
                                        std::pair{eng::SystemLanguage::English, "en"}}) {
      const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
      SCOPED_TRACE(name + " " + size + " " + tag);
      hubtest::Entry entry;
      entry.playTimes = playTimes;
      entry.width = s.width;
      entry.height = s.height;
      entry.language = language;
      entry.scene = false;
      hubtest::Hub hub(entry);
      ASSERT_TRUE(hub.view);
      eng::FontLibrary& fonts = hub.engine.Module<eng::FontLibrary>();
      if (!fonts.available(fonts.DefaultFonts().regular)) GTEST_SKIP() << "no Noto CJK font installed";
      eng::RenderModule& render = hub.engine.Module<eng::RenderModule>();
      OPEN_OFFSCREEN_OR_SKIP(render, s.width, s.height);
      hub.engine.device().SetQualityLevel(2);  // no multisampling: the picture depends least on the driver
      hub.RunSeconds(settle);
      const auto picture = render.ReadPixels();
      ASSERT_TRUE(picture);
      const std::string file = "maincity_" + name + "_" + size + "_" + tag + ".png";
      bool written = false;
      EXPECT_EQ(testsupport::MatchGolden(testsupport::ShrinkImage(*picture, kShrink),
                                         std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "tests" / "golden" / file,
                                         std::filesystem::path(::testing::TempDir()) / file, written),
                "");
    }
  }
}

TEST(HubGolden, StartPanel) { Check("start", 0, 0.5f); }

TEST(HubGolden, MainPanel) { Check("main", 1, 1.2f); }

}  // namespace
