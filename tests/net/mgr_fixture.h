// One device with the persistent lobby object (the lobby manager, the lobby
// window, the network flags) over the in-memory transport, a bare host it
// can join (no game objects: the registries are the device's alone), the
// scenes "MainCity" and "Net1004", and a journal of the hub events the
// manager raises.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/fighting_networking.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/memory_transport.h"
#include "engine/net/net_runtime.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "net/lobby_manager.h"
#include "net/lobby_net_manager.h"
#include "net/lobby_ui.h"
#include "net/net_state.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"

namespace mgrtest {

class LobbyDevice : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  LobbyDevice() {
    FightingNetworking::Instance().Init();
    eng::NetConfig config;
    config.makeTransport = [this] { return network.MakeTransport({}); };
    host.Module<eng::NetRuntime>().Configure(config);
    engine.Module<eng::NetRuntime>().Configure(config);
    eng::Object& holder = engine.CreateObject("LobbyManager");
    state = &holder.AddComponent<NetState>();
    window = &holder.AddComponent<LobbyUI>();
    manager = &holder.AddComponent<LobbyNetManager>();
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.AddListener(ev::Set_IsUnet, [this](bool v) { Note("Set_IsUnet", v); });
    hub.AddListener(ev::Set_IsClient, [this](bool v) { Note("Set_IsClient", v); });
    hub.AddListener(ev::Set_IsServer, [this](bool v) { Note("Set_IsServer", v); });
    hub.AddListener(ev::OnLeaveFightingScene, [this] { journal.push_back("OnLeaveFightingScene"); });
    hub.AddListener(ev::EndFighting, [this] { journal.push_back("EndFighting"); });
    hub.AddListener(ev::OnFightingSceneLoadOver, [this] { journal.push_back("OnFightingSceneLoadOver"); });
    hub.AddListener(ev::Net_OnSceneLoadOver_0i,
                    [this](int stage) { journal.push_back("Net_OnSceneLoadOver_0i " + std::to_string(stage)); });
    engine.RunFrame(kFrame);  // the objects start
  }

  void Note(const char* name, bool value) { journal.push_back(std::string(name) + (value ? " true" : " false")); }
  void RunSeconds(float seconds) {
    for (int i = static_cast<int>(seconds / kFrame) + 1; i > 0; --i) {
      host.RunFrame(kFrame);
      engine.RunFrame(kFrame);
    }
  }
  // The device joins the bare host as a client.
  void Join() {
    eng::NetRuntime& server = host.Module<eng::NetRuntime>();
    ASSERT_TRUE(server.StartServer("127.0.0.1", 0, false));
    manager->networkPort = server.serverPort();
    ASSERT_TRUE(manager->StartClient());
    RunSeconds(0.3f);
    ASSERT_TRUE(engine.Module<eng::NetRuntime>().clientConnected());
  }
  LobbyManager& lobby() { return LobbyManager::Instance(); }

  static eng::EngineConfig Assets(const testsupport::AssetFolder& folder) {
    folder.Write("Scenes/build.json", R"([
      {"index": 0, "name": "MainCity", "path": "Scenes/MainCity"},
      {"index": 1, "name": "Net1004", "path": "Scenes/Net1004"}])");
    folder.Write("Scenes/MainCity.scene", R"({"objects": []})");
    folder.Write("Scenes/Net1004.scene", R"({"objects": []})");
    return eng::EngineConfig{folder.root()};
  }

  static constexpr float kFrame = 1.0f / 60;
  testsupport::AssetFolder assets;
  eng::MemoryNetwork network;
  eng::Engine host{Assets(assets)};
  eng::Engine engine{Assets(assets)};  // made last: the current engine
  NetState* state = nullptr;
  LobbyUI* window = nullptr;
  LobbyNetManager* manager = nullptr;
  std::vector<std::string> journal;
};

}  // namespace mgrtest
