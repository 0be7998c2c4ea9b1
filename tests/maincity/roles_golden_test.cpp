// The role picker as a player sees it, against committed goldens: an owned
// role with a special power and a locked role with its gem price and
// progress, in Chinese and in English, from the real block under a
// 1334 x 750 canvas, drawn off-screen over a plain background (no stand,
// so the pictures depend on the panel alone). Half size is compared and
// stored.
//
// After a deliberate change to the panel's looks, regenerate the goldens:
//   DUSKFRONT_UPDATE_GOLDEN=1 ./test_maincity --gtest_filter='RolePickerGolden.*'
// and open each tests/golden/maincity_roles_*.png before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/text/font_library.h"
#include "tests/maincity/roles_fixture.h"
#include "tests/support/panel_golden.h"

namespace {

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kShrink = 2;

class RolePickerGolden : public rolestest::City {
 protected:
  RolePickerGolden() {
    testsupport::PlainBackgroundCamera(engine, eng::Color{0.18f, 0.2f, 0.24f, 1});
    StoreAll("true");
    records().SetString("C10003", "false");
    records().SetInt("40004Num", 37);
    records().SetInt("Gem", 500);
  }

  // Shows `role` in each language once the bars have eased, and compares
  // the frame with tests/golden/maincity_<name>_<language>.png.
  void Check(const std::string& name, const std::string& role) {
    testsupport::PanelGoldenShot shot{kWidth, kHeight, kShrink, "maincity_", [](eng::SystemLanguage l) { Speak(l); },
                                      [this](float seconds) { RunSeconds(seconds); }};
    shot.settle = 1.0f;
    shot.tidy = [this] { eng::Destroy(*stand); };
    testsupport::CheckPanelGoldens(engine, shot, name, [&]() -> eng::Object& {
      Build();
      picker->Open();
      BrowseTo(role);
      return *canvas;
    });
  }

};

TEST_F(RolePickerGolden, AnOwnedRoleWithASpecialPower) { Check("roles_owned", "C10005"); }

TEST_F(RolePickerGolden, ALockedRoleWithItsGemPriceAndProgress) { Check("roles_locked", "C10003"); }

}  // namespace
