// The level root's template puts each widget where the role yard's script
// presses it: every press of tests/actors/yard.input lands on the widget it
// is meant for, on the 1334 x 750 screen the script is written for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/all_components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input_script.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_system.h"
#include "tests/support/fresh_singletons.h"

namespace {

class LevelRootLayout : public ::testing::Test, protected testsupport::FreshSingletons {};

TEST_F(LevelRootLayout, EveryPressOfTheYardScriptLandsOnItsWidget) {
  eng::EngineConfig config;
  config.assetsRoot = DUSKFRONT_TEST_ASSETS;
  eng::Engine engine(config);
  engine.device().SetScreenSize(1334, 750);
  RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
  auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
  ASSERT_TRUE(tmpl);
  eng::Object& root = eng::Instantiate(*tmpl);
  // Offered only while a reload can start; shown here to be hit.
  root.transform().Find("ChangeWeapon/ReloadButton")->object().SetActive(true);
  eng::UiSystem& ui = engine.Module<eng::UiSystem>();
  ui.Layout();

  const eng::InputScriptReadResult read =
      eng::ReadInputScript(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "tests/actors/yard.input");
  ASSERT_TRUE(read.error.empty()) << read.error;
  // The widgets the script's presses are for, in its order.
  const std::vector<std::string> widgets = {"ShotButton", "ChangeButton", "ReloadButton",
                                            "Food",       "Drink",        "GrenadeJoystick"};
  std::vector<std::string> hit;
  for (const eng::ScriptedInput& input : read.script.events) {
    if (input.event.type != eng::InputEventType::PointerDown) continue;
    const eng::Object* target = ui.Raycast(input.event.position);
    // The topmost target may be a part of the widget (its knob, its icon).
    while (target && std::find(widgets.begin(), widgets.end(), target->name()) == widgets.end()) {
      const eng::Transform* parent = target->transform().parent();
      target = parent ? &parent->object() : nullptr;
    }
    hit.push_back(target ? target->name() : "(nothing) at line " + std::to_string(input.line));
  }
  EXPECT_EQ(hit, widgets);
}

}  // namespace
