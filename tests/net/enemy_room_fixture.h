// A room of one host and three clients in memory with the enemy manager of
// a survival match on every peer: the host spawns the manager, each peer has
// its own spawner with born points (host and clients build them from the
// same level, so they agree unless a test says otherwise), and the monster
// "30001" (a controller of no decisions) and "30002" (a kind A enemy) have
// a row, spawn arguments and a pool.
//
// All four peers live in one process, so the game's singletons (the pools,
// the network flags, the data centre) are shared: every enemy copy comes
// from the one pool, and every peer reads the host's flags.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data/data_center.h"
#include "app/shell/all_components.h"
#include "enemies/enemy_base.h"
#include "engine/core/transform.h"
#include "foundation/pool_base.h"
#include "level/enemy_born_point.h"
#include "level/enemy_factory_manager.h"
#include "net/net_catalogue.h"
#include "net/net_enemy_manager.h"
#include "net/net_state.h"
#include "net/sync_pos_rot.h"
#include "tests/level/enemy_spawner_fixture.h"
#include "tests/net/net_room_fixture.h"
#include "tests/support/fresh_singletons.h"

namespace enemynet {

inline constexpr const char* kMonster = "30001";
inline constexpr const char* kMonsterA = "30002";  // a kind A enemy

// An enemy controller that makes no decisions of its own.
using QuietEnemy = spawntest::SpyEnemy;

class EnemyRoom : public testsupport::FreshSingletons {
 public:
  // `bornPoints`: for each peer (host first) the positions of each born
  // point, 100 m apart along z, the positions 10 m apart along x.
  explicit EnemyRoom(std::vector<std::vector<int>> bornPoints = {}) {
    netcat::RegisterAll();
    for (nettest::Peer* peer : room.all()) {
      eng::ComponentRegistry& registry = peer->engine->Module<eng::ComponentRegistry>();
      RegisterAllComponents(registry);
      registry.Register<QuietEnemy>("QuietEnemy");
      peer->net->RegisterSpawnable("EnemyManager", [](eng::Engine& engine) -> eng::Object& {
        eng::Object& o = engine.CreateObject("EnemyManager");
        o.AddComponent<eng::NetIdentity>();
        o.AddComponent<NetEnemyManager>();
        return o;
      });
    }
    NetState& state = room.host.engine->CreateObject("NetState").AddComponent<NetState>();
    state.isNet = state.isServer = true;
    state.netFightingMode = NetFightingMode::Survival;

    for (const char* name : {kMonster, kMonsterA}) {
      MonsterArgs& row = DataCenter::Instance().MonsterArgsDic[name];
      row.Name = name;
      row.Type = static_cast<int>(MonsterType::Ordinary);
      row.Hp = 50;
    }
    // The pose template, which each peer's manager makes spawnable itself.
    Write(std::string(NetEnemyManager::kSyncTemplate) + ".prefab",
          R"({"components": [{"type": "NetIdentity"}, {"type": "SyncPosRot_Enemy"}]})");
    WriteTemplate(kMonster, "QuietEnemy");
    WriteTemplate(kMonsterA, "AI_Enemy_A");
    for (const char* name : {kMonster, kMonsterA})
      PoolBase::Instance().RegisterNewPool(std::string("Enemy/Prefabs/") + name, 8);

    room.ConnectAll();
    eng::Object* made = room.host.net->SpawnFromTemplate("EnemyManager", {}, eng::kIdentity);
    managerId = made->GetComponent<NetEnemyManager>()->netId();
    EXPECT_TRUE(room.Pump([this] {
      for (nettest::Peer* p : room.all())
        if (!Manager(*p)) return false;
      return true;
    }));
    const auto peers = room.all();
    for (std::size_t i = 0; i < peers.size(); ++i)
      Manager(*peers[i])->enemyFactoryManger =
          &Spawner(*peers[i], i < bornPoints.size() ? bornPoints[i] : std::vector<int>{2, 1});
  }

  static NetEnemyManager* Manager(nettest::Peer& peer, eng::NetworkInstanceId id) {
    return nettest::Room::CopyOn<NetEnemyManager>(peer, id);
  }
  NetEnemyManager* Manager(nettest::Peer& peer) const { return Manager(peer, managerId); }
  NetEnemyManager& HostManager() const { return *Manager(const_cast<nettest::Peer&>(room.host)); }

  // Every peer's manager holds exactly `ids` in both dictionaries.
  bool EveryoneHolds(const std::vector<int>& ids) {
    for (nettest::Peer* p : room.all())
      if (!Holds(*Manager(*p), ids)) return false;
    return true;
  }
  static bool Holds(const NetEnemyManager& manager, const std::vector<int>& ids) {
    if (manager.enemyDic.size() != ids.size() || manager.syncDic.size() != ids.size()) return false;
    for (int id : ids)
      if (!manager.enemyDic.contains(id) || !manager.syncDic.contains(id)) return false;
    return true;
  }

  // Pumps until no peer holds an enemy and the pose object `pose` is gone
  // on every peer.
  bool ForgottenEverywhere(eng::NetworkInstanceId pose) {
    return room.Pump([&] {
      if (!EveryoneHolds({})) return false;
      for (nettest::Peer* peer : room.all())
        if (peer->net->Find(pose)) return false;
      return true;
    });
  }

  nettest::Room room{nettest::Wire::Memory};
  eng::NetworkInstanceId managerId;

 private:
  // The template of a monster, in the room's assets (the pool loads it
  // through the last engine made, whose resources share that folder),
  // pitched 10 degrees so that a turned copy shows.
  void WriteTemplate(const std::string& name, const std::string& controller) {
    Write("Enemy/Prefabs/" + name + ".prefab",
          R"({"transform": {"rotation": [10, 0, 0]}, "components": [{"type": ")" + controller +
              R"("}, {"type": "Animator"}, {"type": "CharacterController"},
              {"type": "NavMeshAgent"}, {"type": "EnemyBase"}]})");
  }
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = room.assets.root() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::trunc) << text;
  }

  EnemyFactoryManager& Spawner(nettest::Peer& peer, const std::vector<int>& points) {
    eng::Engine& engine = *peer.engine;
    EnemyFactoryManager& factory = engine.CreateObject("EnemyFactory").AddComponent<EnemyFactoryManager>();
    for (std::size_t b = 0; b < points.size(); ++b) {
      EnemyBormPoint& born = engine.CreateObject("Born" + std::to_string(b)).AddComponent<EnemyBormPoint>();
      for (int p = 0; p < points[b]; ++p) {
        eng::Object& point = engine.CreateObject("Point");
        point.transform().SetPosition({10.0f * static_cast<float>(p), 0, 100.0f * static_cast<float>(b)});
        born.ponits.emplace_back(point);
      }
      factory.enemyBormPoint.emplace_back(born);
    }
    for (const char* name : {kMonster, kMonsterA})
      factory.enemyInitInfoDic[name] = DataCenter::Instance().MonsterArgsDic[name];
    return factory;
  }
};

}  // namespace enemynet
