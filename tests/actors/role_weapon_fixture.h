// A player role with its weapons built by hand, for the tests of the weapon,
// firing and reload: the weapon rows in the data centre, the effect
// templates in an assets folder, a small animator controller, and a journal
// of what the role tells the HUD, the network and the sound manager. Effect
// templates are stored inactive, as the pools expect. Every
// sound id is unconfigured, so each one played shows as "Audio not config"
// in the log and as "sound <id>" in the journal.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "actors/actors_components.h"
#include "actors/role_base.h"
#include "actors/weapon_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "effects/effects_components.h"
#include "enemies/enemies_components.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/ireusable.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace roleweapontest {

using Journal = std::vector<std::string>;

// The moments at which copies of a pooled effect were taken.
inline std::vector<float>& SpawnTimes() {
  static std::vector<float> times;
  return times;
}

// Sits beside the effect on the shot-effect templates and notes each spawn.
class SpawnStamp : public eng::Component, public IReusable {
 public:
  void OnSpawn(const std::any&) override { SpawnTimes().push_back(eng::Time::time()); }
  void OnUnSpawn() override {}
};

// What the role tells the rest of the game, in order.
class HubJournal : public eng::Component {
 public:
  explicit HubJournal(Journal& journal) : journal_(journal) {}
  void Awake() override {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::UI_HideReloadBtn, this, &HubJournal::HideReloadBtn);
    hub.AddListener(ev::FpsReload, this, &HubJournal::FpsReload);
    hub.AddListener(ev::FpsShot, this, &HubJournal::FpsShot);
    hub.AddListener(ev::UpdateShotCD, this, &HubJournal::ShotCD);
    hub.AddListener(ev::UI_UpdateAmmo, this, &HubJournal::UpdateAmmo);
    hub.AddListener(ev::UI_UpdateChangeWeaponUIText, this, &HubJournal::WeaponText);
    hub.AddListener(ev::ShowMessage_0o, this, &HubJournal::Message);
    hub.AddListener(ev::net_RoleShot, this, &HubJournal::NetShot);
    hub.AddListener(ev::net_RoleReload, this, &HubJournal::NetReload);
    hub.AddListener(ev::net_RoleChangeWeapon, this, &HubJournal::NetChange);
    hub.AddListener(ev::ShakeCamera_0f_1f, this, &HubJournal::Shake);
    hub.AddListener(ev::EnlargeCorssHairBodyWhenShot_0i_1f, this, &HubJournal::Crosshair);
    hub.AddListener(ev::ShowCorssHairBody_0b, this, &HubJournal::ShowCrosshair);
    hub.AddListener(ev::UI_UpdateChangeWeaponAllUI, this, &HubJournal::AllWeaponsUI);
  }

 private:
  void HideReloadBtn() { journal_.push_back("UI_HideReloadBtn"); }
  void FpsReload() { journal_.push_back("FpsReload"); }
  void FpsShot() { journal_.push_back("FpsShot"); }
  void ShotCD() { journal_.push_back("UpdateShotCD"); }
  void UpdateAmmo() { journal_.push_back("UI_UpdateAmmo"); }
  void WeaponText() { journal_.push_back("UI_UpdateChangeWeaponUIText"); }
  void Message(std::shared_ptr<MessagInfoParams> m) { journal_.push_back("message " + m->txtId); }
  void NetShot(eng::NetworkInstanceId id) { journal_.push_back("net_RoleShot " + std::to_string(id.value)); }
  void NetReload(float t, eng::NetworkInstanceId) { journal_.push_back("net_RoleReload " + std::to_string(t)); }
  void NetChange(std::string name, eng::NetworkInstanceId) { journal_.push_back("net_RoleChangeWeapon " + name); }
  void Shake(float t, float v, eng::Vector3) {
    journal_.push_back("shake " + std::to_string(t) + " " + std::to_string(v));
  }
  void Crosshair(int pixels, float seconds) {
    journal_.push_back("EnlargeCorssHair " + std::to_string(pixels) + " " + std::to_string(seconds));
  }
  void ShowCrosshair(bool shown) { journal_.push_back(shown ? "crosshair shown" : "crosshair hidden"); }
  void AllWeaponsUI() { journal_.push_back("UI_UpdateChangeWeaponAllUI"); }
  Journal& journal_;
};

// The role's tick, as far as firing reads it: the time since the last shot.
class ShotClock : public eng::Component {
 public:
  explicit ShotClock(RoleBase& role) : role_(&role) {}
  void FixedUpdate() override {
    if (role_) role_->deltaShotTime += eng::Time::fixedDeltaTime();
  }

 private:
  eng::Ref<RoleBase> role_;
};

struct WeaponSpec {
  std::string name;
  std::string type = "AT";
  float speed = 0.1f;
  float delayTime = 0.05f;
  int effectType = 0;
  int isPrewarm = 0;
  int isSelfEffect = 0;
  int clip = 30;
  int capacity = 120;
  int critRate = 15;
};

inline constexpr char kController[] = R"({
  "parameters": [{"name": "Shot", "type": "Trigger"}, {"name": "Reload", "type": "Trigger"},
                 {"name": "ChangeWeapon", "type": "Trigger"}, {"name": "AK", "type": "Trigger"},
                 {"name": "M4", "type": "Trigger"}],
  "layers": [
    {"name": "Base", "states": [{"name": "Idle", "length": 0.8, "loop": true}]},
    {"name": "Weapon", "weight": 1, "states": [{"name": "AK_Idle", "loop": true}, {"name": "AK_Reload"},
                                               {"name": "M4_Idle", "loop": true}, {"name": "M4_Reload"}]}
  ]})";

