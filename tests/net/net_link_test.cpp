// Order under latency, jitter and loss (ENet's intercept), and the flood guard.
#include "engine/base/log.h"
#include "engine/net/flood_guard.h"
#include "tests/net/net_room_fixture.h"

namespace nettest {
namespace {

TEST(NetLink, OrderIsKeptUnderLatencyJitterAndLoss) {
  eng::LinkConditions link;
  // Jitter varies the delay and a tenth of the traffic is lost, so packets can overtake each other
  // or need sending again. The fixed seed is there to give each run the same conditions.
  link.latencySeconds = 0.1;
  link.jitterSeconds = 0.03;
  link.lossRate = 0.1;
  link.seed = 7;
  Room room(Wire::Enet, {}, link);
  room.ConnectAll(10);
  eng::Object* object = room.host.net->SpawnFromTemplate("Player", {}, eng::Quaternion{1, 0, 0, 0}, 1);
  auto* onHost = object->GetComponent<TestPlayer>();
  ASSERT_TRUE(room.Pump([&] { return Room::CopyOn(room.clients[0], onHost->netId()); }, 10));
  auto* owner = Room::CopyOn(room.clients[0], onHost->netId());
  std::vector<Heard> sent;
  // Each frame sends one call from the host and one command from client 0's copy, with the same
  // number and text, so order is tested in both directions at once.
  for (int i = 0; i < 60; ++i) {
    sent.push_back({i, "n" + std::to_string(i)});
    onHost->SendHeard(i, sent.back().text);
    owner->SendSay(i, sent.back().text);
    room.Frame();
  }
  ASSERT_TRUE(room.Pump([&] {
    for (auto& c : room.clients) {
      auto* copy = Room::CopyOn(c, onHost->netId());
      // Each copy should hear 120 entries: 60 from the host's calls and 60 sent by the command
      // bodies.
      if (!copy || copy->heard.size() < sent.size() * 2) return false;
    }
    return onHost->commandsRun.size() == sent.size();
  }, 15));
  EXPECT_EQ(onHost->commandsRun, sent);
  auto* other = Room::CopyOn(room.clients[2], onHost->netId());
  // The host's own calls and the calls its command bodies sent, in the order sent.
  std::vector<Heard> fromCalls, fromCommands;
  // Both streams hold equal entries, so they are told apart by occurrence: the first goes to
  // fromCalls, the second to fromCommands. Hearing 0, 1, 0, 2, 1 gives 0, 1, 2 and 0, 1. If each
  // stream kept its order, both lists are in order too, however the streams were mixed.
  for (std::size_t i = 0; i < other->heard.size(); ++i) {
    const Heard& h = other->heard[i];
    (std::find(fromCalls.begin(), fromCalls.end(), h) == fromCalls.end() ? fromCalls : fromCommands).push_back(h);
  }
  EXPECT_EQ(fromCalls, sent);
  EXPECT_EQ(fromCommands, sent);
}

TEST(NetFloodGuard, KeepsBurstsAndDropsExcessWithAWarningASecond) {
  eng::NetLimits limits;
  // With a burst of one second, the guard holds room for 10 messages and 1000 bytes.
  limits.messagesPerSecond = 10;
  limits.bytesPerSecond = 1000;
  limits.burstSeconds = 1;
  limits.excessSecondsToDisconnect = 3;
  eng::FloodGuard guard(limits);
  eng::LogCapture log;
  using V = eng::FloodGuard::Verdict;
  // A second's burst at once is taken, the next message is not.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(guard.Admit(10, 0, "peer"), V::Accept) << i;
  EXPECT_EQ(guard.Admit(10, 0, "peer"), V::Drop);
  EXPECT_EQ(guard.Admit(10, 0.01, "peer"), V::Drop);
  EXPECT_EQ(log.CountAt(eng::LogLevel::Warning), 1u);
  // Refilled at the rate: a tenth of a second later one more.
  EXPECT_EQ(guard.Admit(10, 0.11, "peer"), V::Accept);
  // The byte bucket counts too.
  eng::FloodGuard bytes(limits);
  EXPECT_EQ(bytes.Admit(900, 0, "peer"), V::Accept);
  // Of 1000 bytes, 100 are left. The dropped message takes nothing from them, so the 100 bytes
  // that come next still fit.
  EXPECT_EQ(bytes.Admit(200, 0, "peer"), V::Drop);
  EXPECT_EQ(bytes.Admit(100, 0, "peer"), V::Accept);
}

TEST(NetFloodGuard, ExcessThatGoesOnForTheLimitDisconnects) {
  eng::NetLimits limits;
  limits.messagesPerSecond = 10;
  limits.excessSecondsToDisconnect = 3;
  eng::FloodGuard guard(limits);
  eng::LogCapture log;
  using V = eng::FloodGuard::Verdict;
  V last = V::Accept;
  double t = 0;
  // Two messages every 0.01 s are 200 a second against 10 allowed. The bound of 5 ends the loop if
  // the guard never disconnects, and t stands one step past the verdict when it ends.
  for (; t < 5 && last != V::Disconnect; t += 0.01) {
    for (int i = 0; i < 2; ++i) last = guard.Admit(10, t, "peer");
  }
  EXPECT_EQ(last, V::Disconnect);
  EXPECT_NEAR(t, 3.05, 0.1) << "the burst lasts 0.05 s at this rate, then three seconds of excess";
  EXPECT_NEAR(static_cast<double>(log.CountAt(eng::LogLevel::Warning)), 3, 1) << "one warning a second";
  // A quiet second ends a run of excess.
  eng::FloodGuard calm(limits);
  // Each burst of 30 goes over the limit, and the bursts span six seconds, twice the limit of
  // excess. The pauses between them keep that from adding up.
  for (double s = 0; s < 8; s += 2) {
    for (int i = 0; i < 30; ++i) EXPECT_NE(calm.Admit(10, s, "peer"), V::Disconnect);
  }
}

TEST(NetFloodGuard, AFloodingClientIsCutOffAndTheRoomGoesOn) {
  eng::NetLimits limits;
  limits.excessSecondsToDisconnect = 2;
  Room room(Wire::Memory, limits);
  room.ConnectAll();
  RawPeer flooder(room);
  flooder.Hello();
  ASSERT_TRUE(flooder.Pump([&] { return flooder.received() > 0; }));
  eng::LogCapture log;
  std::vector<std::uint8_t> packet;
  // The frames are well formed, so the peer is cut off for its rate and not for bad input.
  for (int i = 0; i < 50; ++i) {
    eng::FrameBuilder f(eng::NetKind::AddPlayer);
    auto frame = f.End();
    packet.insert(packet.end(), frame.begin(), frame.end());
  }
  // The condition sends the packet again each time Pump checks it, which keeps the flood going
  // until the peer is gone.
  ASSERT_TRUE(flooder.Pump([&] {
    flooder.Send(packet);
    return flooder.gone();
  }, 6));
  EXPECT_TRUE(log.Contains("messages dropped", eng::LogLevel::Warning));
  // The host's own connection and the three clients remain.
  EXPECT_EQ(room.host.net->connections().size(), 4u);
}

}  // namespace
}  // namespace nettest
