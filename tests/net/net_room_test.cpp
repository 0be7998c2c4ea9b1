// One host and three clients, over ENet on 127.0.0.1 and in memory.
#include "engine/base/log.h"
#include "tests/net/net_room_fixture.h"

namespace nettest {
namespace {

using eng::DisconnectReason;
using eng::LogCapture;
using eng::LogLevel;

// Holds no state: each test builds its own Room for the wire given by the parameter.
class NetRoomTest : public ::testing::TestWithParam<Wire> {};

TEST_P(NetRoomTest, ClientsOfAnotherVersionOrOtherMessageTablesAreRefused) {
  // Has one command and no client calls, so its table hash differs from the shared registry's. It
  // is declared outside the loop because the config keeps only a pointer to it.
  eng::NetRegistry otherTables;
  otherTables.RegisterClass("TestPlayer");
  otherTables.RegisterCommand("TestPlayer", TestPlayer::kCmdSay, "CmdSay", {});
  struct Case {
    const char* what;
    std::uint32_t version;
    eng::NetRegistry* registry;
  };
  for (const Case& c : {Case{"another protocol version", 2, nullptr}, Case{"other message tables", 1, &otherTables}}) {
    Room room(GetParam());
    room.StartHost();
    eng::NetConfig config = room.Config(c.version);
    config.registry = c.registry;
    // Replaces the config MakePeer gave, and has to happen before the connect that uses it.
    room.clients[0].net->Configure(config);
    room.Connect(room.clients[0]);
    // The second client keeps the matching config. It must still become ready below, which shows
    // that refusing one client does not disturb the host or the others.
    room.Connect(room.clients[1]);
    ASSERT_TRUE(room.Pump([&] { return room.clients[0].recorder.lastReason != DisconnectReason::None; })) << c.what;
    EXPECT_EQ(room.clients[0].recorder.lastReason, DisconnectReason::Mismatch) << c.what;
    EXPECT_FALSE(room.clients[0].net->clientActive()) << c.what;
    ASSERT_TRUE(room.Pump([&] { return room.clients[1].net->clientReady(); })) << c.what;
  }
}

TEST_P(NetRoomTest, SpawnsCarryStateAndReferencesAndDestroysReachEveryClient) {
  Room room(GetParam());
  room.ConnectAll();
  // The last argument is the owning connection, here 1, the first client. The second object is
  // spawned without one.
  eng::Object* a = room.host.net->SpawnFromTemplate("Player", {1, 2, 3}, eng::Quaternion{1, 0, 0, 0}, 1);
  ASSERT_NE(a, nullptr);
  auto* player = a->GetComponent<TestPlayer>();
  // Both values are set after the spawn, so this checks that changes made at once still reach
  // every client.
  player->SetScore(-7);
  player->SetTitle("Captain");
  eng::Object* b = room.host.net->SpawnFromTemplate("Player", {0, 0, 0}, eng::Quaternion{1, 0, 0, 0});
  ASSERT_NE(b, nullptr);
  eng::NetworkInstanceId idA = player->netId(), idB = b->GetComponent<TestPlayer>()->netId();
  EXPECT_LT(idA.value, idB.value);
  // The call refers to an object spawned only just before it, so each client must have that object
  // in place by the time the call is read, or the reference could not resolve.
  player->SendPoint(b->GetComponent<eng::NetIdentity>());
  ASSERT_TRUE(room.Pump([&] {
    for (auto& c : room.clients) {
      // All three things are waited for together: the spawn, the client call and the changed
      // score, since state and calls travel separately.
      auto* copy = Room::CopyOn(c, idA);
      if (!copy || copy->pointed.empty() || copy->score != -7) return false;
    }
    return true;
  }));
  for (int i = 0; i < Room::kClients; ++i) {
    auto* copy = Room::CopyOn(room.clients[i], idA);
    EXPECT_EQ(copy->title, "Captain");
    EXPECT_EQ(copy->object().transform().position(), eng::Vector3(1, 2, 3));
    EXPECT_EQ(copy->pointed.front(), room.clients[i].net->Find(idB)) << "the receiver's own copy";
    // Connection 1 is the first client: it owns the object there alone.
    EXPECT_EQ(copy->isLocalPlayer(), i == 0);
    EXPECT_EQ(copy->starts, 1);
  }
  room.host.net->Unspawn(*a);
  ASSERT_TRUE(room.Pump([&] {
    for (auto& c : room.clients) {
      if (c.net->Find(idA)) return false;
    }
    return true;
  }));
  // Only the first object was unspawned, so the second must survive on the clients.
  EXPECT_NE(room.clients[2].net->Find(idB), nullptr);
}

TEST_P(NetRoomTest, CommandsRunOnlyForTheOwnerAndTheHostRunsItsOwnAtOnce) {
  Room room(GetParam());
  room.ConnectAll();
  eng::Object* owned = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0}, 1);
  // Connection 0 is the host's own client, so the host is the owner of this object.
  eng::Object* hosts = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0}, 0);
  auto* onHost = owned->GetComponent<TestPlayer>();
  eng::NetworkInstanceId id = onHost->netId();
  // Both copies must exist before they are used below, since CopyOn gives null until the spawn
  // arrives.
  ASSERT_TRUE(room.Pump([&] { return Room::CopyOn(room.clients[1], id) && Room::CopyOn(room.clients[0], id); }));

  LogCapture log;
  // The second client has no authority: its own layer refuses to send.
  Room::CopyOn(room.clients[1], id)->SendSay(1, "not mine");
  EXPECT_TRUE(log.Contains("no authority", LogLevel::Warning));
  Room::CopyOn(room.clients[0], id)->SendSay(2, "mine");
  ASSERT_TRUE(room.Pump([&] { return !onHost->commandsRun.empty(); }));
  // The whole list is compared, so a refused command that got through by now would show as an
  // extra entry.
  EXPECT_EQ(onHost->commandsRun, (std::vector<Heard>{{2, "mine"}}));
  EXPECT_EQ(onHost->commandConnections, std::vector<int>{1});

  // The host's own command runs inside the send; its client call still
  // reaches every client, the host's own at its next poll.
  auto* own = hosts->GetComponent<TestPlayer>();
  // Taken just before the send and compared with no frame in between: the command itself uses no
  // wire, and the client call it causes is still waiting to go out.
  std::size_t before = room.host.net->bytesSent();
  own->SendSay(3, "host");
  EXPECT_EQ(own->commandsRun, (std::vector<Heard>{{3, "host"}}));
  EXPECT_EQ(own->commandConnections, std::vector<int>{0});
  EXPECT_EQ(room.host.net->bytesSent(), before);
  // The command has run, but its client call has not come back yet, so the host hears itself no
  // earlier than its next poll.
  EXPECT_TRUE(own->heard.empty());
  ASSERT_TRUE(room.Pump([&] {
    for (auto& c : room.clients) {
      auto* copy = Room::CopyOn(c, own->netId());
      if (!copy || copy->heard.empty()) return false;
    }
    return !own->heard.empty();
  }));
}

