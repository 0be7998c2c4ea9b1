// The statistics, bestiary and settings panels as a player sees them,
// against committed goldens: each made from its real block under a
// 1334 x 750 canvas, filled from a fixed store, opened through its own
// operations and drawn off-screen, in Chinese and in English. The bestiary
// shows its first monster's model on a stand in front of the camera. Half
// size is compared and stored.
//
// After a deliberate change to a panel's looks, regenerate the goldens:
//   DUSKFRONT_UPDATE_GOLDEN=1 ./test_maincity --gtest_filter='RecordsGolden.*'
// and open each tests/golden/maincity_*.png before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/animation/tween_animation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_module.h"
#include "engine/text/font_library.h"
#include "maincity/enemy_title.h"
#include "maincity/options.h"
#include "maincity/title.h"
#include "maincity/ui_animator.h"
#include "tests/maincity/records_fixture.h"
#include "tests/support/panel_golden.h"

namespace {

constexpr int kWidth = 1334, kHeight = 750;
constexpr int kShrink = 2;

class RecordsGolden : public recordstest::Hub {
 protected:
  RecordsGolden() {
    eng::Object& eye = testsupport::PlainBackgroundCamera(engine, eng::Color{0.18f, 0.22f, 0.2f, 1});
    eye.transform().SetPosition({0, 1.1f, -3.2f});
    // The hub's stand is lit from above and in front.
    eng::Object& sun = engine.CreateObject("Sun");
    sun.transform().SetRotation(eng::Euler(40, 20, 0));
    sun.AddComponent<eng::Light>().intensity = 1.2f;
    const char* counters[][2] = {{"PlayerGameTime", "12"}, {"PlayDefGameTimes", "3"}, {"1001Hour", "26"},
                                 {"1002Hour", "9"},        {"WaveNuber", "14"},      {"DeadNumber", "11"},
                                 {"HungerDeadTime", "2"},  {"ReviveTime", "4"},      {"OilBoomTimes", "17"},
                                 {"30004Kill", "6"},       {"30001Num", "48"},       {"30001Kill", "2"}};
    for (const auto& c : counters) Store().SetInt(c[0], std::stoi(c[1]));
  }

  void Check(const std::string& name, const std::function<eng::Object&()>& open) {
    testsupport::PanelGoldenShot shot{kWidth, kHeight, kShrink, "maincity_", [](eng::SystemLanguage l) { Speak(l); },
                                      [this](float seconds) { RunSeconds(seconds); }};
    shot.settle = 1.0f;
    testsupport::CheckPanelGoldens(engine, shot, name, open);
  }

};

TEST_F(RecordsGolden, Statistics) {
  Check("statistics", [this]() -> eng::Object& {
    Title& title = Panel<Title>("Title");
    title.Init(nullptr);
    title.Open();
    if (UIAnimator* group = title.GetComponent<UIAnimator>()) group->PlayFoward();
    return title.object();
  });
}

TEST_F(RecordsGolden, Bestiary) {
  Check("bestiary", [this]() -> eng::Object& {
    EnemyTitle& bestiary = Panel<EnemyTitle>("EnemyTitle");
    bestiary.point = &stand->transform();
    bestiary.lightEnemy = light;
    bestiary.Init(nullptr);
    bestiary.Open();
    if (UIAnimator* group = bestiary.GetComponent<UIAnimator>()) group->PlayFoward();
    return bestiary.object();
  });
}

TEST_F(RecordsGolden, Settings) {
  Check("settings", [this]() -> eng::Object& {
    User().language = "English";
    User().OptionMusic = 1;
    User().OptionSound = 1;
    Options& options = Panel<Options>("Options");
    options.Init();
    if (auto* grow = options.GetComponent<eng::TweenAnimation>()) grow->PlayForward();
    return options.object();
  });
}

}  // namespace
