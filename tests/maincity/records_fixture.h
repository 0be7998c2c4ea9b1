// A small main city for the records group's tests: the built assets and
// tables, every component registered, the manual clock, a 1334 x 750 canvas
// under which the real blocks ("Textures/UI/Prefabs/MainCity/<name>") are
// made, and the bestiary's stand and light. No hub view stands in this
// tree's tests: the panels' calls into it check for none.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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
#include "engine/platform/device.h"
#include "engine/platform/system_language.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "tests/maincity/block_lookup.h"
#include "tests/support/fresh_singletons.h"

namespace recordstest {

constexpr float kFrame = 0.02f;

class Hub : public testsupport::FreshSingletons, public ::testing::Test, private maincitytest::BlockLookup {
 protected:
  Hub() {
    engine.device().SetScreenSize(1334, 750);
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
    stand = &engine.CreateObject("EnemyPoint");
    light = &engine.CreateObject("EnemyLight");
  }

  static void Speak(eng::SystemLanguage language) {
    Language::Instance().Init(DataCenter::Instance().languageList, language);
  }
  static RecorderCenter& Store() { return RecorderCenter::Instance(); }
  static UserArgs& User() { return DataCenter::Instance().m_UserArgs; }

  // The block nested under the canvas, as the hub's template nests it.
  eng::Object& Block(const std::string& name) {
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/MainCity/" + name);
    EXPECT_TRUE(tmpl) << name;
    eng::Object& block = tmpl ? eng::Instantiate(*tmpl) : engine.CreateObject(name);
    block.transform().SetParent(&canvas->transform(), false);
    return block;
  }
  template <class T>
  T& Panel(const std::string& name) {
    T* panel = Block(name).GetComponent<T>();
    EXPECT_NE(panel, nullptr) << name;
    if (!panel) panel = &engine.CreateObject(name + "Missing").AddComponent<T>();
    return *panel;
  }
  template <class T = eng::Object>
  T* Find(eng::Object& block, const std::string& path) {
    eng::Transform* t = block.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, eng::Object>)
      return &t->object();
    else
      return t->object().GetComponent<T>();
  }
  std::string TextOf(eng::Object& block, const std::string& path) {
    eng::Text* text = Find<eng::Text>(block, path);
    return text ? text->text : "<none>";
  }
  using maincitytest::BlockLookup::Texts;

  // An empty data folder of the test's own, made the device's.
  std::filesystem::path FreshDataFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine.device().SetPersistentDataFolder(folder);
    return folder;
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, kFrame}};
  eng::Object* canvas = nullptr;
  eng::Object* stand = nullptr;
  eng::Object* light = nullptr;
};

}  // namespace recordstest