class RoleWeaponFixture : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RoleWeaponFixture() {
    auto& registry = engine.Module<eng::ComponentRegistry>();
    RegisterActorsComponents(registry);
    RegisterEffectsComponents(registry);
    RegisterEnemiesComponents(registry);
    registry.Register<SpawnStamp>("SpawnStamp");
    assets.Write("Role/Test.controller", kController);
    engine.Module<eng::Resources>().SetRoot(assets.root());
    SpawnTimes().clear();
    DataCenter::Instance().m_UserArgs.OptionSound = 1;
    soundHook = eng::Log::AddCallback([this](eng::LogLevel, std::string_view line) {
      constexpr std::string_view kSound = "Audio not config ";
      if (line.starts_with(kSound)) journal.push_back("sound " + std::string(line.substr(kSound.size())));
    });
    engine.CreateObject("hub journal").AddComponent<HubJournal>(journal);

    eng::Object& ro = engine.CreateObject("role");
    role = &ro.AddComponent<RoleBase>();
    anim = &ro.AddComponent<eng::Animator>();
    anim->SetController("Role/Test");
    role->myAnim = anim;
    role->_netId = eng::NetworkInstanceId{42};
    ro.AddComponent<ShotClock>(*role);
  }
  ~RoleWeaponFixture() override {
    eng::Log::RemoveCallback(soundHook);
    PoolBase::Instance().RemoveAll();
  }

  // The weapon's rows (levels 1 and 2) and its effect templates.
  void Configure(const WeaponSpec& spec, bool withTemplates = true) {
    WeaponStaticArgs row;
    row.name = spec.name;
    row.type = spec.type;
    row.aniType = spec.name;
    row.crosshair = 12;
    row.crosshairtime = 0.2f;
    row.speed = spec.speed;
    row.delayTime = spec.delayTime;
    row.effectType = spec.effectType;
    row.effectNumber = 3;
    row.isPrewarm = spec.isPrewarm;
    row.isSelfEffect = spec.isSelfEffect;
    row.recycleTime = 0.5f;
    row.wallop = 4;
    row.weaponPos = {0.1f, -0.2f, 0.3f};
    row.weaponRot = {0, 90, 0};
    DataCenter& data = DataCenter::Instance();
    data.WeaponStaticArgsDic[spec.name] = row;
    for (int lv : {1, 2}) {
      WeaponDynamicArgs level;
      level.Name = spec.name;
      level.Level = lv;
      level.Clip = spec.clip;
      level.Capacity = spec.capacity;
      level.Power = 10 * lv;
      level.CritRate = spec.critRate;
      level.Penetrate = lv;
      data.WeaponDynamicArgsDic[spec.name][lv] = level;
    }
    if (!withTemplates) return;
    const std::string folder = "Effect/Weapon/" + spec.name;
    assets.Write(folder + "Effect.prefab",
                 R"({"active": false, "components": [{"type": "EffectBase", "fields": {"selfShakeTime": 0.25, "selfShakeValue": 2}},
                                    {"type": "SpawnStamp"}]})");
    assets.Write(folder + "HitEffect.prefab", R"({"active": false, "components": []})");
    assets.Write(folder + "PrewarmEffect.prefab", R"({"active": false, "components": []})");
    assets.Write(folder + "SelfEffect.prefab",
                 R"({"active": false, "components": [{"type": "RoleSelfEffect", "fields": {"currectRecycleTime": 0.1}}]})");
  }

  // A weapon object carried by the role, its rows configured, its pools made.
  WeaponBase& Carry(const WeaponSpec& spec) {
    Configure(spec);
    eng::Object& wo = engine.CreateObject(spec.name);
    WeaponBase& weapon = wo.AddComponent<WeaponBase>();
    eng::Object& clip = engine.CreateObject(spec.name + " clip");
    clip.transform().SetParent(&wo.transform());
    weapon.weaponHide = clip;
    weapon.weaponAni = wo.AddComponent<eng::Animator>();
    EXPECT_TRUE(weapon.Init(spec.name));
    weapon.InitEffects(*role);
    role->weaponDic[spec.name] = weapon;
    (role->weapon1Name.empty() ? role->weapon1Name : role->weapon2Name) = spec.name;
    return weapon;
  }

  // The weapon in hand, as the set-up leaves it.
  void Hold(WeaponBase& weapon) {
    role->currectWeapon = weapon;
    role->currectWeaponName = weapon.name();
  }

  // This device's role in a network match (or a team-mate's copy).
  void Networked(bool thisDevicesRole) {
    FightingNetworking& net = FightingNetworking::Instance();
    net.isUnet = true;
    net.MainRole = thisDevicesRole ? eng::Ref<eng::Object>(&role->object()) : eng::Ref<eng::Object>();
  }

  bool Has(const std::string& entry) const {
    for (const std::string& e : journal) {
      if (e == entry) return true;
    }
    return false;
  }

  // Frames of one physics step each.
  void Steps(int n) { engine.RunFrames(n, 0.02f); }

  testsupport::AssetFolder assets;
  eng::Engine engine;
  Journal journal;
  RoleBase* role = nullptr;
  eng::Animator* anim = nullptr;
  int soundHook = 0;
};

}  // namespace roleweapontest
