// The lobby manager base: room players, ready to begin, the play scene with
// its player objects, and the return to the lobby; refusals of a full room
// and of a game that has started.
#include "engine/base/log.h"
#include "tests/net/net_room_fixture.h"

namespace nettest {
namespace {

using eng::DisconnectReason;

// Counts and places each local start. The test expects two on every peer: one on joining, and one
// when the player is handed back on the way to the lobby.
class TestRoomPlayer : public eng::NetRoomPlayer {
 public:
  int localStarts = 0;
  std::vector<std::string> startScenes;  // where each local-player call found this peer
  void OnStartLocalPlayer() override {
    ++localStarts;
    startScenes.push_back(engine().Module<eng::SceneManager>().activeSceneName());
  }
};

class TestLobby : public eng::NetLobbyManager {
 public:
  // Set right after the component is added. The callbacks use it without a null check, so it must
  // be in place before hosting or joining starts.
  std::vector<std::string>* journal = nullptr;
  void OnLobbyClientConnect() override { journal->push_back("connected"); }
  void OnLobbyClientDisconnect() override { journal->push_back("disconnected"); }
  void OnLobbyClientExit() override { journal->push_back("left lobby"); }
};

struct LobbyPeer {
  TestLobby* lobby = nullptr;
  std::vector<std::string> journal;
};

class NetLobbyTest : public ::testing::TestWithParam<Wire> {
 protected:
  void SetUp() override {
    for (Peer* p : room.all()) {
      // Every peer registers the same names, because a spawn message carries only the template's
      // name and each client builds the object itself.
      p->net->RegisterSpawnable("Room", [](eng::Engine& engine) -> eng::Object& {
        eng::Object& o = engine.CreateObject("Room");
        o.AddComponent<eng::NetIdentity>();
        o.AddComponent<TestRoomPlayer>();
        return o;
      });
      p->engine->Module<eng::SceneManager>().LoadScene(std::string_view("Lobby"));
      p->engine->RunFrame(1.0f / 60);
      eng::Object& holder = p->engine->CreateObject("LobbyManager");
      // The manager has to outlive the changes between Lobby and Play, since the tests keep a
      // pointer to it throughout.
      holder.MarkPersistent();
      LobbyPeer& peer = peers.emplace_back();
      peer.lobby = &holder.AddComponent<TestLobby>();
      peer.lobby->journal = &peer.journal;
      peer.lobby->lobbyScene = "Lobby";
      peer.lobby->playScene = "Play";
      peer.lobby->roomPlayerTemplate = "Room";
      peer.lobby->gamePlayerTemplate = "Player";
    }
  }

  // Peer 0 is the host and peer i is room.clients[i - 1], so the two ways of counting differ by
  // one in the tests.
  eng::NetLobbyManager& lobby(int peer) { return *peers[peer].lobby; }

  void StartRoom(int clients) {
    ASSERT_NE(lobby(0).StartHost(), nullptr);
    for (int i = 1; i <= clients; ++i) {
      // The port is read from the running host, so StartHost has to come first.
      lobby(i).networkPort = room.host.net->serverPort();
      ASSERT_TRUE(lobby(i).StartClient());
    }
  }

  std::string SceneOf(Peer& p) { return p.engine->Module<eng::SceneManager>().activeSceneName(); }

  // Null until this peer's own room player has arrived, which the tests wait for before using it.
  // The cast holds because the "Room" template makes no other kind of room player.
  static TestRoomPlayer* Own(eng::NetLobbyManager& lobby) {
    for (auto* p : lobby.roomPlayers()) {
      if (p->isLocalPlayer()) return static_cast<TestRoomPlayer*>(p);
    }
    return nullptr;
  }

