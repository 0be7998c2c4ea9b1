// Malformed and stale messages from either side are dropped whole with a
// rate-limited log line; no peer crashes and the connection goes on.
#include "engine/base/log.h"
#include "tests/net/net_room_fixture.h"

namespace nettest {
namespace {

using Bytes = std::vector<std::uint8_t>;
using eng::LogCapture;
using eng::LogLevel;
using eng::NetKind;

// The header is the body length and then the kind, each as 16 bits with the low byte first, so
// RawFrame(999, {}) gives 0, 0, 0xE7, 0x03. The kind is a plain number here, which lets a test
// send one that NetKind has no name for.
Bytes RawFrame(std::uint16_t kind, const Bytes& body) {
  Bytes frame{static_cast<std::uint8_t>(body.size()), static_cast<std::uint8_t>(body.size() >> 8),
              static_cast<std::uint8_t>(kind), static_cast<std::uint8_t>(kind >> 8)};
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

// Goes through the engine's own FrameBuilder and Write, so the bytes are well formed and the fault
// lies in the kind or in the field values the caller chose.
template <class M>
Bytes MessageFrame(NetKind kind, const M& message) {
  eng::FrameBuilder frame(kind);
  eng::Write(frame.body(), message);
  return frame.End();
}

// The packet is built by a call because some host cases need the id of the spawned player, which
// is known only at run time. The text in logged must appear within an error line.
struct BadCase {
  const char* what;
  std::function<Bytes(eng::NetworkInstanceId spawned)> packet;
  const char* logged;
};

class NetBadInputTest : public ::testing::TestWithParam<Wire> {};

TEST_P(NetBadInputTest, TheHostDropsMalformedMessagesFromAClient) {
  Room room(GetParam());
  room.StartHost();
  eng::Object* object = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0});
  auto* player = object->GetComponent<TestPlayer>();
  // Each row breaks one rule. In the second, the header claims 50 body bytes and one follows. In
  // the sixth, a packed number runs to six bytes where five are the most. The rows that take id
  // aim at the live player, so the object is found and only the message is at fault.
  std::vector<BadCase> cases = {
      {"unknown kind", [](auto) { return RawFrame(999, {}); }, "unknown message kind 999"},
      {"length past the end", [](auto) { return Bytes{50, 0, 38, 0, 1}; }, "past the packet's end"},
      {"bytes left unread", [](auto) { return RawFrame(38, {7}); }, "left unread"},
      {"unknown network id", [](auto) { return CallFrame(NetKind::Command, TestPlayer::kCmdSay, {777}, {}); },
       "unknown network id 777"},
      {"unknown message id", [](auto id) { return CallFrame(NetKind::Command, 12345, id, {}); }, "unknown command id 12345"},
      {"overlong packed id", [](auto) { return RawFrame(5, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}); }, "longer than"},
      {"a kind hosts send", [](auto id) { return MessageFrame(NetKind::Destroy, eng::DestroyMessage{id}); },
       "destroy is not taken from a client"},
      {"a bool of 2", [](auto) { return RawFrame(40, {2}); }, "not 0 or 1"},
  };
  for (const BadCase& c : cases) {
    RawPeer peer(room);
    peer.Hello();
    peer.Send(c.packet(player->netId()));
    // The capture starts after Send, so the line has to come out while Pump runs. A new capture
    // for each case keeps an earlier line from matching.
    LogCapture log;
    EXPECT_TRUE(peer.Pump([&] { return log.Contains(c.logged, LogLevel::Error); }, 1)) << c.what;
    EXPECT_FALSE(peer.gone()) << c.what;
    // Reports of bad input are limited to one a second, and 65 frames are about 1.08 s at 60 a
    // second. Without the gap the next case's line could be held back and its Pump would fail.
    room.Frames(65);
  }
  EXPECT_TRUE(player->commandsRun.empty());
}

TEST_P(NetBadInputTest, ACommandForAnObjectJustDestroyedIsNoBadInput) {
  Room room(GetParam());
  room.StartHost();
  eng::Object* object = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0});
  // Read before Unspawn, so that the command below can name an object the host once had.
  const eng::NetworkInstanceId gone = object->GetComponent<TestPlayer>()->netId();
  room.host.net->Unspawn(*object);
  // This peer joins after the object is gone and was never told of it. Whether to report thus
  // depends on the ids the host gave out, not on what this peer has seen.
  RawPeer peer(room);
  peer.Hello();
  LogCapture log;
  // In flight as the host destroyed it: dropped without a report. An id the
  // host never gave out is still reported.
  peer.Send(CallFrame(NetKind::Command, TestPlayer::kCmdSay, gone, {}));
  // There is no event to wait for when nothing should be logged, so a fixed run of frames gives a
  // wrong report the time to show.
  room.Frames(30);
  EXPECT_FALSE(log.Contains("unknown network id"));
  // Uses the same capture as the check above, which proves that a report would have been seen
  // there.
  peer.Send(CallFrame(NetKind::Command, TestPlayer::kCmdSay, {4242}, {}));
  EXPECT_TRUE(peer.Pump([&] { return log.Contains("unknown network id 4242", LogLevel::Error); }, 1));
}

TEST_P(NetBadInputTest, AFloodOfBadMessagesWritesOneLineASecond) {
  Room room(GetParam());
  room.StartHost();
  RawPeer peer(room);
  peer.Hello();
  Bytes packet;
  // Fifty frames of four bytes each make one packet of 200 bytes, so the bad messages arrive
  // together.
  for (int i = 0; i < 50; ++i) {
    Bytes frame = RawFrame(999, {});
    packet.insert(packet.end(), frame.begin(), frame.end());
  }
  peer.Send(packet);
  LogCapture log;
  ASSERT_TRUE(peer.Pump([&] { return log.Contains("unknown message kind"); }));
  // Gives a second line the chance to appear while still inside the first line's second.
  room.Run(0.1);
  EXPECT_EQ(log.Count("unknown message kind"), 1u);
}

