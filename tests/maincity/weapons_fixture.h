// A small main city for the weapon picker: the built assets and tables, the
// manual clock, a 1334 x 750 canvas holding the real block
// "Textures/UI/Prefabs/MainCity/SelectWeapon", and a stand-in weapon
// showcase built as the hub builds one (a stand object with a model per
// weapon row carrying its WeaponBase, an equip sound per weapon and an
// ObjectRotate), so the picker runs without the rest of the hub.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/data/language.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/platform/rewarded_video.h"
#include "engine/platform/scripted_rewarded_video.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "maincity/main_weapon_prefab.h"
#include "maincity/object_rotate.h"
#include "maincity/select_weapon.h"
#include "maincity/select_weapon_touch.h"
#include "tests/maincity/block_lookup.h"
#include "tests/support/fresh_singletons.h"

namespace weaponstest {

constexpr float kFrame = 0.02f;

class PickerCity : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  PickerCity() {
    engine.device().SetScreenSize(1334, 750);
    engine.Module<eng::RewardedVideoService>().SetProvider(ads);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    input = &engine.Module<eng::InputModule>().UseTestSource();
    {
      eng::LogCapture quiet;  // the tables' own notes
      DataCenter::Instance().Init();
    }
    Speak(eng::SystemLanguage::English);
    // As start-up stores them: every weapon owned at level 1 at least.
    for (const std::string& name : DataCenter::Instance().GetWeaponNames()) RecorderCenter::Instance().SetInt(name, 1);
    canvas = &engine.CreateObject("UIMainCityX");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    eng::CanvasScaler& scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler.referenceResolution = {1334, 750};
    scaler.matchWidthOrHeight = 1;
  }

  static void Speak(eng::SystemLanguage language) {
    Language::Instance().Init(DataCenter::Instance().languageList, language);
  }

  // The stand with a model, a WeaponBase and an equip sound per weapon row
  // (or per name given), as the hub's showcase holds them.
  MainWeaponPrefab& Showcase(std::vector<std::string> names = {}) {
    if (names.empty()) names = DataCenter::Instance().GetWeaponNames();
    eng::Object& stand = engine.CreateObject("T_MainCityWeaponPoint");
    MainWeaponPrefab& showcase = stand.AddComponent<MainWeaponPrefab>();
    stand.AddComponent<ObjectRotate>();
    for (const std::string& name : names) {
      eng::Object& model = engine.CreateObject(name);
      model.transform().SetParent(&stand.transform(), false);
      model.AddComponent<WeaponBase>().Init(name);
      model.SetActive(false);
      eng::Object& sound = engine.CreateObject("UI_Weapon_" + name + "_Equip_pfb(Clone)");
      sound.transform().SetParent(&stand.transform(), false);
      sound.AddComponent<eng::AudioSource>();
    }
    return showcase;
  }

  // The real block under the canvas, initialised with `showcase` as the hub
  // does, then shown and opened for `slot`.
  SelectWeapon& Picker(MainWeaponPrefab* showcase) {
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/MainCity/SelectWeapon");
    EXPECT_TRUE(tmpl);
    block = &eng::Instantiate(*tmpl, &canvas->transform());
    SelectWeapon* picker = block->GetComponent<SelectWeapon>();
    EXPECT_NE(picker, nullptr);
    picker->Init(showcase);
    return *picker;
  }
  SelectWeapon& Open(int slot, MainWeaponPrefab* showcase = nullptr) {
    SelectWeapon& picker = Picker(showcase ? showcase : &Showcase());
    block->SetActive(true);
    picker.OpenPanel(slot);
    engine.RunFrames(2, kFrame);
    return picker;
  }

  eng::Object* Find(const std::string& path) { return maincitytest::BlockLookup::Find(*block, path); }
  bool Shown(const std::string& path) { return maincitytest::BlockLookup::Shown(*block, path); }
  std::string TextOf(const std::string& path) { return maincitytest::BlockLookup::Words(*block, path); }

  // The screen centre of a widget (bottom-left origin).
  eng::Vector2 Centre(const std::string& path) {
    eng::Object* o = Find(path);
    eng::RectTransform* r = o ? o->GetComponent<eng::RectTransform>() : nullptr;
    if (!r) return {-1, -1};
    const eng::Rect rect = r->screenRect();
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
  }
  // A press and release of the mouse at `at`, a frame each.
  void Click(eng::Vector2 at) {
    input->Press(0, at);
    engine.RunFrame(kFrame);
    input->Release(0, at);
    engine.RunFrame(kFrame);
  }
  void ClickOn(const std::string& path) { Click(Centre(path)); }

  static int Stored(const std::string& key, int def = -99) { return RecorderCenter::Instance().GetInt(key, def); }
  static std::string StoredText(const std::string& key) { return RecorderCenter::Instance().GetString(key, "<none>"); }
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  std::shared_ptr<eng::ScriptedRewardedVideoProvider> ads = std::make_shared<eng::ScriptedRewardedVideoProvider>();
  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
  eng::TestInputSource* input = nullptr;
  eng::Object* canvas = nullptr;
  eng::Object* block = nullptr;
};

}  // namespace weaponstest
