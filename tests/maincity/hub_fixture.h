// The hub as a player finds it, for the hub group's tests: the built scene
// "MainCity" loaded, the real view template "UIMainCityX" made in it and
// initialised, the game's tables in the chosen language, every component
// registered, the manual clock at 0.02 s steps and the sounds on.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween_animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/platform/system_language.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "maincity/main_city_poses.h"
#include "maincity/main_city_sound.h"
#include "maincity/ui_animator.h"
#include "maincity/ui_main_city.h"
#include "tests/support/fresh_singletons.h"

namespace hubtest {

constexpr float kFrame = 0.02f;

struct Entry {
  int playTimes = 1;
  int width = 1334, height = 750;
  eng::SystemLanguage language = eng::SystemLanguage::English;
  PlatformType platform = PlatformType::Googleplay;
  // The scene "MainCity" behind the view; without it a camera over a plain
  // background (pictures of the view alone).
  bool scene = true;
};

class Hub : public testsupport::FreshSingletons {
 public:
  explicit Hub(const Entry& entry = {}) {
    engine.device().SetScreenSize(entry.width, entry.height);
    engine.device().SetSystemLanguage(entry.language);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    DataCenter::Instance().Init();
    UserArgs& args = DataCenter::Instance().m_UserArgs;
    args.playTimes = entry.playTimes;
    args.OptionSound = 1;
    args.language = entry.language == eng::SystemLanguage::English ? "English" : "Chinese";
    args.equWeapon = {"WUZI", "DBS"};
    args.currectRole = "C10001";
    args.country = entry.platform;
    if (entry.scene) {
      EXPECT_TRUE(eng::Scenes().LoadScene("MainCity"));
      engine.RunFrame(kFrame);
    } else {
      eng::Object& eye = engine.CreateObject("MainCamera");
      eye.SetTag("MainCamera");
      eng::Camera& camera = eye.AddComponent<eng::Camera>();
      camera.clearFlags = eng::CameraClearFlags::SolidColor;
      camera.backgroundColor = eng::Color{0.2f, 0.18f, 0.26f, 1};
    }
    const auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UIMainCityX");
    EXPECT_TRUE(tmpl);
    if (!tmpl) return;
    root = &eng::Instantiate(*tmpl);
    view = root->GetComponent<UIMainCity>();
    EXPECT_TRUE(view);
    if (view) view->Init();
  }

  eng::Object* At(const std::string& path) const {
    eng::Transform* at = root ? root->transform().Find(path) : nullptr;
    EXPECT_TRUE(at) << path;
    return at ? &at->object() : nullptr;
  }
  bool Shown(const std::string& path) const {
    const eng::Object* o = At(path);
    return o && o->activeSelf();
  }
  template <class T>
  static bool Shown(const eng::Ref<T>& holder) {
    return holder && holder->object().activeSelf();
  }
  static bool Shown(const eng::Ref<eng::Object>& object) { return object && object->activeSelf(); }
  static bool AllInteractable(const std::vector<eng::Ref<eng::Button>>& row, bool on) {
    for (const eng::Ref<eng::Button>& b : row)
      if (!b || b->interactable != on) return false;
    return !row.empty();
  }
  // The viewpoint the camera was last sent to.
  std::string CameraPose() const {
    const eng::Object* camera = engine.FindWithTag("MainCamera");
    const MainCityPoses* poses = camera ? camera->GetComponent<MainCityPoses>() : nullptr;
    return poses ? poses->current : "";
  }
  // The main-city sound indexes sounding now, from their clips' names.
  std::vector<int> Sounding() const {
    std::vector<int> playing;
    if (!view || !view->mainSound) return playing;
    const MainCitySound& sound = *view->mainSound;
    for (const eng::Ref<eng::AudioSource>& s : {sound.audio1, sound.audio2, sound.audio3, sound.audio4}) {
      if (!s || !s->isPlaying() || !s->clip()) continue;
      const std::string& path = s->clip()->path();
      playing.push_back(std::stoi(path.substr(path.size() - 2)));
    }
    return playing;
  }
  bool Sounds(int index) const {
    for (int i : Sounding())
      if (i == index) return true;
    return false;
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, kFrame}};
  eng::Object* root = nullptr;
  UIMainCity* view = nullptr;
};

}  // namespace hubtest
