// The four map pickers as a player sees them, against committed goldens:
// survival, defence, films and bosses, in Chinese and in English, each made
// from its real block under a 1334 x 750 canvas, opened through its own
// operations on fixed records and drawn off-screen over a plain background.
// Half size is compared and stored.
//
// After a deliberate change to a panel's looks, regenerate the goldens:
//   DUSKFRONT_UPDATE_GOLDEN=1 ./test_maincity --gtest_filter='MapsGolden.*'
// and open each tests/golden/maincity_<name>_<language>.png before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/text/font_library.h"
#include "maincity/select_challenge.h"
#include "maincity/select_def_map.h"
#include "maincity/select_film.h"
#include "maincity/select_map_ui.h"
#include "maincity/ui_animator.h"
#include "tests/maincity/maps_fixture.h"
#include "tests/support/panel_golden.h"

namespace {

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kShrink = 2;

class MapsGolden : public mapstest::HubCanvas {
 protected:
  MapsGolden() {
    testsupport::PlainBackgroundCamera(engine, eng::Color{0.18f, 0.22f, 0.2f, 1});
    for (const char* open : {"1001", "1002", "1003", "1004"}) Records().SetString(open, "true");
    Records().SetInt("1001Hour", 74);
    Records().SetInt("1001Score", 12850);
    Records().SetInt("S_MaxFilm", 3);
    Records().SetInt("F10011", 4);
    Records().SetInt("F10012", 2);
    Records().SetInt("F10013", 1);
  }

  // Opens the panel in each language and compares the frame with
  // tests/golden/maincity_<name>_<language>.png.
  // Opens the panel in each language and compares the frame with
  // tests/golden/maincity_<name>_<language>.png.
  void Check(const std::string& name, const std::function<eng::Object&()>& open) {
    testsupport::PanelGoldenShot shot{kWidth, kHeight, kShrink, "maincity_", [](eng::SystemLanguage l) { Speak(l); },
                                      [this](float seconds) { RunSeconds(seconds); }};
    shot.settle = 1.0f;
    testsupport::CheckPanelGoldens(engine, shot, name, [&]() -> eng::Object& {
      eng::Object& panel = open();
      if (UIAnimator* animator = panel.GetComponent<UIAnimator>()) animator->PlayFoward();
      return panel;
    });
  }

};

TEST_F(MapsGolden, SurvivalPicker) {
  Check("survival", [this]() -> eng::Object& {
    SelectMapUI& picker = Panel<SelectMapUI>("SelectMap");
    picker.Init(nullptr);
    picker.selectLevelIndex = 1;  // 1001
    picker.Open();
    return picker.object();
  });
}

TEST_F(MapsGolden, DefencePanel) {
  Records().SetInt("WaveNuber", 17);
  Check("defence", [this]() -> eng::Object& {
    SelectDefMap& panel = Panel<SelectDefMap>("SelectDefMap");
    panel.Init(nullptr);
    panel.Open();
    return panel.object();
  });
}

TEST_F(MapsGolden, FilmPicker) {
  Check("films", [this]() -> eng::Object& {
    SelectFilm& picker = Panel<SelectFilm>("SelectFilm");
    picker.Init(nullptr);
    picker.object().SetActive(true);
    picker.Open();
    return picker.object();
  });
}

TEST_F(MapsGolden, BossPicker) {
  Check("bosses", [this]() -> eng::Object& {
    SelectChallenge& picker = Panel<SelectChallenge>("BossChallenge");
    picker.Init(nullptr);
    picker.Open();
    return picker.object();
  });
}

}  // namespace
