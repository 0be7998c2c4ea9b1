// A small scene for the HUD controls: the built assets, a 1334 x 750 screen,
// a canvas carrying the level root, the local role with two weapons, and
// one of the controls' real block templates instantiated on the canvas.
// Frames are stepped by hand, one physics step each.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/shell/all_components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "hud/ui_level.h"
#include "tests/support/fresh_singletons.h"

namespace controlstest {

constexpr float kStep = 1.0f / 50;  // one physics step a frame

inline eng::EngineConfig WithAssets() {
  eng::EngineConfig config;
  config.assetsRoot = DUSKFRONT_TEST_ASSETS;
  return config;
}

class ControlsScene : public ::testing::Test, protected testsupport::FreshSingletons {
 protected:
  ControlsScene() {
    engine.device().SetScreenSize(1334, 750);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    input = &engine.Module<eng::InputModule>().UseTestSource();
    FightingObjectsManager::Instance().Init();
    canvas = &engine.CreateObject("UILevel_IphoneX");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::CanvasScaler>().matchWidthOrHeight = 1;
    canvas->AddComponent<eng::Canvas>();
    level = &canvas->AddComponent<UILevel>();
    role = &engine.CreateObject("C10001").AddComponent<RoleBase>();
    first = &Weapon("WUZI", 0.1f, 30, 30, 150);
    second = &Weapon("DBS", 0.9f, 2, 2, 38);
    role->currectWeapon = eng::Ref<WeaponBase>(first);
    level->TheMainPlayer = eng::Ref<RoleBase>(role);
  }

  WeaponBase& Weapon(const std::string& name, float speed, int clip, int maxClip, int ammo) {
    WeaponBase& w = engine.CreateObject(name).AddComponent<WeaponBase>();
    w.transform().SetParent(&role->transform(), false);
    w.staticInfo.name = name;
    w.staticInfo.speed = speed;
    w.staticInfo.effectType = 1;  // no shot effect to spawn
    w.CurClip = clip;
    w.MaxClip = maxClip;
    w.CurAmmo = w.MaxAmmo = ammo;
    return w;
  }

  // The block "Textures/UI/Prefabs/Level/<name>" on the canvas.
  eng::Object* Block(const std::string& name) {
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/Level/" + name);
    if (!tmpl) {
      ADD_FAILURE() << "no block template " << name;
      return nullptr;
    }
    eng::Object& block = eng::Instantiate(*tmpl, &canvas->transform());
    engine.Module<eng::UiSystem>().Layout();
    return &block;
  }

  template <class T>
  T* Find(eng::Object* block, const std::string& path) {
    if (!block) return nullptr;
    eng::Transform* t = path.empty() ? &block->transform() : block->transform().Find(path);
    return t ? t->object().GetComponent<T>() : nullptr;
  }
  eng::Object* Child(eng::Object* block, const std::string& path) {
    eng::Transform* t = block ? block->transform().Find(path) : nullptr;
    return t ? &t->object() : nullptr;
  }

  // The screen point at the centre of a widget.
  eng::Vector2 CentreOf(const eng::Object& widget) {
    engine.Module<eng::UiSystem>().Layout();
    const eng::Rect r = widget.GetComponent<eng::RectTransform>()->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  void Steps(int n) { engine.RunFrames(n, kStep); }

  eng::Engine engine{WithAssets()};
  eng::TestInputSource* input = nullptr;
  eng::Object* canvas = nullptr;
  UILevel* level = nullptr;
  RoleBase* role = nullptr;
  WeaponBase* first = nullptr;
  WeaponBase* second = nullptr;
};

}  // namespace controlstest
