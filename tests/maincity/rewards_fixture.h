// A small main city for the reward panels: the built assets and tables, the
// manual clock, a pinned wall clock, scripted rewarded videos, a 1334 x 750
// canvas and the reward blocks made from their real templates. The hub
// events the panels raise (sounds, purse displays) are counted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/data/rewarded_video_ad.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/platform/rewarded_video.h"
#include "engine/platform/scripted_rewarded_video.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "tests/support/fixed_wall_clock.h"
#include "tests/maincity/block_lookup.h"
#include "tests/support/fresh_singletons.h"

namespace rewardstest {

constexpr float kFrame = 0.02f;
// Noon of 5 March 2026, local time.
inline eng::LocalDateTime Noon(int day = 5, int month = 3) { return {2026, month, day, 12, 0, 0, 0}; }

class RewardsHub : public testsupport::FreshSingletons, public ::testing::Test, public maincitytest::BlockLookup {
 protected:
  RewardsHub() {
    engine.Module<eng::RewardedVideoService>().SetProvider(ads);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    for (const char* tag : {"T_MainCityTv", "T_MoneyTaskPoint", "T_MainCityWeaponPoint"})
      engine.tagsAndLayers().AddTag(tag);
    {
      eng::LogCapture quiet;  // the tables' own notes
      DataCenter::Instance().Init();
    }
    Speak(eng::SystemLanguage::English);
    KvRandomUtil::Instance().SetSeed(7);
    canvas = &engine.CreateObject("T_UIMainCity");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasScaler>();
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::MainCity_PlaySound_0i, [this](int index) { sounds.push_back(index); });
    hub.AddListener(ev::MainCity_UpdateMoney, [this] { ++goldShown; });
    hub.AddListener(ev::MainCity_UpdateGem, [this] { ++gemsShown; });
  }

  static void Speak(eng::SystemLanguage language) {
    Language::Instance().Init(DataCenter::Instance().languageList, language);
  }
  static RecorderCenter& Store() { return RecorderCenter::Instance(); }

  // The block "Textures/UI/Prefabs/MainCity/<name>" under the canvas, as the
  // hub's template nests it.
  eng::Object& Block(const std::string& name) {
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/MainCity/" + name);
    EXPECT_TRUE(tmpl) << name;
    eng::Object& block = eng::Instantiate(*tmpl);
    block.transform().SetParent(&canvas->transform(), false);
    return block;
  }
  template <class T>
  T& Panel(const std::string& name) {
    T* panel = Block(name).GetComponent<T>();
    EXPECT_NE(panel, nullptr) << name;
    return *panel;
  }

  // Presses a button of the block as a pointer would.
  static void Press(eng::Object& block, const std::string& path) {
    eng::Object* o = Find(block, path);
    ASSERT_NE(o, nullptr);
    eng::Button* button = o->GetComponent<eng::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Press();
  }

  void VideoReady() {
    Example::Inst().LoadRewardAd();
    ASSERT_TRUE(ads->DeliverLoad());
  }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  testsupport::FixedWallClock clock{Noon()};
  std::shared_ptr<eng::ScriptedRewardedVideoProvider> ads = std::make_shared<eng::ScriptedRewardedVideoProvider>();
  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
  eng::Object* canvas = nullptr;
  std::vector<int> sounds;
  int goldShown = 0;
  int gemsShown = 0;
};

}  // namespace rewardstest
