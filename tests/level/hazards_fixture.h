// The hazards' spawners on a small field: the fight of EnemyFight (layers,
// tags, players, enemies) with every component type registered, a folder of
// small barrel and trap templates, and spawners whose spots stand 100 m apart
// along x. The hub's network events are heard and written down.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/all_components.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "level/oil_born_point.h"
#include "level/oil_factory_manager.h"
#include "level/trap_born_point.h"
#include "level/trap_factory_manager.h"
#include "net/lobby_manager.h"
#include "tests/enemies/enemy_fight_fixture.h"
#include "tests/support/asset_folder.h"
#include "tests/support/net_players.h"

namespace hazardstest {

// The gap keeps spots independent. A player 50 in front of one spot is within the 60 that blocks
// it, but about 112 from the next spot, and a blast of radius 7 reaches no neighbour.
inline constexpr float kSpotGap = 100;

class HazardField : public fighttest::EnemyFight {
 protected:
  // The root, the component types and the T_Oil tag are set up before any spawner exists, because
  // the templates written here depend on all three.
  HazardField() {
    engine.Module<eng::Resources>().SetRoot(assets.root());
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    engine.tagsAndLayers().AddTag("T_Oil");
    // The barrel is stored inactive, with A on and B off, which is the intact look that a placed
    // barrel must show.
    assets.Write("Prop/Prefabs/Oil.prefab", R"({"active": false, "tag": "T_Oil", "layer": 10, "components": [
        {"type": "CharacterController", "fields": {"center": [0, 1, 0]}},
        {"type": "OilBase", "fields": {"A": {"ref": "A"}, "B": {"ref": "B"}}}],
      "children": [{"name": "A"}, {"name": "B", "active": false}]})");
    assets.Write("Animation/Trap.controller", R"({"parameters": [{"name": "Close", "type": "Bool"}],
      "layers": [{"states": [{"name": "Open"}]}]})");
    assets.Write("Prop/Prefabs/Trap.prefab", R"({"active": false, "components": [
        {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}},
        {"type": "Animator", "fields": {"controller": "Animation/Trap"}},
        {"type": "TrapBase", "fields": {"A": {"ref": "A"}, "B": {"ref": "B"}, "trapAni": {"ref": ""}}}],
      "children": [{"name": "A"}, {"name": "B"}]})");
    // Each listener only writes to a vector of the fixture, so a test can check both what was sent
    // and that nothing was sent.
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::net_SurInstOil, [this](int spot, eng::Ref<eng::Object>) { placedOil.push_back(spot); });
    hub.AddListener(ev::net_SurOilBoom, [this](int id) { oilBooms.push_back(id); });
    hub.AddListener(ev::net_SurInstTrap, [this](int spot, eng::Ref<eng::Object>) { placedTraps.push_back(spot); });
    hub.AddListener(ev::net_SurTrapBoom, [this](int id) { trapBooms.push_back(id); });
    hub.AddListener(ev::OnTaskComplete_0s, [this](std::string name) { tasks.push_back(name); });
    hub.AddListener(ev::ShakeCamera_0f_1f, [this](float t, float v, eng::Vector3) { shakes.push_back({t, v}); });
  }

  // Builds a spawner with its spots as children, spot i at x = 100i. The points and both limits
  // are filled in before Init, so it starts from a complete setup.
  template <class Spawner, class Spot>
  Spawner& MakeSpawner(const char* name, int spots, int maxNumber, int rateNumber) {
    eng::Object& go = engine.CreateObject(name);
    Spawner& spawner = go.AddComponent<Spawner>();
    for (int i = 0; i < spots; ++i) {
      eng::Object& spot = engine.CreateObject(std::string(name) + "Spot" + std::to_string(i));
      spot.transform().SetParent(&go.transform(), false);
      spot.transform().SetLocalPosition({kSpotGap * static_cast<float>(i), 0, 0});
      spawner.points.emplace_back(&spot.AddComponent<Spot>());
    }
    spawner.maxNumber = maxNumber;
    spawner.rateNumber = rateNumber;
    spawner.Init();
    return spawner;
  }
  // With the default limits of 5 and 5, one pass can fill every spot of a field with up to five
  // spots.
  OilFactoryManager& Oil(int spots, int maxNumber = 5, int rateNumber = 5) {
    return MakeSpawner<OilFactoryManager, OilBornPoint>("OilFactory", spots, maxNumber, rateNumber);
  }
  TrapFactoryManager& Traps(int spots, int maxNumber = 5, int rateNumber = 5) {
    return MakeSpawner<TrapFactoryManager, TrapBornPoint>("TrapFactory", spots, maxNumber, rateNumber);
  }

  // The spots holding something, in spot order.
  template <class Spawner>
  static std::vector<int> Used(const Spawner& spawner) {
    // The indices come out in rising order, so a test can compare them directly with a written
    // list.
    std::vector<int> used;
    for (std::size_t i = 0; i < spawner.points.size(); ++i)
      if (!spawner.points[i]->isNoUse) used.push_back(static_cast<int>(i));
    return used;
  }

  // A network game seen from a client, with the host's player object.
  void Client() {
    // The first flag turns the network game on and the second makes this side the host.
    Network(true, false);
    // Mirrored barrels are entered in this player's allOil under their network id, so it has to be
    // set before a relay arrives.
    LobbyManager::Instance().serverGamePlayer = &TestGamePlayer();
  }

  testsupport::AssetFolder assets;
  // The two placed lists hold spot numbers, while the two boom lists hold network ids.
  std::vector<int> placedOil, oilBooms, placedTraps, trapBooms;
  std::vector<std::string> tasks;
  std::vector<std::pair<float, float>> shakes;
};

}  // namespace hazardstest
