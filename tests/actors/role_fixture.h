// A player role for the role's tests: the role and feature rows of
// "C10001", two weapon rows ("AK", "M4") with their templates, the
// first-person weapon holder, and a role object with the bones, an animator
// whose controller has the layers, states and parameters a role needs, and
// a character controller. Every test starts from fresh singletons.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "actors/actors_components.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/data/define.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace roletest {

inline constexpr std::string_view kRole = "C10001";
// A physics step that floats hold exactly, so that timer thresholds fall on
// known steps: 0.1 s is passed at the 4th step, 1 s at the 33rd.
inline constexpr float kStep = 1.0f / 32;
inline constexpr std::string_view kNeck = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck";

// Layers 0 to 3, the weapon poses of "AK" and "M4" on layer 1.
inline std::string ControllerText(bool withM4Reload = true) {
  std::string weaponStates = R"({"name": "AK_Idle", "loop": true}, {"name": "AK_Reload", "length": 2},
                                 {"name": "M4_Idle", "loop": true})";
  if (withM4Reload) weaponStates += R"(, {"name": "M4_Reload", "length": 2})";
  return R"({"parameters": [{"name": "Move", "type": "Bool"}, {"name": "Run", "type": "Bool"},
                            {"name": "BackorForwad", "type": "Float"}, {"name": "Dead", "type": "Trigger"},
                            {"name": "Reveiv", "type": "Trigger"}, {"name": "AK", "type": "Trigger"},
                            {"name": "M4", "type": "Trigger"}],
             "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]},
                        {"name": "Weapon", "states": [)" +
         weaponStates + R"(]},
                        {"name": "Grenade", "states": [{"name": "Aim", "loop": true}]},
                        {"name": "Death", "states": [{"name": "Down"}]}]})";
}

class RoleFixture : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RoleFixture() {
    RegisterActorsComponents(engine.Module<eng::ComponentRegistry>());
    engine.tagsAndLayers().AddTag("FpsGun");
    engine.tagsAndLayers().AddTag("T_UILevel");
    assets.Write("Weapon/Prefabs/AK.prefab", R"({"components": [{"type": "WeaponBase"}]})");
    assets.Write("Weapon/Prefabs/M4.prefab", R"({"components": [{"type": "WeaponBase"}]})");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    SetRoleRow(RoleRow(100, 100));
    RoleFeatureData feature;
    feature.Name = std::string(kRole);
    feature.Grenade = 3;
    feature.Food = 2;
    data().roleFeatureDataDic[std::string(kRole)] = feature;
    AddWeaponRow("AK", 0);
    AddWeaponRow("M4", 0);
    data().m_UserArgs.equWeapon = {"AK", "M4"};
    engine.CreateObject("FpsGun").SetTag("FpsGun");
  }

  static DataCenter& data() { return DataCenter::Instance(); }

  static RoleArgs RoleRow(int hp, int vit) {
    RoleArgs row;
    row.Name = std::string(kRole);
    row.Hp = hp;
    row.Vit = vit;
    row.Speed = 50;
    row.Weight = 60;
    row.Luk = 15;
    row.Stomach = 100;
    return row;
  }
  static void SetRoleRow(const RoleArgs& row) { data().RoleArgsDic[row.Name] = row; }

  static void AddWeaponRow(const std::string& name, float weight) {
    WeaponStaticArgs row;
    row.name = name;
    row.aniType = name;
    row.weight = weight;
    row.Scale = 1;
    row.speed = 0.1f;  // a weapon that never waits between shots is refused
    data().WeaponStaticArgsDic[name] = row;
    for (int lv = 1; lv <= 5; ++lv) {
      WeaponDynamicArgs level;
      level.Name = name;
      level.Level = lv;
      level.Clip = 30;
      level.Capacity = 120;
      data().WeaponDynamicArgsDic[name][lv] = level;
    }
  }

  static eng::Transform& MakePath(eng::Transform& root, std::string_view path) {
    eng::Transform* at = &root;
    while (!path.empty()) {
      const std::size_t cut = path.find('/');
      const std::string name(path.substr(0, cut));
      eng::Transform* next = at->Find(name);
      if (!next) {
        next = &at->engine().CreateObject(name).transform();
        next->SetParent(at, false);
      }
      at = next;
      path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    }
    return *at;
  }

  // A role object with everything a fight needs (unless told otherwise),
  // bound with Init when `bind` is set.
  template <class T = RoleBase>
  T& MakeRole(const std::string& controller = ControllerText(), bool bones = true, bool bind = true) {
    eng::Object& o = engine.CreateObject("Role");
    if (bones) {
      MakePath(o.transform(), kNeck);
      MakePath(o.transform(), Define::B_WeaponBone);
    }
    o.AddComponent<eng::CharacterController>();
    eng::Animator& animator = o.AddComponent<eng::Animator>();
    if (!controller.empty()) animator.SetController(eng::AnimatorController::Parse(controller, "role.controller"));
    T& role = o.AddComponent<T>();
    if (bind) {
      EXPECT_TRUE(role.Init(kRole));
    }
    return role;
  }

  // The fight set-up of the local role, in a started fight. The weapons
  // come from WeaponBase; the paths these tests look at need none, so the
  // role ticks even when its weapons could not be made.
  static void StartFight(RoleBase& role) {
    role.InitFightProps();
    role.isInLevel = true;
    data().m_GameArgs.isStart = true;
  }

  // A weapon component made by hand (not from its rows) with a clip of 30.
  WeaponBase& LooseWeapon(const std::string& name, int clip, int ammo, float weight = 0) {
    WeaponBase& weapon = engine.CreateObject(name).AddComponent<WeaponBase>();
    weapon.staticInfo.name = name;
    weapon.staticInfo.aniType = name;
    weapon.staticInfo.weight = weight;
    weapon.MaxClip = 30;
    weapon.CurClip = clip;
    weapon.MaxAmmo = 90;
    weapon.CurAmmo = ammo;
    return weapon;
  }

  void Step(int steps = 1) { engine.RunFrames(steps, kStep); }

  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{{}, kStep}};
};

// Notes what the hub carries on the events a test names.
struct HubJournal {
  std::vector<std::string> lines;
  void Note(std::string line) { lines.push_back(std::move(line)); }
  std::size_t Count(const std::string& line) const {
    std::size_t n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }
};

}  // namespace roletest
