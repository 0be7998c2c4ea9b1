// The roles' built content carries what the role's code looks up by name,
// and a template or animator that lacks a piece is reported, naming the file
// and the piece, without harm to the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "actors/role_content_check.h"
#include "app/shell/all_components.h"
#include "effects/gun_fps.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_module.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/asset_folder.h"
#include "tests/support/temp_folder.h"

namespace {

const std::filesystem::path kBuilt = DUSKFRONT_TEST_ASSETS;

// The first column of a table of the source content, its header left out.
std::vector<std::string> Column(const std::string& table, const std::string& column) {
  std::ifstream in(std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content/Configs" / (table + ".csv"));
  std::string line;
  std::getline(in, line);
  std::vector<std::string> header;
  std::stringstream names(line);
  for (std::string cell; std::getline(names, cell, ',');) header.push_back(cell);
  std::size_t index = 0;
  while (index < header.size() && header[index] != column) ++index;
  std::vector<std::string> values;
  while (std::getline(in, line)) {
    std::stringstream cells(line);
    std::string cell;
    for (std::size_t i = 0; i <= index && std::getline(cells, cell, ','); ++i) {
    }
    if (!cell.empty() && std::find(values.begin(), values.end(), cell) == values.end()) values.push_back(cell);
  }
  return values;
}

std::vector<std::string> AniTypes() { return Column("Weapon", "aniType"); }

}  // namespace

TEST(RoleContent, EveryRoleOfTheTableHasACompleteFightTemplate) {
  eng::EngineConfig config;
  config.assetsRoot = kBuilt;
  eng::Engine engine(config);
  RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
  eng::LogCapture log;
  const std::vector<std::string> roles = Column("Role", "Name");
  ASSERT_FALSE(roles.empty());
  for (const std::string& role : roles) {
    EXPECT_TRUE(CheckRoleTemplate("Role/Prefabs/" + role, AniTypes())) << role;
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u);
  // Every handler the animator's clips call reaches the role.
  auto controller = engine.Module<eng::AnimatorModule>().LoadController("Role/Animator/Role");
  ASSERT_TRUE(controller);
  const eng::ComponentTypeInfo* roleType = engine.Module<eng::ComponentRegistry>().Find("RoleBase");
  ASSERT_NE(roleType, nullptr);
  for (const auto& layer : controller->layers()) {
    for (const auto& state : layer.states) {
      for (const auto& event : state.events) {
        EXPECT_TRUE(roleType->FindOperation(event.handler)) << state.name << " calls " << event.handler;
      }
    }
  }
  engine.FlushDestroyed();
  EXPECT_EQ(engine.FindObjectOfType<RoleBase>(), nullptr) << "a checked copy stayed in the scene";
}

// Every resource the role and its weapons find by name is built: the weapon
// models, icons and effect pools' templates, the buffs' common effects and
// the sounds the role plays, each sound over a clip that was synthesised.
TEST(RoleContent, EveryNamedResourceOfTheRoleAndItsWeaponsIsBuilt) {
  eng::EngineConfig config;
  config.assetsRoot = kBuilt;
  eng::Engine engine(config);
  RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
  auto exists = [&](const std::string& path) { return std::filesystem::exists(kBuilt / path); };
  const std::vector<std::string> weapons = Column("Weapon", "name");
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const std::string& w = weapons[i];
    EXPECT_TRUE(exists("Weapon/Prefabs/" + w + ".prefab")) << w;
    EXPECT_TRUE(exists("Weapon/UI/" + w + ".tga")) << w;
    for (const char* kind : {"Effect", "HitEffect"}) {
      EXPECT_TRUE(exists("Effect/Weapon/" + w + kind + ".prefab")) << w << kind;
    }
    EXPECT_TRUE(exists("Audio/SFX/Prefab/SFX_Weapon_" + w + "_Equip_pfb.prefab")) << w;
    EXPECT_TRUE(exists("Audio/SFX/Prefab/SFX_Weapon_" + w + "_Reload_pfb.prefab")) << w;
  }
  // The optional pools follow their columns: M134 prewarms and has a muzzle
  // effect, Flamethrower prewarms without one, WUZI only has a muzzle effect.
  struct {
    const char* weapon;
    bool prewarm, self;
  } pools[] = {{"M134", true, true}, {"Flamethrower", true, false}, {"WUZI", false, true}};
  for (const auto& p : pools) {
    EXPECT_EQ(exists(std::string("Effect/Weapon/") + p.weapon + "PrewarmEffect.prefab"), p.prewarm) << p.weapon;
    EXPECT_EQ(exists(std::string("Effect/Weapon/") + p.weapon + "SelfEffect.prefab"), p.self) << p.weapon;
  }
  for (const std::string& id : Column("Buffs", "StartEffectId")) {
    EXPECT_TRUE(exists("Effect/Common/" + id + ".prefab")) << id;
  }
  std::vector<std::string> sounds = {"SFX_Impact_Role01_pfb", "SFX_Footstep_Walk01_pfb", "SFX_Footstep_Run02_pfb",
                                     "SFX_Role_Dead_pfb",     "SFX_Battle_Revive_pfb",   "SFX_Loot_BulletPickup_pfb",
                                     "SFX_Item_FoodUse_pfb",  "SFX_Item_LightClose_pfb"};
  for (const std::string& role : Column("Role", "Name")) {
    for (int k = 1; k <= 3; ++k) sounds.push_back("SFX_" + role.substr(1) + "_hunrt0" + std::to_string(k) + "_pfb");
  }
  eng::LogCapture log;
  for (const std::string& id : sounds) {
    SCOPED_TRACE(id);
    auto sound = eng::LoadTemplate("Audio/SFX/Prefab/" + id);
    ASSERT_TRUE(sound);
  }
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u) << "a sound template names a clip that was not made";
}