  Room room{GetParam()};
  // A deque leaves its elements in place as it grows. Each lobby keeps a pointer to the journal
  // inside its element, which a growing vector would leave dangling.
  std::deque<LobbyPeer> peers;
};

TEST_P(NetLobbyTest, ARoomGoesToThePlaySceneAndBackToTheLobby) {
  StartRoom(3);
  auto everyone = [&](const std::function<bool(int)>& check) {
    for (int i = 0; i < 4; ++i) {
      if (!check(i)) return false;
    }
    return true;
  };
  // Each peer must see all four room players and own one before anyone sends ready, since the
  // lines below use Own without a check.
  ASSERT_TRUE(room.Pump([&] { return everyone([&](int i) { return lobby(i).playerCount() == 4 && Own(lobby(i)); }); }));
  std::vector<int> slots;
  for (auto* p : lobby(0).roomPlayers()) slots.push_back(p->slot());
  // Sorted because only the set of slots matters: each of 0 to 3 is given out once.
  std::sort(slots.begin(), slots.end());
  EXPECT_EQ(slots, (std::vector<int>{0, 1, 2, 3}));

  // Three of four ready: nothing starts.
  for (int i = 0; i < 3; ++i) Own(lobby(i))->SendReadyToBeginMessage(true);
  // A fixed wait, as there is no event to show that the game did not start.
  room.Frames(30);
  EXPECT_EQ(SceneOf(room.host), "Lobby");
  Own(lobby(3))->SendReadyToBeginMessage(true);
  ASSERT_TRUE(room.Pump([&] {
    return everyone([&](int i) {
      Peer& p = *room.all()[i];
      int owned = 0;
      // A peer also owns its room player, so only local objects with a TestPlayer are counted.
      // Exactly one is wanted, which catches a second spawn as well as a lacking one.
      for (auto* identity : p.net->objects()) owned += identity->isLocalPlayer() && identity->object().GetComponent<TestPlayer>();
      return SceneOf(p) == "Play" && owned == 1;
    });
  }));
  for (int i = 1; i < 4; ++i) {
    // There is no "disconnected" entry: the change of scene keeps the connection.
    EXPECT_EQ(peers[i].journal, (std::vector<std::string>{"connected", "left lobby"})) << i;
    // The scene's two placed objects and four player objects, with the host's ids.
    std::vector<std::uint32_t> ids;
    for (auto* identity : room.all()[i]->net->objects()) ids.push_back(identity->netId().value);
    std::vector<std::uint32_t> hostIds;
    for (auto* identity : room.host.net->objects()) hostIds.push_back(identity->netId().value);
    // The lists are compared unsorted, so the objects must also come in the same order as on the
    // host.
    EXPECT_EQ(ids, hostIds) << i;
    // The first four are the room players, then the two placed objects and the four player
    // objects: ten in all.
    EXPECT_EQ(ids.size(), 4u + 2u + 4u) << i;
  }
  EXPECT_EQ(lobby(2).playerCount(), 4) << "room players are kept across scenes";

  lobby(0).ServerReturnToLobby();
  ASSERT_TRUE(room.Pump([&] {
    return everyone([&](int i) {
      Peer& p = *room.all()[i];
      for (auto* identity : p.net->objects()) {
        if (identity->object().GetComponent<TestPlayer>()) return false;
      }
      auto* own = Own(lobby(i));
      // The second local start and the cleared ready flag show that the room player is fit for
      // another round.
      return SceneOf(p) == "Lobby" && own && own->localStarts == 2 && !own->readyToBegin() && p.net->clientReady();
    });
  }));
  EXPECT_EQ(lobby(1).playerCount(), 4);
  for (int i = 0; i < 4; ++i) {
    // The second entry is "Play", so code in OnStartLocalPlayer cannot count on the lobby scene
    // being active.
    EXPECT_EQ(Own(lobby(i))->startScenes, (std::vector<std::string>{"Lobby", "Play"})) << "handed back in the play scene";
  }
}

TEST_P(NetLobbyTest, AFullRoomAndAStartedGameRefuseConnectionsWithTheirReason) {
  // The host's own player takes a place, so one client fills a room of two.
  lobby(0).maxPlayers = 2;
  StartRoom(1);
  ASSERT_TRUE(room.Pump([&] { return lobby(1).playerCount() == 2; }));
  lobby(2).networkPort = room.host.net->serverPort();
  ASSERT_TRUE(lobby(2).StartClient());
  ASSERT_TRUE(room.Pump([&] { return room.clients[1].recorder.lastReason != DisconnectReason::None || !room.clients[1].net->clientActive(); }));
  // The refused client never gets "connected", nor "left lobby".
  EXPECT_EQ(peers[2].journal, std::vector<std::string>{"disconnected"});

  // Raised so that the room has free places again. The next refusal can then come only from the
  // game having started.
  lobby(0).maxPlayers = 4;
  // Changes the scene directly, with no player ready, as only the host's being in the play scene
  // matters here.
  room.host.net->ServerChangeScene("Play");
  ASSERT_TRUE(room.Pump([&] { return SceneOf(room.host) == "Play"; }));
  // Made before the client starts, so the host's warning cannot be missed.
  eng::LogCapture log;
  lobby(3).networkPort = room.host.net->serverPort();
  ASSERT_TRUE(lobby(3).StartClient());
  ASSERT_TRUE(room.Pump([&] { return !room.clients[2].net->clientActive(); }));
  EXPECT_TRUE(log.Contains("the game has started", eng::LogLevel::Warning));
  // A refused client goes back to the offline scene.
  ASSERT_TRUE(room.Pump([&] { return SceneOf(room.clients[2]) == "MainCity"; }));
}

INSTANTIATE_TEST_SUITE_P(Wires, NetLobbyTest, ::testing::Values(Wire::Memory, Wire::Enet), WireName);

}  // namespace
}  // namespace nettest
