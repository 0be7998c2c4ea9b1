// A level for the pick-up tests: the six pick-up templates written to the
// assets, the Prop rows of the level "1001" in the data centre, a spawner
// with anchors 200 m apart along x, and players on the layer "L_Player".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/role_base.h"
#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "app/shell/all_components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "foundation/pool_base.h"
#include "hud/messag_info_params.h"
#include "level/prop_base.h"
#include "level/prop_born_point.h"
#include "level/prop_factory_manager.h"
#include "net/lobby_manager.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"
#include "tests/support/net_players.h"

namespace pickupstest {

// Builds a small survival level in a fresh engine. The constructor writes the templates and fills
// the rows; a test then calls Factory for a spawner and Player for roles, runs frames or calls
// methods directly, and reads the outcome through Lying and messages. Rows must be changed before
// Factory, because the spawner looks them up in its Init.
inline constexpr int kPlayerLayer = 9;
// The index is written into each template as its type number, so this order must match propType.
// Tests that loop from 1 to switch off the other types rely on food being first.
inline constexpr const char* kWords[] = {"food", "battery", "drink", "grenade", "drug", "ammo"};

// FreshSingletons is the first base, so it is set up before the constructor touches DataCenter and
// KvEventCenter, and torn down after the engine member is gone.
class PickupLevel : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  PickupLevel() {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.tagsAndLayers().SetLayerName(kPlayerLayer, "L_Player");
    DataCenter::Instance().m_GameArgs.Mode = GameMode::Survival;
    for (int t = 0; t < 6; ++t) {
      assets.Write(std::string("Prop/Prefabs/") + kWords[t] + ".prefab",
                   R"({"active": false, "components": [
                        {"type": "SphereCollider", "fields": {"radius": 1, "isTrigger": true}},
                        {"type": "PropBase", "fields": {"type": )" +
                       std::to_string(t) + R"(, "minMap": {"ref": "MinMap"}}}],
                      "children": [{"name": "MinMap"}]})");
      // Rate 100 leaves nothing to chance: with enough anchors, one pass places 3 of each type, 18
      // in all, and the cap of 5 leaves room for 2 more of each.
      Row(kWords[t], 100, 5, 3);
    }
    KvEventCenter& hub = KvEventCenter::Instance();
    // Both events feed one list, so comparing the whole list also proves that no other message was
    // shown.
    hub.AddListener(ev::ShowMessage2_0o, [this](std::shared_ptr<MessagInfoParams> m) { messages.push_back(m->txtId); });
    hub.AddListener(ev::ShowMessage_0o, [this](std::shared_ptr<MessagInfoParams> m) { messages.push_back(m->txtId); });
  }

  // Creates the row or overwrites it, so a test can replace a default from the constructor.
  static void Row(const std::string& word, int rate, int maxNumber, int updateNumber, const std::string& key = "1001") {
    PropArgs& row = DataCenter::Instance().PropArgsDic[key][word];
    row.LevelName = key;
    row.Name = word;
    row.Rate = rate;
    row.MaxNumber = maxNumber;
    row.UpdateNumber = updateNumber;
  }

  // The spawner with `anchors` anchors at x = 0, 200, 400, ...
  PropFactoryManager& Factory(int anchors, const std::string& level = "1001") {
    eng::Object& go = engine.CreateObject("PropFactory");
    PropFactoryManager& factory = go.AddComponent<PropFactoryManager>();
    for (int a = 0; a < anchors; ++a) {
      eng::Object& point = engine.CreateObject("Anchor" + std::to_string(a));
      point.transform().SetPosition({200.0f * static_cast<float>(a), 0, 0});
      factory.bornPoints.emplace_back(&point.AddComponent<PropBornPoint>());
    }
    // Init comes after the anchors are in bornPoints. Tests that pass zero anchors still need this
    // call, for the pools they then take from PoolBase.
    factory.Init(level, nullptr);
    return factory;
  }

  // A player's role at `at`, on the player layer with a body collider.
  RoleBase& Player(const eng::Vector3& at, std::uint32_t netId = 0) {
    eng::Object& go = engine.CreateObject("Player" + std::to_string(players++));
    go.SetTag("Player");
    go.SetLayer(kPlayerLayer);
    go.AddComponent<eng::BoxCollider>();
    go.transform().SetPosition(at);
    RoleBase& role = go.AddComponent<RoleBase>();
    role._netId = eng::NetworkInstanceId{netId};
    return role;
  }

  // The pick-ups of a type word lying on the map.
  std::vector<PropBase*> Lying(propType kind) {
    // A pick-up given back to its pool is inactive and so is not listed, and only root objects are
    // searched.
    std::vector<PropBase*> out;
    for (eng::Object* o : engine.RootObjects()) {
      PropBase* p = o->GetComponent<PropBase>();
      if (p && p->type == kind && o->activeSelf()) out.push_back(p);
    }
    return out;
  }

  // true makes this machine the host, false a client. It also sets the game player whose allDrop
  // the network tests read.
  static void Network(bool host) {
    FightingNetworking& net = FightingNetworking::Instance();
    net.isUnet = true;
    net.isServer = host;
    LobbyManager::Instance().serverGamePlayer = &TestGamePlayer();
  }

  // Adding 0.5 rounds to the nearest frame: 0.3 s is 15 frames, even if the float quotient falls
  // just under 15.
  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

  // Must stay above engine: the engine's initialiser reads assets.root(), and members are
  // destroyed in reverse, so the folder outlives the engine.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  std::vector<std::string> messages;
  int players = 0;
};

}  // namespace pickupstest
