// A small airdrop level: the engine stepped at 0.02 s with the player, enemy
// and supply layers, a crate template with four slots and its three zones,
// the ring and the hint sound in a throw-away assets folder, a level root
// with its "SupplyUI" panel, a spawner with drop areas and a player.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/all_components.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "hud/ui_level.h"
#include "level/prop_base.h"
#include "level/supply.h"
#include "level/supply_bron_poit.h"
#include "level/supply_factory.h"
#include "level/supply_ui.h"
#include "net/lobby_manager.h"
#include "tests/enemies/enemy_fight_fixture.h"
#include "tests/support/asset_folder.h"
#include "tools/sound_synth.h"
#include "tests/support/net_players.h"

namespace airdroptest {

inline constexpr int kSupplyLayer = 17;

// A crate: 2 m opening zone, four slots 1 m around it, a 4 m hint zone and a
// 3 m lure zone, a body on "L_Supply".
inline constexpr const char* kCrate = R"({"layer": 2, "components": [
  {"type": "Supply", "fields": {"points": [{"ref": "S0"}, {"ref": "S1"}, {"ref": "S2"}, {"ref": "S3"}],
    "sluSound": {"ref": "Hint"}, "listen": {"ref": "Lure"},
    "effect": {"ref": "E1"}, "effect2": {"ref": "E2"}, "effect3": {"ref": "E3"}}},
  {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}}],
 "children": [
  {"name": "Body", "layer": "L_Supply", "components": [{"type": "BoxCollider"}]},
  {"name": "S0", "transform": {"position": [1, 0, 0]}}, {"name": "S1", "transform": {"position": [0, 0, 1]}},
  {"name": "S2", "transform": {"position": [-1, 0, 0]}}, {"name": "S3", "transform": {"position": [0, 0, -1]}},
  {"name": "E1", "active": false}, {"name": "E2", "active": false}, {"name": "E3", "active": false},
  {"name": "Hint", "layer": 2, "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 4}},
    {"type": "SupplySound", "fields": {"effect": {"ref": "Hint/Glow"}}}], "children": [{"name": "Glow"}]},
  {"name": "Lure", "layer": 2, "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 3}},
    {"type": "SupplyListen"}]}]})";

inline constexpr const char* kRing = R"({"components": [{"type": "RectTransform"}], "children": [
  {"name": "Text", "components": [{"type": "Text"}]},
  {"name": "Image", "children": [{"name": "ImageAmo", "components": [{"type": "Image", "fields": {"type": 3}}]}]}]})";

inline constexpr const char* kHint =
    R"({"components": [{"type": "AudioSource", "fields": {"clip": {"asset": "Audio/Test/Tone"}, "playOnAwake": false}}]})";

// Everything the hub heard of the airdrop's own events.
struct Heard {
  std::vector<std::pair<std::string, int>> drops;                  // net_AirdropSuply
  std::vector<std::pair<std::string, std::string>> openings;       // net_SurOpenSupply
  std::vector<std::pair<std::string, std::string>> placedAt;       // net_SurInstProp names
  std::vector<eng::Vector3> placedPositions;                       // net_SurInstProp positions
  int announcements = 0;                                           // ShowAirdropSupply
  int unlocks = 0, closes = 0, openSounds = 0;                     // Eax_

  void Listen() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::net_AirdropSuply, [this](std::string a, int i) { drops.emplace_back(a, i); });
    hub.AddListener(ev::net_SurOpenSupply, [this](std::string a, std::string p) { openings.emplace_back(a, p); });
    hub.AddListener(ev::net_SurInstProp, [this](eng::Ref<eng::Object>, eng::Vector3 at, std::string a, std::string p) {
      placedAt.emplace_back(a, p);
      placedPositions.push_back(at);
    });
    hub.AddListener(ev::ShowAirdropSupply, [this] { ++announcements; });
    hub.AddListener(ev::Eax_UnlockSpully_0Tr, [this](eng::Ref<eng::Transform>) { ++unlocks; });
    hub.AddListener(ev::Eax_CloseUnlockSupply, [this] { ++closes; });
    hub.AddListener(ev::Eax_OpenSupplySound_0Tr, [this](eng::Ref<eng::Transform>) { ++openSounds; });
  }
};

