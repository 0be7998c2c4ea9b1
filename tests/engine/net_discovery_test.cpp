// Room discovery over real UDP sockets on the loopback range only: listeners
// on 127.0.0.1 (hearing 127.255.255.255 too), hosts broadcasting to
// 127.255.255.255, crafted datagrams sent to 127.0.0.1 from 127.x.y.z. Each
// test takes a free port, so parallel runs do not meet.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/net/detail/discovery_socket.h"
#include "engine/net/discovery.h"
#include "engine/net/discovery_datagram.h"

namespace {

using eng::net::DatagramFault;
using eng::net::detail::FormatIpv4;
using eng::net::detail::ParseIpv4;
using Bytes = std::vector<std::uint8_t>;

// Seconds per stepped frame, so 50 frames make one second. Tests divide a duration by it and cut
// off the fraction to get a frame count.
constexpr float kFrame = 0.02f;

// Keeps every broadcast it hears as "address;text", as the game's lobby does.
class RecordingDiscovery : public eng::NetworkDiscovery {
 public:
  void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) override {
    heard.push_back(fromAddress + ";" + data);
    // The hook may stop or destroy this component, so the call comes last and nothing here uses a
    // member after it.
    if (onHeard) onHeard(*this);
  }
  std::vector<std::string> heard;
  std::function<void(RecordingDiscovery&)> onHeard;
};

// Gives each test an engine of its own and a log capture that lasts as long as the test. Listener
// and Host return components already started, while Make returns a bare one for tests that need
// other fields set first. The references are good only while the engine keeps the object alive.
class DiscoveryTest : public ::testing::Test {
 protected:
  RecordingDiscovery& Make() { return engine.CreateObject("lobby").AddComponent<RecordingDiscovery>(); }

  // A listener on 127.0.0.1; port 0 takes a free one.
  RecordingDiscovery& Listener(int port = 0) {
    RecordingDiscovery& d = Make();
    // Fields are set before Initialize, and Initialize comes before the start, which is refused
    // without it.
    d.broadcastPort = port;
    // EXPECT rather than ASSERT: a failed ASSERT returns without a value, which a function
    // returning a reference can't do.
    EXPECT_TRUE(d.Initialize());
    EXPECT_TRUE(d.StartAsClient());
    return d;
  }

  // The port has to be a real one, normally a listener's listeningPort(), because a host is
  // refused on port 0. Passing another identity makes a host that default listeners ignore.
  RecordingDiscovery& Host(int port, const std::string& text, eng::net::DiscoveryIdentity identity = Ours()) {
    RecordingDiscovery& d = Make();
    d.broadcastPort = port;
    d.broadcastData = text;
    d.broadcastKey = identity.key;
    d.broadcastVersion = identity.version;
    d.broadcastSubVersion = identity.subVersion;
    EXPECT_TRUE(d.Initialize());
    EXPECT_TRUE(d.StartAsServer());
    return d;
  }

  // A datagram as another program would send it: from `from` to 127.0.0.1.
  static void SendTo(std::uint16_t port, const Bytes& bytes, const std::string& from = "127.0.0.1") {
    std::string error;
    // Binding to `from` gives the datagram its source address, which the listener reports as the
    // sender; port 0 leaves the source port to the system. `from` must be a valid dotted quad,
    // since the parsed result is used without a check.
    auto socket = eng::net::detail::DiscoverySocket::Open(*ParseIpv4(from), 0, {}, error);
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(socket) << error;
    ASSERT_TRUE(socket->SendTo(*ParseIpv4("127.0.0.1"), port, bytes, error)) << error;
  }

  static Bytes Datagram(const std::string& text, eng::net::DiscoveryIdentity identity = Ours()) {
    Bytes out;
    std::string error;
    EXPECT_TRUE(eng::net::EncodeDiscoveryDatagram(identity, text, out, error)) << error;
    return out;
  }

