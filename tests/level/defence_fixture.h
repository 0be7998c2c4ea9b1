// A defence yard for the defence tests: small templates of the scene (three
// tower points, the ammo station, one offline crate with 7 drop points and
// two network crates with 10), the tower, the two rings, the six pick-up
// pools, a wave controller panel with its widgets, players that walk into
// zones, enemies on the enemy layer, and spies on the events the mode raises.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/shell/all_components.h"
#include "enemies/enemy_base.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/kv_random_util.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"
#include "level/def_ammo.h"
#include "level/def_model_type.h"
#include "level/def_supply.h"
#include "level/def_tower.h"
#include "level/enemy_factory_manager.h"
#include "level/ui_def_model_type.h"
#include "net/lobby_manager.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"
#include "tests/support/net_players.h"

namespace defencetest {

// Run() advances the engine in frames of this length, so one simulated second is 50 frames.
inline constexpr float kStep = 0.02f;
// The yard's constructor names this layer "L_Enemy". Enemies and the barrels of one tower test are
// both put on it, so being on the layer does not by itself make an object an enemy.
inline constexpr int kEnemyLayer = 10;
// The order matters: the constructor writes an entry's index as the "type" of its prop and its
// text as the prefab and pool name, so "food" is type 0 and "ammo" type 5. Hauls are counted by
// name prefix, so no kind may begin with another kind's full name.
inline const char* const kKinds[] = {"food", "battery", "drink", "grenade", "drug", "ammo"};

// Every event the mode raises toward the HUD, the player and the network.
struct Spy {
  int levelups = 0;
  int ammoFull = 0;
  std::vector<std::string> messages;   // text ids of "ShowMessage_0o"
  std::vector<std::string> messages2;  // text ids of "ShowMessage2_0o"
  std::vector<std::string> towerBad;   // "net_DefTowerBad" names
  std::vector<int> openedCrates;       // "net_DefOpenSupply" indices
  int killAll = 0, returnTime = 0;

  // The listeners capture `this`, so the spy must stay at the same address while they are
  // registered. Two of them take their event and record nothing.
  void Listen() {
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::ShowLevelup, [this] { ++levelups; });
    hub.AddListener(ev::AmmoFull, [this] { ++ammoFull; });
    hub.AddListener(ev::ShowMessage_0o, [this](std::shared_ptr<MessagInfoParams> m) { messages.push_back(m->txtId); });
    hub.AddListener(ev::ShowMessage2_0o, [this](std::shared_ptr<MessagInfoParams> m) { messages2.push_back(m->txtId); });
    hub.AddListener(ev::net_DefTowerBad, [this](std::string name) { towerBad.push_back(name); });
    hub.AddListener(ev::net_DefOpenSupply, [this](int i) { openedCrates.push_back(i); });
    hub.AddListener(ev::net_DefTowerAttack, [](int, std::string) {});
    hub.AddListener(ev::net_DefInstProp, [](eng::Ref<eng::Object>, int) {});
    hub.AddListener(ev::net_xiaBo_KillAllEnemy, [this] { ++killAll; });
    hub.AddListener(ev::net_xiaBo_ReturnTime, [this] { ++returnTime; });
  }
};

// Builds one tower model as JSON. Model(1) is a node "M1" with the children "Point" and
// "PowerEffect"; with `point` false the first child goes together with its comma, so the list
// stays valid.
inline std::string Model(int i, bool point = true) {
  return R"({"name": "M)" + std::to_string(i) + R"(", "children": [)" + (point ? R"({"name": "Point"}, )" : "") +
         R"({"name": "PowerEffect"}]})";
}

// The refs in the component fields are names of the children listed further down, so the two must
// change together. `withPoint` affects model 0 alone, the one a tower shows before any power perk.
// "Hit" starts inactive so that a test can see a shot switch it on.
inline std::string TowerTemplate(bool withPoint = true) {
  return R"({"components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 3}},
     {"type": "DefTower", "fields": {"towers": [{"ref": "M0"}, {"ref": "M1"}, {"ref": "M2"}],
      "repEffect": {"ref": "Rep"}, "okEffect": {"ref": "Ok"}, "badEffect": {"ref": "Bad"}, "rangeEffect": {"ref": "Range"},
      "hitEffet": {"ref": "Hit"}}}],
   "children": [)" +
         Model(0, withPoint) + ", " + Model(1) + ", " + Model(2) +
         R"(, {"name": "Rep"}, {"name": "Ok"}, {"name": "Bad"}, {"name": "Range"}, {"name": "Hit", "active": false}]})";
}

