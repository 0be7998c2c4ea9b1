// The weapon picker as a player sees it, against committed goldens: opened
// for slot 2 on the real block with fixed records (AK47 in slot 1, M4A1 at
// level 3 shown, enough gold for its next level, a locked gem weapon in the
// list), in Chinese and in English, drawn off-screen over a plain
// background at 1334 x 750. Half size is compared and stored.
//
// After a deliberate change to the picker's looks, regenerate the goldens:
//   DUSKFRONT_UPDATE_GOLDEN=1 ./test_maincity --gtest_filter='WeaponPickerGolden.*'
// and open each tests/golden/maincity_weapons_*.png before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/text/font_library.h"
#include "tests/maincity/weapons_fixture.h"
#include "tests/support/image_compare.h"
#include "tests/support/offscreen_gl.h"

namespace {

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kShrink = 2;

class WeaponPickerGolden : public weaponstest::PickerCity {};

TEST_F(WeaponPickerGolden, PickerForTheSecondSlot) {
  eng::FontLibrary& fonts = engine.Module<eng::FontLibrary>();
  if (!fonts.available(fonts.DefaultFonts().regular)) GTEST_SKIP() << "no Noto CJK font installed";
  eng::RenderModule& render = engine.Module<eng::RenderModule>();
  OPEN_OFFSCREEN_OR_SKIP(render, kWidth, kHeight);
  engine.device().SetQualityLevel(2);  // no multisampling: the picture depends least on the driver
  eng::Object& eye = engine.CreateObject("MainCamera");
  eye.SetTag("MainCamera");
  eng::Camera& camera = eye.AddComponent<eng::Camera>();
  camera.clearFlags = eng::CameraClearFlags::SolidColor;
  camera.backgroundColor = eng::Color{0.2f, 0.2f, 0.24f, 1};
  RecorderCenter& store = RecorderCenter::Instance();
  store.SetString("OneWeapon", "AK47");
  store.SetString("TwoWeapon", "M4A1");
  store.SetInt("M4A1", 3);
  store.SetInt("UTS15", 0);
  store.SetInt("Gold", 5000);
  DataCenter::Instance().m_UserArgs.currectGoodWeapon = "M4A1";
  for (const auto& [language, tag, choice] :
       {std::tuple{eng::SystemLanguage::ChineseSimplified, "zh", "Chinese"},
        std::tuple{eng::SystemLanguage::English, "en", "English"}}) {
    SCOPED_TRACE(tag);
    Speak(language);
    DataCenter::Instance().m_UserArgs.language = choice;
    Open(1);
    RunSeconds(0.5f);  // the level pips light one by one
    const auto picture = render.ReadPixels();
    ASSERT_TRUE(picture);
    const std::string file = std::string("maincity_weapons_") + tag + ".png";
    bool written = false;
    EXPECT_EQ(testsupport::MatchGolden(testsupport::ShrinkImage(*picture, kShrink),
                                       std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "tests" / "golden" / file,
                                       std::filesystem::path(::testing::TempDir()) / file, written),
              "");
    engine.Destroy(*block);
    RunSeconds(0.1f);
  }
}

}  // namespace