  // Reads the identity from default settings instead of repeating the numbers, so the tests follow
  // a change of defaults. Listener sets no identity, so this relies on a new component starting
  // with the same values.
  static eng::net::DiscoveryIdentity Ours() {
    const eng::net::Settings s;
    return {s.broadcastKey, s.broadcastVersion, s.broadcastSubVersion};
  }

  eng::Engine engine;
  eng::LogCapture log;
};

TEST(DiscoverySettings, TheDefaultsKeepEveryDatagramOnTheLoopbackRange) {
  const eng::net::Settings s;
  // These have to be ASSERTs: the checks below dereference the parsed addresses, which must not
  // happen on an empty result.
  ASSERT_TRUE(ParseIpv4(s.listenAddress));
  ASSERT_TRUE(ParseIpv4(s.broadcastAddress));
  EXPECT_TRUE(eng::net::detail::IsLoopback(*ParseIpv4(s.listenAddress)));
  EXPECT_TRUE(eng::net::detail::IsLoopback(*ParseIpv4(s.broadcastAddress)));
  EXPECT_NE(s.gamePort, s.discoveryPort);
}

TEST(DiscoverySettings, AddressesAreStrictDottedQuads) {
  EXPECT_EQ(ParseIpv4("127.0.0.1"), 0x7F000001u);
  EXPECT_EQ(ParseIpv4("255.255.255.255"), 0xFFFFFFFFu);
  // Zero is a valid result, so callers must test whether there is a value, not whether it is
  // nonzero.
  EXPECT_EQ(ParseIpv4("0.0.0.0"), 0u);
  EXPECT_EQ(FormatIpv4(0x7FFFFFFF), "127.255.255.255");
  // Nothing is trimmed, resolved or guessed. "0127" matters because parsers such as inet_aton take
  // a leading zero as octal and would read it as 87.
  for (const char* bad : {"", "127.0.0", "127.0.0.1.2", "256.0.0.1", "127.0.0.1 ", " 127.0.0.1", "+127.0.0.1",
                          "127..0.1", "0127.0.0.1", "localhost", "127.0.0.-1"}) {
    EXPECT_FALSE(ParseIpv4(bad)) << bad;
  }
}

TEST_F(DiscoveryTest, TwoListenersOnOnePortBothHearTheRoomWithin1_2Seconds) {
  RecordingDiscovery& first = Listener();
  const std::uint16_t port = first.listeningPort();
  ASSERT_NE(port, 0);
  // Asks for a port the first listener still holds, which succeeds only if the sockets agree to
  // share it.
  RecordingDiscovery& second = Listener(port);
  EXPECT_EQ(second.listeningPort(), port);

  const auto began = std::chrono::steady_clock::now();
  Host(port, "Net2004;Room1;1;4;");
  // The budget is 1.2 / 0.02 = 60 frames of game time. The steady clock is checked separately,
  // because stepped frames say nothing about real time.
  const bool heard = engine.RunUntil(
      [&] { return !first.broadcastsReceived().empty() && !second.broadcastsReceived().empty(); },
      static_cast<int>(1.2f / kFrame), kFrame);
  EXPECT_TRUE(heard);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1200));
  for (RecordingDiscovery* d : {&first, &second}) {
    ASSERT_EQ(d->broadcastsReceived().size(), 1u);
    EXPECT_EQ(d->broadcastsReceived()[0].address, "127.0.0.1");
    EXPECT_EQ(d->broadcastsReceived()[0].text, "Net2004;Room1;1;4;");
    EXPECT_EQ(d->heard, (std::vector<std::string>{"127.0.0.1;Net2004;Room1;1;4;"}));
    EXPECT_TRUE(d->running());
    EXPECT_TRUE(d->isListening());
    EXPECT_FALSE(d->isBroadcasting());
  }
}