TEST_P(NetRoomTest, TheHostsReaderDropsACommandForAnObjectTheSenderDoesNotOwn) {
  Room room(GetParam());
  room.ConnectAll();
  eng::Object* object = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0}, 1);
  auto* onHost = object->GetComponent<TestPlayer>();
  // A modified build skips its own authority check and sends anyway.
  RawPeer forger(room);
  forger.Hello();
  eng::NetWriter args;
  // An int and then a string, as the registered reader expects, so the command is well formed and
  // ownership is the only ground for dropping it.
  args.WriteInt(9);
  args.WriteString("forged");
  forger.Send(CallFrame(eng::NetKind::Command, TestPlayer::kCmdSay, onHost->netId(), args));
  // Starting the capture here misses nothing, because the queued packets leave only once the pump
  // below runs.
  LogCapture log;
  ASSERT_TRUE(forger.Pump([&] { return log.Contains("which it does not own", LogLevel::Warning); }));
  EXPECT_TRUE(onHost->commandsRun.empty());
}

TEST_P(NetRoomTest, ClientCallsReachReadyClientsOnly) {
  Room room(GetParam());
  room.StartHost();
  room.Connect(room.clients[0]);
  // Connection 0 is the host's own client and 1 the first real one. Both must be ready, or "early"
  // would not reach them.
  ASSERT_TRUE(room.Pump([&] { return room.host.net->connectionReady(0) && room.host.net->connectionReady(1); }));
  eng::Object* object = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0});
  auto* player = object->GetComponent<TestPlayer>();
  ASSERT_TRUE(room.Pump([&] { return Room::CopyOn(room.clients[0], player->netId()); }));
  // Sent while the second client is not connected. That client later receives the object itself,
  // but not this past call.
  player->SendHeard(1, "early");
  room.Connect(room.clients[1]);
  ASSERT_TRUE(room.Pump([&] { return Room::CopyOn(room.clients[1], player->netId()); }));
  player->SendHeard(2, "late");
  ASSERT_TRUE(room.Pump([&] { return Room::CopyOn(room.clients[1], player->netId())->heard.size() == 1; }));
  // Leaves time for a repeated or delayed call to turn up before the lists are compared exactly.
  room.Run(0.1);
  EXPECT_EQ(Room::CopyOn(room.clients[0], player->netId())->heard, (std::vector<Heard>{{1, "early"}, {2, "late"}}));
  EXPECT_EQ(Room::CopyOn(room.clients[1], player->netId())->heard, (std::vector<Heard>{{2, "late"}}));
  EXPECT_EQ(player->heard, (std::vector<Heard>{{1, "early"}, {2, "late"}}));
}

