// A small HUD scene for the overlays' tests: an engine on the built assets
// with every component registered, a 1334 x 750 canvas, and the overlay
// blocks made from their real templates under it. Frames run at 1/50 s, one
// physics step each.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/data/language.h"
#include "app/shell/all_components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/resources/tags_layers_file.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/fresh_singletons.h"

namespace overlays {

constexpr float kFrame = 1.0f / 50;

class OverlaysScene : public testsupport::FreshSingletons {
 protected:
  OverlaysScene() {
    engine.device().SetScreenSize(1334, 750);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    eng::LoadTagsAndLayers(std::filesystem::path(DUSKFRONT_TEST_ASSETS) / "ProjectSettings/TagsAndLayers.json",
                           engine.tagsAndLayers());
    eng::Object& c = engine.CreateObject("Canvas");
    c.AddComponent<eng::RectTransform>();
    c.AddComponent<eng::Canvas>();
    c.AddComponent<eng::CanvasScaler>();
    canvas = &c;
  }

  static eng::EngineConfig Config() {
    eng::EngineConfig config;
    config.assetsRoot = DUSKFRONT_TEST_ASSETS;
    return config;
  }

  // The block "Textures/UI/Prefabs/Level/<name>" under the canvas; null
  // (and a failed expectation) when it cannot be made.
  eng::Object* Block(const std::string& name) {
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/Level/" + name);
    EXPECT_TRUE(tmpl) << name;
    return tmpl ? &eng::Instantiate(*tmpl, &canvas->transform()) : nullptr;
  }

  // The language table holds exactly these ids, each the same in every column.
  static void Texts(const std::vector<std::pair<std::string, std::string>>& texts) {
    std::vector<LanguageCfg> rows;
    for (const auto& [id, text] : texts) rows.push_back(LanguageCfg{id, text, text, text, text, text});
    Language::Instance().Init(rows, eng::SystemLanguage::English);
  }

  void Seconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  eng::Engine engine{Config()};
  eng::Object* canvas = nullptr;
};

}  // namespace overlays