TEST_F(DiscoveryTest, AHostRepeatsOnUnscaledTimeAndStaysOneEntry) {
  RecordingDiscovery& listener = Listener();
  RecordingDiscovery& host = Host(listener.listeningPort(), "Net1004;Den;1;4;");
  EXPECT_TRUE(host.isBroadcasting());
  EXPECT_FALSE(host.isListening());
  engine.SetTimeScale(0);  // the level-up chooser pauses network play this way
  engine.RunFrames(1, kFrame);
  EXPECT_EQ(listener.heard.size(), 1u) << "sent at once";
  // These 23 frames bring the total to 24, or 0.48 s, just short of the second send. The 50 frames
  // after them end at 1.48 s, past the sends at 0.5 s and 1.0 s but before the one due at 1.5 s.
  engine.RunFrames(static_cast<int>(0.46f / kFrame), kFrame);
  EXPECT_EQ(listener.heard.size(), 1u) << "not before the 500 ms interval";
  engine.RunFrames(static_cast<int>(1.0f / kFrame), kFrame);
  EXPECT_EQ(listener.heard.size(), 3u) << "at 0.5 s and 1.0 s";
  // Three datagrams were accepted, but the table holds one entry per sender, so repeats refresh
  // the entry instead of adding to it.
  EXPECT_EQ(listener.broadcastsReceived().size(), 1u);
  EXPECT_EQ(listener.acceptedDatagrams(), 3u);

  // A long frame sends once, not a burst.
  host.Poll(5.0f);
  // Five seconds span ten intervals, yet one datagram arrives. The zero-length frame lets the
  // listener read it without moving the host's clock on.
  engine.RunFrames(1, 0);
  EXPECT_EQ(listener.heard.size(), 4u);

  host.StopBroadcast();
  EXPECT_FALSE(host.running());
  engine.RunFrames(static_cast<int>(1.0f / kFrame), kFrame);
  EXPECT_EQ(listener.heard.size(), 4u) << "a stopped host is silent";
}

TEST_F(DiscoveryTest, OnlyBroadcastsOfOurKeyVersionAndSubVersionAreHeard) {
  RecordingDiscovery& listener = Listener();
  const std::uint16_t port = listener.listeningPort();
  const auto ours = Ours();
  // Each of these three hosts differs from the listener in exactly one field and by one step, so
  // leaving any field out of the comparison would let its room through.
  Host(port, "Net2004;OtherKey;1;4;", {ours.key + 1, ours.version, ours.subVersion});
  Host(port, "Net2004;OtherVersion;1;4;", {ours.key, ours.version + 1, ours.subVersion});
  Host(port, "Net2004;OtherSubVersion;1;4;", {ours.key, ours.version, ours.subVersion - 1});
  Host(port, "Net2004;Ours;1;4;");
  // The second frame picks up whatever was sent after the listener's turn in the first. At 0.04 s
  // no host is due to repeat, so each one counts once.
  engine.RunFrames(2, kFrame);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"127.0.0.1;Net2004;Ours;1;4;"}));
  EXPECT_EQ(listener.droppedDatagrams(DatagramFault::WrongIdentity), 3u);
  EXPECT_FALSE(log.Contains("Other")) << "dropped without a log line";
}

TEST_F(DiscoveryTest, PeersSharingSettingsFindEachOtherAndNoOneElse) {
  RecordingDiscovery& stranger = Listener();  // the default identity
  eng::net::Settings settings;
  // Sharing the stranger's port means both listeners receive the same datagrams, and only the
  // identity tells them apart.
  settings.discoveryPort = stranger.listeningPort();
  settings.broadcastKey ^= 0x5A5A;
  settings.broadcastSubVersion += 1;
  settings.broadcastIntervalMs = 100;

  RecordingDiscovery& player = Make();
  player.UseSettings(settings);
  ASSERT_TRUE(player.Initialize());
  ASSERT_TRUE(player.StartAsClient());
  EXPECT_EQ(player.listeningPort(), settings.discoveryPort);
  RecordingDiscovery& host = Make();
  host.UseSettings(settings);
  host.broadcastData = "Net1004;Shared;1;4;";
  ASSERT_TRUE(host.Initialize());
  ASSERT_TRUE(host.StartAsServer());

  // 0.25 s: sent at once, at 0.1 s and at 0.2 s, each read by the next frame at the latest.
  engine.RunFrames(static_cast<int>(0.25f / kFrame), kFrame);
  // 0.25 / 0.02 is 12.5, so 12 frames run and the clock stops at 0.24 s, before a fourth send at
  // 0.3 s.
  EXPECT_EQ(player.heard.size(), 3u);
  EXPECT_TRUE(stranger.heard.empty());
  EXPECT_EQ(stranger.droppedDatagrams(DatagramFault::WrongIdentity), 3u);
}

