// Messages sent or received on the wrong side, and the setter's hook rule.
#include "engine/base/log.h"
#include "tests/net/net_room_fixture.h"

namespace nettest {
namespace {

using eng::LogCapture;
using eng::LogLevel;

// Both calls fail at the point of sending: the errors are expected straight after each call,
// before any frame has run. The host's copy tries a command and the client's copy an RPC, so each
// sender is tried on the side it does not belong to.
TEST(NetWrongSide, EachWrongSideWritesItsErrorAndSendsNothing) {
  Room room(Wire::Memory);
  // A host without a local client: no client is active there.
  ASSERT_TRUE(room.host.net->StartServer("127.0.0.1", 0, false));
  room.Connect(room.clients[0]);
  ASSERT_TRUE(room.Pump([&] { return room.host.net->connectionReady(1); }));
  eng::Object* object = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0}, 1);
  auto* onHost = object->GetComponent<TestPlayer>();
  ASSERT_TRUE(room.Pump([&] { return Room::CopyOn(room.clients[0], onHost->netId()); }));
  auto* onClient = Room::CopyOn(room.clients[0], onHost->netId());

  LogCapture log;
  onHost->SendSay(1, "x");
  EXPECT_TRUE(log.Contains("Command function CmdSay called on server.", LogLevel::Error));
  EXPECT_TRUE(onHost->commandsRun.empty());
  onClient->SendHeard(1, "x");
  EXPECT_TRUE(log.Contains("RPC Function RpcHeard called on client.", LogLevel::Error));
  // The totals are compared exactly across two frames, so this client must have nothing else to
  // send in that time.
  std::size_t sent = room.clients[0].net->bytesSent();
  room.Frames(2);
  EXPECT_EQ(room.clients[0].net->bytesSent(), sent);
}

// The ordinary senders stop such calls at their source, as the test above shows, so frames built
// by hand are needed to reach the receiver's own check. A raw peer sends an RPC to the real host,
// then a raw host sends a command to a real client.
TEST(NetWrongSide, MessagesArrivingOnTheWrongSideAreDroppedUnread) {
  Room room(Wire::Memory);
  room.StartHost();
  eng::Object* object = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0});
  auto* onHost = object->GetComponent<TestPlayer>();
  RawPeer peer(room);
  peer.Hello();
  eng::NetWriter args;
  args.WriteInt(5);
  args.WriteString("up");
  peer.Send(CallFrame(eng::NetKind::ClientCall, TestPlayer::kRpcHeard, onHost->netId(), args));
  LogCapture log;
  ASSERT_TRUE(peer.Pump([&] { return log.Contains("RPC RpcHeard called on server.", LogLevel::Error); }));
  room.Frames(2);
  EXPECT_TRUE(onHost->heard.empty());

  auto& client = room.clients[0];
  RawHost host(room, client);
  eng::SpawnMessage spawn;
  // The id is picked by hand and has to be the same in the spawn, the command and the final
  // lookup. The spawn is sent first so that the command finds an object to address.
  spawn.netId = {3};
  spawn.templateName = "Player";
  eng::NetWriter state;
  state.WriteInt(0);
  state.WriteString("");
  spawn.states = {state.bytes()};
  eng::FrameBuilder frame(eng::NetKind::Spawn);
  eng::Write(frame.body(), spawn);
  host.Send(frame.End());
  host.Send(CallFrame(eng::NetKind::Command, TestPlayer::kCmdSay, {3}, args));
  ASSERT_TRUE(host.Pump([&] { return log.Contains("Command CmdSay called on client.", LogLevel::Error); }));
  EXPECT_TRUE(Room::CopyOn(client, {3})->commandsRun.empty());
}

// A variable with a hook, as a transform synchroniser's position has.
class Hooked : public eng::NetBehaviour {
 public:
  std::string_view netClassName() const override { return "Hooked"; }
  int value = 0;
  std::vector<int> hookCalls;
  bool setAgainInHook = false;
  void SetValue(int v) {
    SetSyncVar(value, v, 1u, [this](int next) {
      hookCalls.push_back(next);
      // With 5 coming in, the nested call asks for 6. The test expects one hook call and a final
      // value of 5; a nested set that ran the hook again would go on to 7, 8 and so on without
      // end.
      if (setAgainInHook) SetValue(next + 1);
    });
  }
};

TEST(NetSyncVar, AHookRunsOnAHostWithALocalClientOnceAndOnlyForAChange) {
  struct Case {
    const char* what;
    bool localClient;
    bool setAgain;
    std::vector<int> hookCalls;
    int value;
  };
  for (const Case& c : {Case{"host with local client", true, false, {5}, 5},
                        Case{"host alone", false, false, {}, 5},
                        Case{"a hook that sets the variable again", true, true, {5}, 5}}) {
    Room room(Wire::Memory);
    room.host.net->RegisterSpawnable("Hooked", [](eng::Engine& engine) -> eng::Object& {
      eng::Object& o = engine.CreateObject("Hooked");
      o.AddComponent<eng::NetIdentity>();
      o.AddComponent<Hooked>();
      return o;
    });
    // Without a local client the hook stays silent, yet the value changes and its dirty bit is set
    // all the same.
    ASSERT_TRUE(room.host.net->StartServer("127.0.0.1", 0, c.localClient));
    auto* hooked = room.host.net->SpawnFromTemplate("Hooked", {}, eng::Quaternion{1, 0, 0, 0})->GetComponent<Hooked>();
    hooked->setAgainInHook = c.setAgain;
    hooked->SetValue(5);
    EXPECT_EQ(hooked->hookCalls, c.hookCalls) << c.what;
    EXPECT_EQ(hooked->value, c.value) << c.what;
    EXPECT_EQ(hooked->dirtyBits(), 1u) << c.what;
    // The bit from the first set has to go, or it would hide whether the second set marked
    // anything. The second call counts as unchanged only because the value is still 5, also after
    // the nested set.
    hooked->ClearDirtyBits();
    hooked->SetValue(5);
    EXPECT_EQ(hooked->hookCalls.size(), c.hookCalls.size()) << c.what << ": the same value runs no hook";
    EXPECT_EQ(hooked->dirtyBits(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace nettest
