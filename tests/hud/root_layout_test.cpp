// The level root's own widgets on the screens the game is played on: at the
// reference 1334 x 750, at 4:3 (the canvas matches width) and at 19.5:9 (it
// matches height), each lies on the screen and at least 44 units from its
// left and right sides; the pause button is hit where it is drawn and, once
// pressed, pauses the level.
#include <gtest/gtest.h>

#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "hud/ui_level.h"
#include "tests/support/fresh_singletons.h"

namespace {

class RootLayout : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RootLayout() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    RecorderCenter::Instance().SetInt(Consts::S_IsFristGame, 1);
  }

  UILevel* Make(int width, int height) {
    engine.device().SetScreenSize(width, height);
    eng::LogCapture quiet;  // the panels' blocks are not all built yet
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
    if (!tmpl) return nullptr;
    UILevel* root = eng::Instantiate(*tmpl).GetComponent<UILevel>();
    DataCenter::Instance().m_GameArgs.Mode = GameMode::Wifi;
    root->InitLevel("RoleYard");  // fits the canvas to the screen
    engine.Module<eng::UiSystem>().Layout();
    return root;
  }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
};

TEST_F(RootLayout, TheRootsWidgetsStayOnScreenAndClearOfTheSides) {
  struct Screen {
    int width, height;
  };
  const char* widgets[] = {"Bars",   "hungerWarring", "Flashlight", "netInfo",    "RoleTips",
                           "RescueNumGO", "PauseButton", "TaskFinshText", "BossDJS"};
  for (const Screen s : {Screen{1334, 750}, Screen{1024, 768}, Screen{2436, 1125}}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    UILevel* root = Make(s.width, s.height);
    ASSERT_TRUE(root);
    // The hidden ones too, as they show during play.
    for (const char* name : widgets)
      if (eng::Transform* widget = root->transform().Find(name)) widget->object().SetActive(true);
    engine.Module<eng::UiSystem>().Layout();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // Canvas units to pixels: the width decides on narrower screens.
    const float unit = w / h < 1334.0f / 750 ? w / 1334 : h / 750;
    const float side = 44 * unit - 0.5f;
    for (const char* name : widgets) {
      SCOPED_TRACE(name);
      eng::Transform* widget = root->transform().Find(name);
      ASSERT_TRUE(widget);
      const eng::Rect r = widget->object().GetComponent<eng::RectTransform>()->screenRect();
      EXPECT_GE(r.xMin(), side);
      EXPECT_LE(r.xMax(), w - side);
      EXPECT_GE(r.yMin(), -0.5f);
      EXPECT_LE(r.yMax(), h + 0.5f);
    }
    eng::Destroy(root->object());
    engine.RunFrames(1, 0.02f);
  }
}

TEST_F(RootLayout, ThePauseButtonIsHitWhereItIsDrawnAndPauses) {
  UILevel* root = Make(1334, 750);
  ASSERT_TRUE(root);
  DataCenter::Instance().m_GameArgs.Mode = GameMode::Survival;
  const eng::Rect r = root->transform().Find("PauseButton")->object().GetComponent<eng::RectTransform>()->screenRect();
  const eng::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
  eng::UiSystem& ui = engine.Module<eng::UiSystem>();
  const eng::Object* hit = ui.Raycast(centre);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->name(), "PauseButton");
  eng::TestInputSource& finger = engine.Module<eng::InputModule>().UseTestSource();
  finger.Press(1, centre);
  finger.Release(1, centre);
  engine.RunFrames(2, 0.02f);
  EXPECT_TRUE(root->menus().IsOpen(MenuScreen::Pause));
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
}

}  // namespace
