// The whole level root template, built at one of the screens the game is
// played on: the reference 1334 x 750, 4:3 (the canvas matches width) and
// 19.5:9 (it matches height). The root is set up for a level that fits the
// canvas to the screen and builds no world.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_system.h"
#include "hud/ui_level.h"
#include "tests/support/fresh_singletons.h"

namespace roottest {

struct Screen {
  int width, height;
  std::string Name() const { return std::to_string(width) + " x " + std::to_string(height); }
};
inline constexpr Screen kScreens[] = {{1334, 750}, {1024, 768}, {2436, 1125}};

class RootOnScreen : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RootOnScreen() {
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
  UILevel* Make(const Screen& s) { return Make(s.width, s.height); }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
};

}  // namespace roottest