TEST_F(DiscoveryTest, AHostMayAimAtOneAddressInsteadOfTheBroadcast) {
  // Built by hand because Listener would start it before the address could be changed.
  RecordingDiscovery& listener = Make();
  listener.broadcastPort = 0;
  listener.broadcastAddress = "127.0.0.1";  // also its listen address: one socket
  ASSERT_TRUE(listener.Initialize());
  ASSERT_TRUE(listener.StartAsClient());
  RecordingDiscovery& host = Make();
  host.broadcastPort = listener.listeningPort();
  host.broadcastAddress = "127.0.0.1";
  host.broadcastData = "Net1004;Direct;1;4;";
  ASSERT_TRUE(host.Initialize());
  ASSERT_TRUE(host.StartAsServer());
  engine.RunFrames(1, kFrame);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"127.0.0.1;Net1004;Direct;1;4;"}));
}

TEST_F(DiscoveryTest, MalformedDatagramsAreDroppedSilentlyAndCounted) {
  RecordingDiscovery& listener = Listener();
  const std::uint16_t port = listener.listeningPort();
  const Bytes good = Datagram("Net2004;Room1;1;4;");
  // Applies one change to a copy of a datagram that would be accepted, so the change alone
  // explains the drop.
  auto with = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
    DatagramFault fault;
  };
  // The good text is 18 units, so the datagram is 18 + 36 = 54 bytes. 17 bytes is one short of a
  // header, and the cut text leaves 52 bytes against a count of 18. Setting the last byte to 0xD8
  // turns the final ';' (0x003B) into 0xD83B, a high surrogate with nothing after it.
  const std::vector<Case> cases = {
      {"empty", {}, DatagramFault::Short},
      {"short", Bytes(good.begin(), good.begin() + 17), DatagramFault::Short},
      {"long", with([](Bytes& b) { b.resize(1500, 'a'); }), DatagramFault::Long},
      {"far too long", Bytes(60000, 'x'), DatagramFault::Long},
      {"odd-sized", with([](Bytes& b) { b.push_back(0); }), DatagramFault::BadLength},
      {"cut text", Bytes(good.begin(), good.end() - 2), DatagramFault::BadLength},
      {"wrong header", with([](Bytes& b) { b[0] = 'X'; }), DatagramFault::BadHeader},
      {"unpaired surrogate", with([](Bytes& b) { b[b.size() - 1] = 0xD8; }), DatagramFault::BadText},
      {"wrong key", Datagram("Net2004;Room1;1;4;", {Ours().key ^ 1, Ours().version, Ours().subVersion}),
       DatagramFault::WrongIdentity},
  };
  for (const Case& c : cases) {
    // Several cases share a fault, so the rise in its counter is checked rather than its value.
    const std::uint64_t before = listener.droppedDatagrams(c.fault);
    SendTo(port, c.bytes);
    listener.Poll(kFrame);
    EXPECT_EQ(listener.droppedDatagrams(c.fault), before + 1) << c.name;
  }
  // Without an argument the count covers all faults, so this also shows that no datagram was
  // counted under two of them.
  EXPECT_EQ(listener.droppedDatagrams(), cases.size());
  EXPECT_TRUE(listener.heard.empty());
  EXPECT_TRUE(listener.broadcastsReceived().empty());
  // The streamed message is evaluated only if the check fails, that is when there is an entry, so
  // front() is not called on an empty log.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;

  SendTo(port, good);
  listener.Poll(kFrame);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"127.0.0.1;Net2004;Room1;1;4;"})) << "still listening";
}