// Each case spoils one piece of a good template or of its animator; the
// check names the file and that piece in one error.
TEST(RoleContent, AMissingPieceIsOneErrorNamingTheFileAndThePiece) {
  const std::string role = testsupport::ReadBytes(kBuilt / "Role/Prefabs/C10001.prefab");
  const std::string controller = testsupport::ReadBytes(kBuilt / "Role/Animator/Role.controller");
  ASSERT_FALSE(role.empty());
  ASSERT_FALSE(controller.empty());
  struct Case {
    const char* name;
    const char* file;  // "role" or "controller"
    std::string from, to;
    const char* error;
  } cases[] = {
      {"neck bone", "role", "\"Bip001 Neck\"", "\"Bip001 Nek\"",
       "Role template \"Role/Prefabs/C10001\": no bone \"Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck\""},
      {"hand bone", "role", "\"Bip001 R Hand\"", "\"Bip001 L Hand\"", "R Forearm/Bip001 R Hand\""},
      {"lamp", "role", "\"Flashligh\"", "\"Flashlight\"", "Role/Prefabs/C10001\": no lamp \"Flashligh\""},
      {"animator", "role", "{\"type\": \"Animator\"", "{\"type\": \"Animatr\"", "C10001\": no Animator component"},
      {"physics layer", "role", "\"layer\": \"L_Player\"", "\"layer\": \"L_Enemy\"", "not \"L_Player\""},
      {"death poses", "controller", "\"defaultState\": \"Alive\", \"states\": [", "\"states\": [], \"x\": [",
       "Role animator \"Role/Animator/Role\": layer 3 has no state \"Dead\""},
      {"reload pose", "controller", "{\"name\": \"Pistol_Reload\"", "{\"name\": \"Pistol_Rload\"",
       "Role animator \"Role/Animator/Role\": layer 1 has no state \"Pistol_Reload\""},
      {"reload trigger", "controller", "{\"name\": \"Reload\", \"type\": \"Trigger\"}",
       "{\"name\": \"Reload\", \"type\": \"Bool\"}", "Role/Animator/Role\": no Trigger parameter \"Reload\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::AssetFolder assets;
    std::string spoilt = std::string(c.file) == "role" ? role : controller;
    const std::size_t at = spoilt.find(c.from);
    ASSERT_NE(at, std::string::npos);
    spoilt.replace(at, c.from.size(), c.to);
    assets.Write("ProjectSettings/TagsAndLayers.json",
                 testsupport::ReadBytes(kBuilt / "ProjectSettings/TagsAndLayers.json"));
    assets.Write("Role/Prefabs/C10001.prefab", std::string(c.file) == "role" ? spoilt : role);
    assets.Write("Role/Animator/Role.controller", std::string(c.file) == "controller" ? spoilt : controller);
    eng::EngineConfig config;
    config.assetsRoot = assets.root();
    eng::Engine engine(config);
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    eng::LogCapture log;
    EXPECT_FALSE(CheckRoleTemplate("Role/Prefabs/C10001", AniTypes()));
    EXPECT_EQ(log.Count(c.error), 1u);
  }
}

// Every weapon model is its own first-person gun: it hears the held weapon's
// shots and reloads and plays them on an animator that has both triggers.
TEST(RoleContent, EveryWeaponModelPlaysTheShotAndTheReload) {
  eng::EngineConfig config;
  config.assetsRoot = kBuilt;
  eng::Engine engine(config);
  RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
  eng::LogCapture log;
  for (const std::string& w : Column("Weapon", "name")) {
    SCOPED_TRACE(w);
    auto model = eng::LoadTemplate("Weapon/Prefabs/" + w);
    ASSERT_TRUE(model);
    eng::Object& gun = eng::Instantiate(*model);
    const GunFps* fps = gun.GetComponent<GunFps>();
    ASSERT_TRUE(fps && fps->Anim);
    EXPECT_TRUE(fps->Anim->HasParameter("Shoot") && fps->Anim->HasParameter("Reload"));
  }
  KvEventCenter::Instance().SendEvent(ev::FpsShot);
  KvEventCenter::Instance().SendEvent(ev::FpsReload);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Error), 0u) << "a shot or a reload no gun hears";
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 0u);
}