class AirdropLevel : public fighttest::EnemyFight {
 protected:
  AirdropLevel() {
    engine.tagsAndLayers().SetLayerName(kSupplyLayer, "L_Supply");
    assets.Write("Prop/Prefabs/Supply.prefab", kCrate);
    assets.Write("Textures/UI/Prefabs/SupplyUI.prefab", kRing);
    assets.Write("Audio/SFX/Prefab/SFX_Battle_Supply_Hint_pfb.prefab", kHint);
    synth::Sound tone{"Audio/Test/Tone", 8000, 1, std::vector<float>(8000, 0.1f)};
    assets.Write("Audio/Test/Tone.wav", synth::EncodeWav(tone));
    engine.Module<eng::Resources>().SetRoot(assets.root());
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    KvRandomUtil::Instance().SetSeed(7);
    eng::Object& root = engine.CreateObject("UILevel");
    level = &root.AddComponent<UILevel>();
    eng::Object& panel = engine.CreateObject("SupplyUI");
    panel.transform().SetParent(&root.transform(), false);
    eng::Object& line = engine.CreateObject("Message");
    line.transform().SetParent(&panel.transform(), false);
    line.AddComponent<eng::Text>();
    panel_ = &panel;
    heard.Listen();
  }

  // The panel, made on first use so that a test may set it up first.
  SupplyUI& Panel() {
    if (SupplyUI* ui = panel_->GetComponent<SupplyUI>()) return *ui;
    SupplyUI& ui = panel_->AddComponent<SupplyUI>();
    ui.message = panel_->transform().Find("Message")->object().GetComponent<eng::Text>();
    return ui;
  }

  // A spawner at the origin with one drop area per position, each with two
  // drop points 1 m apart and a marker; Init has run.
  SupplyFactory& Factory(const std::vector<eng::Vector3>& areas) {
    Panel();
    eng::Object& go = engine.CreateObject("SupplyFactory");
    SupplyFactory& factory = go.AddComponent<SupplyFactory>();
    for (std::size_t i = 0; i < areas.size(); ++i) factory.spbps.emplace_back(&Area(go, "Area" + std::to_string(i), areas[i]));
    factory.Init(level);
    return factory;
  }

  SupplyBronPoit& Area(eng::Object& parent, const std::string& name, const eng::Vector3& at) {
    eng::Object& go = engine.CreateObject(name);
    go.transform().SetParent(&parent.transform(), false);
    go.transform().SetPosition(at);
    SupplyBronPoit& area = go.AddComponent<SupplyBronPoit>();
    for (int p = 0; p < 2; ++p) {
      eng::Object& point = engine.CreateObject("Point" + std::to_string(p));
      point.transform().SetParent(&go.transform(), false);
      point.transform().SetLocalPosition({static_cast<float>(p), 0, 0});
      area.points.emplace_back(point.transform());
    }
    eng::Object& marker = engine.CreateObject("Marker");
    marker.transform().SetParent(&go.transform(), false);
    area.area = marker;
    return area;
  }

  // A crate dropped by `factory` into area `index` at its first drop point.
  Supply& Dropped(SupplyFactory& factory, int index = 0) {
    factory.NetAirdropSuply(factory.spbps[static_cast<std::size_t>(index)]->object().name(), 0);
    return *factory.spbps[static_cast<std::size_t>(index)]->points[0]->GetChild(0).object().GetComponent<Supply>();
  }

  // A pick-up that is no pool's: a PropBase on an object with a trigger.
  PropBase& Pickup(propType type) {
    eng::Object& go = engine.CreateObject("Pickup");
    eng::SphereCollider& trigger = go.AddComponent<eng::SphereCollider>();
    trigger.SetIsTrigger(true);
    PropBase& prop = go.AddComponent<PropBase>();
    prop.type = type;
    return prop;
  }

  // A network match of `players` players with roles at the origin; the
  // first is this peer's.
  std::vector<fighttest::SpyRole*> Match(int players, bool host) {
    Network(true, host);
    std::vector<fighttest::SpyRole*> roles;
    LobbyManager& lobby = LobbyManager::Instance();
    lobby.serverGamePlayer = &TestGamePlayer();
    for (int i = 0; i < players; ++i) {
      fighttest::SpyRole& role = Player({0, 0, 0}, "C1000" + std::to_string(i + 1));
      role._netId = eng::NetworkInstanceId{static_cast<std::uint32_t>(i + 1)};
      auto player = &TestGamePlayer(role._netId, eng::Ref<eng::Object>(role.object()));
      lobby.netGamePlayerDic[role._netId] = player;
      if (i == 0) lobby.mainGamePlayer = player;
      roles.push_back(&role);
    }
    return roles;
  }

  testsupport::AssetFolder assets;
  UILevel* level = nullptr;
  Heard heard;

 private:
  eng::Object* panel_ = nullptr;
};

}  // namespace airdroptest
