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
#include "tests/support/panel_golden.h"

namespace {

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kShrink = 2;

class WeaponPickerGolden : public weaponstest::PickerCity {};

TEST_F(WeaponPickerGolden, PickerForTheSecondSlot) {
  testsupport::PlainBackgroundCamera(engine, eng::Color{0.2f, 0.2f, 0.24f, 1});
  RecorderCenter& store = RecorderCenter::Instance();
  store.SetString("OneWeapon", "AK47");
  store.SetString("TwoWeapon", "M4A1");
  store.SetInt("M4A1", 3);
  store.SetInt("UTS15", 0);
  store.SetInt("Gold", 5000);
  DataCenter::Instance().m_UserArgs.currectGoodWeapon = "M4A1";
  testsupport::PanelGoldenShot shot{kWidth, kHeight, kShrink, "maincity_",
                                    [](eng::SystemLanguage language) {
                                      Speak(language);
                                      DataCenter::Instance().m_UserArgs.language =
                                          language == eng::SystemLanguage::English ? "English" : "Chinese";
                                    },
                                    [this](float seconds) { RunSeconds(seconds); }};
  shot.settle = 0.5f;  // the level pips light one by one
  testsupport::CheckPanelGoldens(engine, shot, "weapons", [this]() -> eng::Object& {
    Open(1);
    return *block;
  });
}

}  // namespace