TEST_F(DiscoveryTest, TheTableKeepsTheFirst64SendersInArrivalOrder) {
  RecordingDiscovery& listener = Listener();
  const std::uint16_t port = listener.listeningPort();
  auto sender = [](int i) { return "127.1." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1); };
  for (int i = 0; i < 1000; ++i) {
    SendTo(port, Datagram("room " + std::to_string(i)), sender(i));
    // Read as a frame would, before the socket's buffer fills.
    if (i % 50 == 49) listener.Poll(kFrame);
  }
  // A reference to the listener's own table, so the later checks see the renamed entry without
  // fetching it again.
  const auto& table = listener.broadcastsReceived();
  ASSERT_EQ(table.size(), eng::NetworkDiscovery::kMaxSenders);
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].address, sender(static_cast<int>(i)));
    EXPECT_EQ(table[i].text, "room " + std::to_string(i));
  }
  // The other 936 senders are counted here and do not reach the handler, which is why heard also
  // stops at 64.
  EXPECT_EQ(listener.droppedDatagrams(DatagramFault::SenderTableFull), 1000u - 64u);
  EXPECT_EQ(listener.heard.size(), 64u);

  // A known sender is still heard, keeps its place and shows its latest text.
  SendTo(port, Datagram("renamed"), sender(5));
  listener.Poll(kFrame);
  EXPECT_EQ(table.size(), 64u);
  EXPECT_EQ(table[5].address, sender(5));
  EXPECT_EQ(table[5].text, "renamed");
  EXPECT_EQ(listener.heard.back(), sender(5) + ";renamed");

  // A new scan starts from an empty table.
  listener.StopBroadcast();
  // Initialize is refused while discovery runs, so the stop above has to come first.
  ASSERT_TRUE(listener.Initialize());
  EXPECT_TRUE(listener.broadcastsReceived().empty());
}

TEST_F(DiscoveryTest, AFloodIsReadOverSeveralFrames) {
  RecordingDiscovery& listener = Listener();
  // The first poll stops at its limit and leaves 40 datagrams in the socket for the second. They
  // all come from one address, so the sender table can't be what holds them back.
  const int flood = eng::NetworkDiscovery::kMaxDatagramsPerPoll + 40;
  for (int i = 0; i < flood; ++i) SendTo(listener.listeningPort(), Datagram("again"));
  listener.Poll(kFrame);
  EXPECT_EQ(listener.heard.size(), static_cast<std::size_t>(eng::NetworkDiscovery::kMaxDatagramsPerPoll));
  listener.Poll(kFrame);
  EXPECT_EQ(listener.heard.size(), static_cast<std::size_t>(flood));
}

TEST_F(DiscoveryTest, AHandlerMayStopOrDestroyDiscoveryOrThrow) {
  RecordingDiscovery& stopper = Listener();
  for (int i = 0; i < 3; ++i) SendTo(stopper.listeningPort(), Datagram("x"));
  // Three datagrams are waiting but one is heard: after each handler call the read loop has to
  // notice the stop and leave the rest.
  stopper.onHeard = [](RecordingDiscovery& d) { d.StopBroadcast(); };
  stopper.Poll(kFrame);
  EXPECT_EQ(stopper.heard.size(), 1u);
  EXPECT_FALSE(stopper.running());

  RecordingDiscovery& doomed = Listener();
  for (int i = 0; i < 3; ++i) SendTo(doomed.listeningPort(), Datagram("x"));
  int calls = 0;
  // Destroys the object whose poll is making this call, so the poll must not touch the component
  // once the handler returns. The count is kept in the test because the component's own heard list
  // goes with it.
  doomed.onHeard = [&](RecordingDiscovery& d) {
    ++calls;
    d.engine().DestroyImmediate(d.object());
  };
  engine.RunFrames(1, kFrame);
  EXPECT_EQ(calls, 1);

  RecordingDiscovery& thrower = Listener();
  for (int i = 0; i < 2; ++i) SendTo(thrower.listeningPort(), Datagram("x"));
  thrower.onHeard = [](RecordingDiscovery&) { throw std::runtime_error("lobby broke"); };
  // The exception must not leave Poll, or the test would end here. Each throw is logged and
  // reading goes on, so two datagrams give two entries and two log lines.
  thrower.Poll(kFrame);
  EXPECT_EQ(thrower.heard.size(), 2u) << "the next datagram is still heard";
  EXPECT_EQ(log.Count("lobby broke"), 2u);
}

