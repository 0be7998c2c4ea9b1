// A small hub canvas for the map pickers' tests: the built assets and
// tables, the language table in the chosen language, every component
// registered, the manual clock, and the pickers' real blocks made under a
// 1334 x 750 canvas as the hub nests them. No hub view: the pickers' starts
// stop after the panel plays out, which the tests see in the log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/platform/system_language.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/maincity/block_lookup.h"
#include "tests/support/fresh_singletons.h"

namespace mapstest {

constexpr float kFrame = 0.02f;

class HubCanvas : public testsupport::FreshSingletons, public ::testing::Test, public maincitytest::BlockLookup {
 protected:
  HubCanvas() {
    engine.device().SetScreenSize(1334, 750);
    input = &engine.Module<eng::InputModule>().UseTestSource();
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    {
      eng::LogCapture quiet;  // the tables' own notes
      DataCenter::Instance().Init();
    }
    Speak(eng::SystemLanguage::English);
    canvas = &engine.CreateObject("UIMainCityX");
    canvas->AddComponent<eng::Canvas>();
    eng::CanvasScaler& scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler.referenceResolution = {1334, 750};
    scaler.matchWidthOrHeight = 1;
  }

  static void Speak(eng::SystemLanguage language) {
    Language::Instance().Init(DataCenter::Instance().languageList, language);
  }

  // The block "Textures/UI/Prefabs/MainCity/<name>" nested under the canvas.
  eng::Object& Block(const std::string& name) {
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/MainCity/" + name);
    EXPECT_TRUE(tmpl) << name;
    if (!tmpl) return engine.CreateObject(name);
    eng::Object& block = eng::Instantiate(*tmpl);
    block.transform().SetParent(&canvas->transform(), false);
    return block;
  }
  template <class T>
  T& Panel(const std::string& name) {
    eng::Object& block = Block(name);
    T* panel = block.GetComponent<T>();
    EXPECT_NE(panel, nullptr) << name;
    return *panel;
  }

  void Tap(eng::Key key) {
    input->KeyDown(key);
    RunFrames(1);
    input->KeyUp(key);
    RunFrames(1);
  }

  static RecorderCenter& Records() { return RecorderCenter::Instance(); }
  static UserArgs& Args() { return DataCenter::Instance().m_UserArgs; }

  void RunFrames(int n) { engine.RunFrames(n, kFrame); }
  void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
  eng::TestInputSource* input = nullptr;
  eng::Object* canvas = nullptr;
};

}  // namespace mapstest