TEST_P(NetBadInputTest, AClientDropsMalformedMessagesFromTheHost) {
  Room room(GetParam());
  auto& client = room.clients[0];
  RawHost host(room, client);
  ASSERT_TRUE(host.Pump([&] { return host.ready(); }));
  eng::SpawnMessage good;
  good.netId = {5};
  good.templateName = "Player";
  // An initial state is the variables in order with no mask in front: 3 becomes the score checked
  // at the end.
  eng::NetWriter state;
  state.WriteInt(3);
  state.WriteString("ok");
  good.states = {state.bytes()};
  host.Send(MessageFrame(NetKind::Spawn, good));
  // The unchanged message has to be accepted first. Only then does a refusal below come from the
  // one thing its case changed.
  ASSERT_TRUE(host.Pump([&] { return client.net->Find({5}); }));

  // The change runs after the id is set to 6, so the "a used id" case can put 5 back.
  auto spawn = [&](auto change) {
    eng::SpawnMessage m = good;
    m.netId = {6};
    change(m);
    return MessageFrame(NetKind::Spawn, m);
  };
  auto stateFor = [](std::uint32_t behaviour, Bytes bytes) {
    return MessageFrame(NetKind::State, eng::StateMessage{{5}, behaviour, bytes});
  };
  // The dirty mask 4 is the third bit of a class with two variables, whose bits are 1 and 2. The
  // cut state 0x80 promises a further byte that never comes. None of these cases reads its
  // argument; the ids are fixed at 5, 6 and 99.
  std::vector<BadCase> cases = {
      {"an unregistered name", [&](auto) { return spawn([](auto& m) { m.templateName = "Nuke"; }); },
       "not a registered spawnable"},
      {"a used id", [&](auto) { return spawn([](auto& m) { m.netId = {5}; }); }, "which is in use"},
      {"too few states", [&](auto) { return spawn([](auto& m) { m.states.clear(); }); }, "0 states for 1 behaviours"},
      {"a cut state", [&](auto) { return spawn([](auto& m) { m.states = {{0x80}}; }); }, "past the end"},
      {"a scene object this scene lacks", [&](auto) { return spawn([](auto& m) { m.sceneObject = true; }); },
       "which this scene does not hold"},
      {"dirty bits beyond the variables", [&](auto) { return stateFor(0, {4}); }, "beyond the class's 2"},
      {"an unknown behaviour index", [&](auto) { return stateFor(3, {0}); }, "which has 1"},
      {"state of an unknown id", [](auto) { return MessageFrame(NetKind::State, eng::StateMessage{{99}, 0, {}}); },
       "unknown network id 99"},
      {"an unknown client call", [](auto) { return CallFrame(NetKind::ClientCall, 42, {5}, {}); },
       "unknown client call id 42"},
      {"bad UTF-8 in a client call", [](auto) {
         eng::NetWriter args;
         args.WriteInt(1);
         // Written as raw bytes, length 2 and then two bytes that UTF-8 never uses. The integer
         // before them is good, so the call fails at its second argument.
         args.WriteBytes(Bytes{2, 0xFF, 0xFE});
         return CallFrame(NetKind::ClientCall, TestPlayer::kRpcHeard, {5}, args);
       }, "UTF-8"},
      {"a 60,000-byte string", [](auto) {
         eng::NetWriter args;
         args.WriteInt(1);
         // 60,000 still fits the frame's 16-bit length, so it is the string limit that refuses the
         // call.
         args.WriteString(std::string(60000, 'x'));
         return CallFrame(NetKind::ClientCall, TestPlayer::kRpcHeard, {5}, args);
       }, "longer than 1024"},
  };
  for (const BadCase& c : cases) {
    LogCapture log;
    host.Send(c.packet({5}));
    EXPECT_TRUE(host.Pump([&] { return log.Contains(c.logged, LogLevel::Error); }, 1.2)) << c.what;
    EXPECT_TRUE(client.net->clientConnected()) << c.what;
    room.Frames(65);
  }
  EXPECT_EQ(client.net->Find({6}), nullptr) << "no refused spawn is left behind";
  auto* copy = Room::CopyOn(client, {5});
  // The score from the good spawn still stands, and no call body ran, although two of the bad
  // calls began with a valid integer.
  EXPECT_EQ(copy->score, 3);
  EXPECT_TRUE(copy->heard.empty());
}

TEST(NetBadInput, APacketOverTheLimitIsDroppedWhole) {
  eng::NetLimits small;
  small.maxPacketBytes = 256;
  Room room(Wire::Memory, small);
  room.StartHost();
  // The peer's transport gets the default limits, so the packet can leave the sender and it is the
  // host's 256 bytes that refuse it. The 300 characters are within the 1,024 a string may have,
  // which leaves the packet's size as the only fault.
  eng::NetLimits large;
  RawPeer peer(room, room.network.MakeTransport(large));
  peer.Hello();
  eng::NetWriter args;
  args.WriteString(std::string(300, 'x'));
  peer.Send(CallFrame(NetKind::Command, TestPlayer::kCmdSay, {1}, args));
  LogCapture log;
  ASSERT_TRUE(peer.Pump([&] { return log.Contains("bytes is over the limit", LogLevel::Error); }));
  EXPECT_FALSE(peer.gone());
}

INSTANTIATE_TEST_SUITE_P(Wires, NetBadInputTest, ::testing::Values(Wire::Memory, Wire::Enet), WireName);

}  // namespace
}  // namespace nettest