// Builds a crate with drop points P0, P1 and so on, one metre apart along x. The children carry
// bare names, while the refs are paths that start with the crate's name, such as "Net0/P3",
// because all crates sit in one scene template and reuse the same child names.
inline std::string CrateNode(const std::string& name, float x, int points) {
  std::string drops, refs;
  for (int i = 0; i < points; ++i) {
    // The separator is written before every entry but the first, so there is no trailing comma,
    // and with `points` at 0 both lists stay empty.
    drops += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) + R"(", "transform": {"position": [)" +
             std::to_string(i) + R"(, 0, 2]}})";
    refs += std::string(i ? ", " : "") + R"({"ref": ")" + name + "/P" + std::to_string(i) + R"("})";
  }
  return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) +
         R"(, 0, -10]}, "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}},
     {"type": "DefSupply", "fields": {"greenOK": {"ref": ")" + name + R"(/G"}, "greenRnage": {"ref": ")" + name +
         R"(/R"}, "points": [)" + refs + R"(]}}], "children": [{"name": "G"}, {"name": "R"}, )" + drops + "]}";
}

// The scene with `points` tower points along x at z = 10, the station at
// (−10, 0, 0), the offline crate at (0, 0, −10) and two network crates.
inline std::string SceneTemplate(int points = 3, int offlineDrops = 7) {
  // Both strings grow in one loop, so the "towerPoint" refs match the nodes under "TowerPoint" for
  // any count. Points stand 20 m apart: T0 at x = 0, T1 at 20, T2 at 40. An enemy 4 m from T0 on
  // that line is therefore 16 m from T1, farther than the 12 m at which a tower is expected to
  // hold its fire.
  std::string tp, refs;
  for (int i = 0; i < points; ++i) {
    tp += std::string(i ? ", " : "") + R"({"name": "T)" + std::to_string(i) + R"(", "transform": {"position": [)" +
          std::to_string(20 * i) + R"(, 0, 10]}})";
    refs += std::string(i ? ", " : "") + R"({"ref": "TowerPoint/T)" + std::to_string(i) + R"("})";
  }
  // The two network crates stand at x = 40 and x = 80 with trigger radius 2, so a player at the
  // centre of one zone is far outside the others.
  return R"({"tag": "T_DefMode", "components": [{"type": "DefModelType", "fields": {"ammo": {"ref": "Ammo"},
      "supply": {"ref": "Supply"}, "supplyList": [{"ref": "Net0"}, {"ref": "Net1"}], "towerPoint": [)" +
         refs + R"(]}}],
    "children": [{"name": "TowerPoint", "children": [)" +
         tp + R"(]},
      {"name": "Ammo", "transform": {"position": [-10, 0, 0]}, "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 2}},
        {"type": "DefAmmo", "fields": {"greenOK": {"ref": "Ammo/G"}, "greenRnage": {"ref": "Ammo/R"}}}],
       "children": [{"name": "G"}, {"name": "R"}]}, )" +
         CrateNode("Supply", 0, offlineDrops) + ", " + CrateNode("Net0", 40, 10) + ", " + CrateNode("Net1", 80, 10) + "]}";
}

