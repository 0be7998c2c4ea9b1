// A small level for the in-level panels: the built assets and tables, the
// manual clock, a level root holding the local role, and one of the panel
// blocks made from its real template under a 1334 x 750 canvas.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/platform/rewarded_video.h"
#include "engine/platform/scripted_rewarded_video.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "foundation/kv_random_util.h"
#include "hud/ui_level.h"
#include "net/net_state.h"
#include "tests/support/fresh_singletons.h"

namespace shoptest {

// Sets up singletons, tables, language and random seed, then an engine scene whose canvas object
// also carries the level root. All of this is done in the base constructor, so a derived fixture
// can already load its panel in its member initialisers. A test then hands root and role to the
// panel's Init, changes the shared recorder or data values it cares about, and moves the clock on
// by whole frames.
constexpr float kFrame = 0.02f;

// FreshSingletons comes first among the bases, so it is constructed before the engine member and
// destroyed after it.
class PanelLevel : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  explicit PanelLevel(const std::string& level = "1001") {
    engine.Module<eng::RewardedVideoService>().SetProvider(ads);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    {
      eng::LogCapture quiet;  // the tables' own notes
      DataCenter::Instance().Init();
    }
    // Passes on the languageList of DataCenter, so it has to follow DataCenter's Init.
    Speak(eng::SystemLanguage::English);
    KvRandomUtil::Instance().SetSeed(7);
    DataCenter::Instance().m_UserArgs.levelXmlName = level;
    DataCenter::Instance().m_UserArgs.currectRole = "C10005";
    canvas = &engine.CreateObject("UILevel_IphoneX");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasScaler>();
    root = &canvas->AddComponent<UILevel>();
    eng::Object& player = engine.CreateObject("C10005");
    role = &player.AddComponent<RoleBase>();
    root->TheMainPlayer = eng::Ref<RoleBase>(role);
  }

  static void Speak(eng::SystemLanguage language) {
    Language::Instance().Init(DataCenter::Instance().languageList, language);
  }

  // The block "Textures/UI/Prefabs/Level/<name>" nested under the canvas, as
  // the level root nests it.
  eng::Object& Block(const std::string& name) {
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/Level/" + name);
    EXPECT_TRUE(tmpl) << name;
    eng::Object& block = eng::Instantiate(*tmpl);
    block.transform().SetParent(&canvas->transform(), false);
    return block;
  }
  // Each call builds a new block, so two calls with one name give two separate panels.
  template <class T>
  T& Panel(const std::string& name) {
    eng::Object& block = Block(name);
    T* panel = block.GetComponent<T>();
    EXPECT_NE(panel, nullptr) << name;
    return *panel;
  }

  eng::Object* Find(eng::Object& block, const std::string& path) {
    eng::Transform* t = block.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? &t->object() : nullptr;
  }
  // A wrong path fails the test inside Find as well as reading as hidden, so
  // EXPECT_FALSE(Shown(...)) cannot pass on a misspelt path.
  bool Shown(eng::Object& block, const std::string& path) {
    eng::Object* o = Find(block, path);
    return o && o->activeInHierarchy();
  }

  // Every text widget under `block` (hidden ones too).
  static void Texts(eng::Object& block, std::vector<eng::Text*>& out) {
    if (eng::Text* text = block.GetComponent<eng::Text>()) out.push_back(text);
    for (int i = 0; i < block.transform().childCount(); ++i) Texts(block.transform().GetChild(i).object(), out);
  }

  // The NetState is made on the first call and reused after it; until then net is null and the
  // level plays offline.
  void SetNetwork(bool host) {
    if (!net) net = &engine.CreateObject("NetState").AddComponent<NetState>();
    net->isNet = true;
    net->isServer = host;
    net->isClient = !host;
  }

  // Adding 0.5 rounds to the nearest frame: 0.6 s gives 30 frames, where a quotient just under 30
  // would otherwise be cut to 29.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  std::shared_ptr<eng::ScriptedRewardedVideoProvider> ads = std::make_shared<eng::ScriptedRewardedVideoProvider>();
  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
  eng::Object* canvas = nullptr;
  UILevel* root = nullptr;
  RoleBase* role = nullptr;
  NetState* net = nullptr;
};

}  // namespace shoptest