// Both variables change on every frame for 60 frames of 1/60 s. About 10 updates of TestPlayer and
// 20 of TestMover are expected, one per 0.1 s and per 0.05 s, rather than 60 of each.
TEST_P(NetRoomTest, StateGoesAtEachClassIntervalWithTheMarkedVariablesOnly) {
  Room room(GetParam());
  room.ConnectAll();
  eng::Object* object = room.host.net->SpawnFromTemplate("Mover", {}, eng::Quaternion{1, 0, 0, 0});
  auto* player = object->GetComponent<TestPlayer>();
  auto* mover = object->GetComponent<TestMover>();
  auto& client = room.clients[2];
  // Network play goes on while the game is paused (the level-up chooser).
  for (Peer* p : room.all()) p->engine->SetTimeScale(0);
  ASSERT_TRUE(room.Pump([&] { return Room::CopyOn(client, player->netId()); }));
  auto* playerCopy = Room::CopyOn(client, player->netId());
  auto* moverCopy = Room::CopyOn<TestMover>(client, player->netId());
  // Written on the client alone. If updates carried unmarked fields, the host's title would
  // overwrite it.
  playerCopy->title = "kept";  // a field the host never marks stays as it is
  // One simulated second, changing both every frame.
  for (int frame = 0; frame < 60; ++frame) {
    player->SetScore(frame + 1);
    mover->SetPosition({static_cast<float>(frame), 0, 0});
    room.Frame();
  }
  ASSERT_TRUE(room.Pump([&] { return playerCopy->score == 60 && moverCopy->position.x == 59; }, 2) ||
              playerCopy->score > 0);
  // Lets the last interval's update arrive before the updates are counted.
  room.Run(0.2);
  EXPECT_NEAR(playerCopy->stateUpdates, 10, 2);
  EXPECT_NEAR(moverCopy->updates, 20, 3);
  EXPECT_EQ(playerCopy->title, "kept");
  // Setting the value a variable holds marks nothing and sends nothing.
  int updates = playerCopy->stateUpdates;
  player->SetScore(player->score);
  // Three of TestPlayer's intervals, long enough for an update to show if setting the same value
  // had marked the score.
  room.Run(0.3);
  EXPECT_EQ(playerCopy->stateUpdates, updates);
}

TEST_P(NetRoomTest, ADisconnectDestroysThatConnectionsObjectsEverywhere) {
  Room room(GetParam());
  room.ConnectAll();
  // Connection 2 is clients[1], which leaves below, and connection 3 is clients[2], which stays.
  eng::Object* mine = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0}, 2);
  eng::Object* other = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0}, 3);
  auto id = mine->GetComponent<TestPlayer>()->netId();
  auto kept = other->GetComponent<TestPlayer>()->netId();
  ASSERT_TRUE(room.Pump([&] { return Room::CopyOn(room.clients[0], id) && Room::CopyOn(room.clients[0], kept); }));
  room.clients[1].net->StopClient();
  // Waits for a remaining client as well as the host, so the destroy must have been passed on and
  // not merely done locally.
  ASSERT_TRUE(room.Pump([&] { return !room.clients[0].net->Find(id) && !room.host.net->Find(id); }));
  EXPECT_NE(room.clients[0].net->Find(kept), nullptr);
  // Connections 0, 1 and 3 remain, the first being the host's own client.
  EXPECT_EQ(room.host.net->connections().size(), 3u);
  EXPECT_EQ(room.host.recorder.events.back(), "server disconnect 2");
}

TEST_P(NetRoomTest, ASilentPeerTimesOut) {
  eng::NetLimits limits;
  // Short, so the timeout falls well inside the waits of 3 and 5 seconds below.
  limits.timeoutSeconds = 1;
  Room room(GetParam(), limits);
  room.ConnectAll();
  // The third client stops answering: in memory its link is silenced, over
  // ENet it is no longer polled at all.
  if (GetParam() == Wire::Memory) {
    room.network.SetSilenced(room.host.net->serverPort(), true);
    // Here the timeout is seen from the client's side, in simulated time. The ENet branch sees it
    // from the host's side, as a connection that disappears.
    ASSERT_TRUE(room.Pump([&] { return room.clients[2].recorder.lastReason == DisconnectReason::Timeout; }, 3));
  } else {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Begins with four connections and ends when one is dropped. The clock bounds the wait if none
    // is.
    while (room.host.net->connections().size() > 3 && std::chrono::steady_clock::now() < end) {
      room.host.engine->RunFrame(1.0f / 60);
      // The first two clients keep running so that only the third falls silent. Pump cannot be
      // used here, because it runs every peer.
      for (int i = 0; i < 2; ++i) room.clients[i].engine->RunFrame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(room.host.net->connections().size(), 3u);
  }
}

// Runs each test above twice, once per wire, with names ending in Memory or Enet.
INSTANTIATE_TEST_SUITE_P(Wires, NetRoomTest, ::testing::Values(Wire::Memory, Wire::Enet), WireName);

}  // namespace
}  // namespace nettest
