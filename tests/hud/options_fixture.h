// A small scene on the built assets for the options group's tests: the
// game's tables and language table loaded in the chosen language, every
// component registered, the manual clock at 0.02 s steps.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/data/data_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/platform/system_language.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/support/fresh_singletons.h"

namespace optionstest {

class Scene : public testsupport::FreshSingletons {
 public:
  explicit Scene(eng::SystemLanguage language = eng::SystemLanguage::English) {
    engine.device().SetScreenSize(1334, 750);
    engine.device().SetSystemLanguage(language);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    DataCenter::Instance().Init();
  }

  // An instance of the built template, or nullptr (a failed expectation).
  eng::Object* Make(const std::string& path) {
    const auto tmpl = eng::LoadTemplate(path);
    EXPECT_TRUE(tmpl) << path;
    return tmpl ? &eng::Instantiate(*tmpl) : nullptr;
  }
  template <class T>
  T* Find(eng::Object& root, const std::string& path) {
    eng::Transform* at = root.transform().Find(path);
    EXPECT_TRUE(at) << path;
    return at ? at->object().GetComponent<T>() : nullptr;
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
};

}  // namespace optionstest
