// A small main city for the roles group's tests: the built assets and tables,
// the manual clock, the role stand tagged "T_MainCityRolePoint" with its
// showcase, the weapon stand with its showcase, and the role picker made from
// its real block under a 1334 x 750 canvas. The hub view is absent, so the
// picker's sounds and gem redraws arrive as hub events, recorded here.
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
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "maincity/main_role_prefab.h"
#include "maincity/main_weapon_prefab.h"
#include "maincity/object_rotate.h"
#include "maincity/select_role.h"
#include "tests/maincity/block_lookup.h"
#include "tests/support/fresh_singletons.h"

namespace rolestest {

constexpr float kFrame = 0.02f;

class City : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  City() {
    engine.device().SetScreenSize(1334, 750);
    engine.Module<eng::RewardedVideoService>().SetProvider(ads);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    {
      eng::LogCapture quiet;  // the tables' own notes
      DataCenter::Instance().Init();
    }
    Speak(eng::SystemLanguage::English);
    user().currectRole = "C10001";
    user().OptionSound = 1;
    KvEventCenter::Instance().AddListener(ev::MainCity_PlaySound_0i, [this](int i) { sounds.push_back(i); });
    KvEventCenter::Instance().AddListener(ev::MainCity_UpdateGem, [this] { ++gemRedraws; });
  }

  static void Speak(eng::SystemLanguage language) {
    Language::Instance().Init(DataCenter::Instance().languageList, language);
  }
  static UserArgs& user() { return DataCenter::Instance().m_UserArgs; }
  static RecorderCenter& records() { return RecorderCenter::Instance(); }

  // Every role of the table stored as owned ("true") or locked ("false").
  static void StoreAll(const char* value) {
    for (const RoleArgs& row : DataCenter::Instance().RoleArgsList) records().SetString(row.Name, value);
  }

  // The hub's order of start-up: the stand with its spin, the condition
  // table, the showcase, the picker.
  void Build() {
    // The hub's scene brings the stands' tags; this small city adds them itself.
    for (const char* tag : {"T_MainCityRolePoint", "T_MainCityWeaponPoint"}) {
      if (!engine.tagsAndLayers().IsTag(tag)) engine.tagsAndLayers().AddTag(tag);
    }
    stand = &engine.CreateObject("RolePoint");
    stand->SetTag("T_MainCityRolePoint");
    stand->AddComponent<ObjectRotate>();
    mrp = &stand->AddComponent<MainRolePrefab>();
    canvas = &engine.CreateObject("UIMainCityX");
    canvas->AddComponent<eng::Canvas>();
    eng::CanvasScaler& scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler.referenceResolution = {1334, 750};
    scaler.matchWidthOrHeight = 1;
    const auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/MainCity/SelectRole");
    ASSERT_TRUE(tmpl);
    block = &eng::Instantiate(*tmpl);
    block->transform().SetParent(&canvas->transform(), false);
    picker = block->GetComponent<SelectRole>();
    ASSERT_NE(picker, nullptr);
    picker->InitUnlockRole();
    shown = mrp->Init();
    picker->Init(shown);
  }

  eng::Object* Find(const std::string& path) { return maincitytest::BlockLookup::Find(*block, path); }
  bool Shown(const std::string& path) { return maincitytest::BlockLookup::Shown(*block, path); }
  std::string TextOf(const std::string& path) { return maincitytest::BlockLookup::Words(*block, path); }

  void Press(const std::string& path) {
    eng::Object* o = Find(path);
    if (o) o->GetComponent<eng::Button>()->Press();
  }
  std::string ShownRole() const {
    const RoleBase* role = picker->currectRole.get();
    return role ? role->roleArgs.Name : std::string();
  }
  // The listed role models that are visible.
  std::vector<std::string> VisibleModels() const {
    std::vector<std::string> out;
    for (const auto& model : mrp->roleList) {
      if (model && model->activeSelf()) out.push_back(model->name());
    }
    return out;
  }
  // Browses right until the picker shows `role` (at most once round).
  void BrowseTo(const std::string& role) {
    for (int i = 0; i <= mrp->GetRoleLength() && ShownRole() != role; ++i) picker->RightOnClick();
    ASSERT_EQ(ShownRole(), role);
    sounds.clear();
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  std::shared_ptr<eng::ScriptedRewardedVideoProvider> ads = std::make_shared<eng::ScriptedRewardedVideoProvider>();
  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, kFrame}};
  eng::Object* stand = nullptr;
  eng::Object* canvas = nullptr;
  eng::Object* block = nullptr;
  MainRolePrefab* mrp = nullptr;
  SelectRole* picker = nullptr;
  eng::Object* shown = nullptr;
  std::vector<int> sounds;
  int gemRedraws = 0;
};

}  // namespace rolestest
