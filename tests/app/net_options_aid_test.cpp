// The run's network options reach the game's networking: the transport the
// runtime makes, the lobby manager's game port and the discovery's port
// and addresses, for a lobby object loaded before or after the options.
#include "app/shell/net_options_aid.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/discovery.h"
#include "engine/net/net_lobby_manager.h"
#include "engine/net/net_runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/asset_folder.h"

namespace {

// Callers pass two different port numbers, so a mix-up of the game port and the discovery port
// would show in the expectations.
eng::net::Settings Ports(std::uint16_t game, std::uint16_t discovery) {
  eng::net::Settings s;
  s.gamePort = game;
  s.discoveryPort = discovery;
  s.listenAddress = "0.0.0.0";
  s.broadcastAddress = "255.255.255.255";
  return s;
}

class NetOptions : public ::testing::Test {
 protected:
  NetOptions() {
    // The engine member is already constructed when this body runs, so the files only have to be
    // in place before a test loads a scene.
    assets.Write("Scenes/build.json", R"([{"index": 0, "name": "Start", "path": "Scenes/Start"},
                                          {"index": 1, "name": "MainCity", "path": "Scenes/MainCity"}])");
    assets.Write("Scenes/Start.scene", R"({"objects": []})");
    assets.Write("Scenes/MainCity.scene", R"({"objects": [{"name": "Lobby", "components": [
                                               {"type": "NetLobbyManager"}, {"type": "NetworkDiscovery"}]}]})");
    // The scene file names its components by text; these registrations tie the "type" strings
    // above to the classes the loader creates.
    auto& registry = engine.Module<eng::ComponentRegistry>();
    registry.Register<eng::NetLobbyManager>("NetLobbyManager");
    registry.Register<eng::NetworkDiscovery>("NetworkDiscovery");
  }

  NetOptionsAid& Aid() { return engine.CreateObject("NetOptionsAid").AddComponent<NetOptionsAid>(); }

  // Declared before the engine because the engine's configuration takes the folder's root, and
  // members are initialised in declaration order. The folder therefore also outlives the engine.
  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root(), 0.02f}};
};

TEST_F(NetOptions, AScenesLobbyObjectTakesThePortsAndAddressesWhenItLoads) {
  // No lobby object exists yet at this point, so the aid has to keep the options and apply them
  // once the scene brings one in.
  Aid().Use(Ports(40100, 40101), std::nullopt);
  engine.Module<eng::SceneManager>().LoadScene("MainCity");
  // One frame runs between the load and the lookups, so the scene's objects are there to be found.
  engine.RunFrame(0.02f);
  auto* manager = engine.FindObjectOfType<eng::NetLobbyManager>();
  auto* discovery = engine.FindObjectOfType<eng::NetworkDiscovery>();
  ASSERT_TRUE(manager && discovery);
  EXPECT_EQ(manager->networkPort, 40100);
  EXPECT_EQ(discovery->broadcastPort, 40101);
  EXPECT_EQ(discovery->listenAddress, "0.0.0.0");
  EXPECT_EQ(discovery->broadcastAddress, "255.255.255.255");
  EXPECT_FALSE(engine.Module<eng::NetRuntime>().config().makeTransport) << "no link conditions: ENet as it is";
}

TEST_F(NetOptions, ALobbyObjectAlreadyThereTakesThemAtOnce) {
  eng::Object& lobby = engine.CreateObject("Lobby");
  auto& manager = lobby.AddComponent<eng::NetLobbyManager>();
  auto& discovery = lobby.AddComponent<eng::NetworkDiscovery>();
  // No frame runs between this call and the checks, so the ports must be written into the existing
  // components during Use() itself. Passing link conditions, where the test above passes nullopt,
  // is what makes a transport factory appear in the runtime's configuration.
  Aid().Use(Ports(40200, 40300), eng::LinkConditions{0.1, 0.03, 0.1});
  EXPECT_EQ(manager.networkPort, 40200);
  EXPECT_EQ(discovery.broadcastPort, 40300);
  // The simulated link is the transport every host and client of the run makes.
  EXPECT_TRUE(engine.Module<eng::NetRuntime>().config().makeTransport);
}

}  // namespace