TEST_F(DiscoveryTest, StartsAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    std::function<void(eng::NetworkDiscovery&)> setUp;
    bool asHost;
    const char* errorPart;
  };
  // asHost picks the start that the bad field matters to: port 0 is refused for a host but means a
  // free port to a listener. The long text is 600 units against a limit of 503.
  const std::vector<Case> cases = {
      {"not initialised", nullptr, false, "not initialised"},
      {"a bad listen address", [](auto& d) { d.listenAddress = "127.0.0"; }, false, "not an IPv4 address"},
      {"a bad target", [](auto& d) { d.broadcastAddress = "everyone"; }, true, "not an IPv4 address"},
      {"a port past 65535", [](auto& d) { d.broadcastPort = 65536; }, false, "not from 0 to 65535"},
      {"no interval", [](auto& d) { d.broadcastInterval = 0; }, true, "not above 0"},
      {"loopback to elsewhere", [](auto& d) { d.broadcastAddress = "255.255.255.255"; }, true, "only on the loopback"},
      {"a host on port 0", [](auto& d) { d.broadcastPort = 0; }, true, "needs a port"},
      {"a text too long", [](auto& d) { d.broadcastData = std::string(600, 'r'); }, true, "UTF-16 units"},
      {"a text not UTF-8", [](auto& d) { d.broadcastData = "\xFF"; }, true, "not valid UTF-8"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps an earlier case's error from satisfying this one.
    eng::LogCapture capture;
    RecordingDiscovery& d = Make();
    // A case without a setUp skips Initialize too, which is how the "not initialised" refusal is
    // reached.
    if (c.setUp) {
      c.setUp(d);
      // The result is ignored because a bad field may be refused here or at the start. Either way
      // the start must fail and the reason must be in the log.
      d.Initialize();
    }
    EXPECT_FALSE(c.asHost ? d.StartAsServer() : d.StartAsClient()) << c.name;
    EXPECT_FALSE(d.running()) << c.name;
    EXPECT_TRUE(capture.Contains(c.errorPart, eng::LogLevel::Error)) << c.name;
  }
}

TEST_F(DiscoveryTest, ARunningDiscoveryHasOneRoleAtATime) {
  RecordingDiscovery& d = Listener();
  EXPECT_FALSE(d.StartAsServer());
  EXPECT_FALSE(d.Initialize());
  EXPECT_TRUE(log.Contains("already running", eng::LogLevel::Error));
  EXPECT_TRUE(log.Contains("stop it first", eng::LogLevel::Error));
  // The two refused calls must leave the running listener as it was.
  EXPECT_TRUE(d.isListening());
  // Stopping gives up the port and the role, after which the same component can be initialised
  // again and started as a host.
  d.StopBroadcast();
  EXPECT_EQ(d.listeningPort(), 0);
  d.broadcastPort = 1;  // a host needs a real port, though nothing listens there
  ASSERT_TRUE(d.Initialize());
  EXPECT_TRUE(d.StartAsServer());
  EXPECT_TRUE(d.isBroadcasting());
}

TEST_F(DiscoveryTest, OnlyAnEnabledDiscoveryIsPolledByTheFrame) {
  RecordingDiscovery& listener = Listener();
  // Disabling stops the polling by frames but does not close the socket: the port is still read
  // and sent to on the next line, and the datagram waits there until the component is enabled
  // again.
  listener.SetEnabled(false);
  SendTo(listener.listeningPort(), Datagram("waiting"));
  engine.RunFrames(2, kFrame);
  EXPECT_TRUE(listener.heard.empty());
  listener.SetEnabled(true);
  engine.RunFrames(1, kFrame);
  EXPECT_EQ(listener.heard.size(), 1u) << "kept by the socket meanwhile";
}

}  // namespace