// Runs the defence mode on a real engine with generated templates. The constructor writes the
// assets, registers components and pools and attaches the spy; a test may then call Network() or
// rewrite a template, and Panel() builds the panel and starts the mode. From there Scene() leads
// to the towers, crates and station, Player() and Enemy() put actors in place, and Run() moves
// time on. Network() and template changes come before Panel() because the mode reads them while it
// starts.
class DefenceYard : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  DefenceYard() {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.tagsAndLayers().SetLayerName(kEnemyLayer, "L_Enemy");
    for (const char* tag : {"Player", "T_DefMode", "T_UILevel", "T_Eax"}) engine.tagsAndLayers().AddTag(tag);
    // Both random sources get a fixed seed, so the shots and hauls that are drawn come out the
    // same on each run of a test.
    engine.random().Seed(7);
    KvRandomUtil::Instance().SetSeed(7);
    WriteScene();
    assets.Write("Environment/Tower.prefab", TowerTemplate());
    assets.Write("Textures/UI/Prefabs/RepTowerUI.prefab",
                 R"({"components": [{"type": "RectTransform"}], "children": [{"name": "Image", "children": [
                     {"name": "CD", "components": [{"type": "Image"}]}]}]})");
    assets.Write("Textures/UI/Prefabs/SupplyUI.prefab",
                 R"({"components": [{"type": "RectTransform"}], "children": [{"name": "Text", "components": [{"type": "Text"}]},
                     {"name": "Image", "children": [{"name": "ImageAmo", "components": [{"type": "Image"}]}]}]})");
    // Writes a prefab for each kind and registers a pool under the same path without the
    // extension, so the file name and the pool name must stay in step.
    for (int k = 0; k < 6; ++k) {
      const std::string kind = kKinds[k];
      assets.Write("Prop/Prefabs/" + kind + ".prefab",
                   R"({"components": [{"type": "PropBase", "fields": {"type": )" + std::to_string(k) + "}}]}");
      PoolBase::Instance().RegisterNewPool(std::string("Prop/Prefabs/") + kind, 2);
    }
    spy.Listen();
  }

  // Both paths get the same text, so offline and network games play in the same layout. Calling it
  // again with other counts replaces the scenes the constructor wrote, which has to happen before
  // Panel().
  void WriteScene(int points = 3, int offlineDrops = 7) {
    assets.Write("Environment/DefModel.prefab", SceneTemplate(points, offlineDrops));
    assets.Write("Environment/Net2004DefModel.prefab", SceneTemplate(points, offlineDrops));
  }

  // A network game of `players` in the room, this device hosting or not.
  void Network(int players, bool host = true) {
    // With `host` false the device is a client, which is how the replay tests receive events
    // instead of raising them.
    FightingNetworking::Instance().isUnet = true;
    FightingNetworking::Instance().isServer = host;
    LobbyManager& lobby = LobbyManager::Instance();
    // Cleared first so that a second call sets the player count instead of adding to it:
    // Network(1) followed by Network(2) leaves two entries, not three.
    lobby.roomPlayerList.clear();
    for (int i = 0; i < players; ++i) lobby.roomPlayerList.push_back(&TestLobbyPlayer());
    lobby.serverGamePlayer = &TestGamePlayer();
  }

  // Labels made with `active` false start hidden, so a test can tell that a message has switched
  // one on.
  eng::Ref<eng::Text> Label(eng::Object& parent, const std::string& name, bool active = true) {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetParent(&parent.transform(), false);
    eng::Text& text = o.AddComponent<eng::Text>();
    o.SetActive(active);
    return text;
  }

  // The panel with its labels, the return button, the reload ring and
  // three message slots; wave keys 0, 1, 2 ... (key n for wave n + 1).
  UIDefModelType& Panel(int keys = 36, bool init = true) {
    eng::Object& go = engine.CreateObject("DefTypeUI");
    UIDefModelType& panel = go.AddComponent<UIDefModelType>();
    panel.timeText = Label(go, "Time");
    panel.waveText = Label(go, "Wave");
    panel.goldNumberText = Label(go, "Gold");
    panel.enemyCommingText = Label(go, "Banner", false);
    // A hidden slot is a free one, so at most three messages can show at a time and a fourth finds
    // no place.
    for (int i = 0; i < 3; ++i) panel.towerTexts.push_back(Label(go, "Slot" + std::to_string(i), false));
    eng::Object& button = engine.CreateObject("ReturnTimeBtn");
    button.transform().SetParent(&go.transform(), false);
    panel.ReturnTimeBtn = &button.AddComponent<eng::Button>();
    eng::Object& ring = engine.CreateObject("Reload");
    ring.transform().SetParent(&go.transform(), false);
    ring.SetActive(false);
    panel.reloadUI = &ring;
    panel.reloadCdImage = &ring.AddComponent<eng::Image>();
    for (int k = 0; k < keys; ++k) panel.waveEnemy.push_back(k);
    // Each call makes a new factory, and `factory` then points at that of the latest panel.
    factory = &engine.CreateObject("EnemyFactory").AddComponent<EnemyFactoryManager>();
    panel.SetEnemyFactoryManger(factory);
    // Init() comes last, once every widget, wave key and the factory are in place. Passing `init`
    // as false leaves room to change the panel before the test calls Init() itself.
    if (init) panel.Init();
    return panel;
  }

  // A player collider tagged "Player" with its role, at `at`.
  RoleBase& Player(const eng::Vector3& at, unsigned netId = 0) {
    eng::Object& go = engine.CreateObject("Player");
    go.SetTag("Player");
    go.transform().SetPosition(at);
    go.AddComponent<eng::CapsuleCollider>();
    RoleBase& role = go.AddComponent<RoleBase>();
    // Tests with two players in one zone give them different ids, so that one can leave or go down
    // while the other still counts.
    role._netId = eng::NetworkInstanceId{netId};
    return role;
  }

  // A living enemy with a 1 m box on the enemy layer.
  EnemyBase& Enemy(const eng::Vector3& at, int netId = 0) {
    eng::Object& go = engine.CreateObject("Enemy");
    go.SetLayer(kEnemyLayer);
    go.transform().SetPosition(at);
    go.AddComponent<eng::BoxCollider>();
    EnemyBase& enemy = go.AddComponent<EnemyBase>();
    // Far more health than the shots of a test can take: three shots of 30 leave 99910. The enemy
    // is not entered in EnemyMgr here; a test that looks it up by id adds it to the list.
    enemy.currectHp = 100000;
    enemy._netId = netId;
    return enemy;
  }

  // Rounds to the nearest frame. 0.1 s is 5 frames, and the added half keeps a quotient of 4.9999
  // from being cut down to 4.
  void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
  void Play() { DataCenter::Instance().m_GameArgs.isStart = true; }
  // Dereferences the panel's scene, so the panel must have been initialised.
  DefModelType& Scene(UIDefModelType& panel) { return *panel.defType; }
  // A null reference counts as hidden, so expecting false also passes for an object that was never
  // created.
  static bool Shown(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }

  // Must stay above `engine`: members are built in declaration order, and the engine's
  // configuration calls assets.root(). In reverse, the engine is destroyed before the folder.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  Spy spy;
  EnemyFactoryManager* factory = nullptr;
};

}  // namespace defencetest
