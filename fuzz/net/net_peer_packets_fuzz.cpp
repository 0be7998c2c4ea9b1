// Whole packets into a running client and a running host, in memory: the
// first byte picks the side, the rest is one packet after a proper hello.
// Nothing a peer sends may crash the other.
#include <memory>

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/net/memory_transport.h"
#include "engine/net/net_frame.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_messages.h"
#include "engine/net/net_room_player.h"
#include "engine/net/net_runtime.h"

namespace {

// Packs two frames into one packet: the hello, carrying this process's own table hash, then the
// scene change a host sends or the ready message a client sends.
std::vector<std::uint8_t> Hello(bool withScene) {
  eng::FrameBuilder hello(eng::NetKind::Hello);
  eng::Write(hello.body(), eng::HelloMessage{1, eng::NetRegistry::Shared().TableHash()});
  auto packet = hello.End();
  eng::FrameBuilder second(withScene ? eng::NetKind::SceneChange : eng::NetKind::ClientReady);
  if (withScene) eng::Write(second.body(), eng::SceneChangeMessage{""});
  auto tail = second.End();
  packet.insert(packet.end(), tail.begin(), tail.end());
  return packet;
}

eng::Object& MakeRoomPlayer(eng::Engine& engine) {
  eng::Object& o = engine.CreateObject("Room");
  o.AddComponent<eng::NetIdentity>();
  o.AddComponent<eng::NetRoomPlayer>();
  return o;
}

}  // namespace

// Network, engine and runtime are made anew for each input, so one packet's effects don't reach
// the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static bool quiet = (eng::Log::SetStderrEnabled(false), true);
  (void)quiet;
  if (size == 0) return 0;
  bool toHost = data[0] & 1;
  std::vector<std::uint8_t> packet(data + 1, data + size);
  eng::MemoryNetwork network;
  eng::NetLimits limits;
  eng::Engine engine;
  auto& runtime = engine.Module<eng::NetRuntime>();
  eng::NetConfig config;
  // The lambda holds references to `network` and `limits`, which are declared before the engine
  // and so outlive it.
  config.makeTransport = [&] { return network.MakeTransport(limits); };
  runtime.Configure(config);
  runtime.RegisterSpawnable("Room", MakeRoomPlayer);
  auto raw = network.MakeTransport(limits);
  std::optional<eng::PeerHandle> peer;
  if (toHost) {
    runtime.StartServer("local", 0, true);
    runtime.SpawnFromTemplate("Room", {}, eng::Quaternion{1, 0, 0, 0}, 0);
    peer = raw->Connect("local", runtime.serverPort());
  } else {
    // The raw side must listen first, because the client needs the port it was given.
    raw->Listen("local", 0);
    runtime.StartClient("local", raw->port());
  }
  std::vector<eng::TransportEvent> events;
  for (int frame = 0; frame < 4; ++frame) {
    raw->Poll(0, events);
    for (auto& e : events) {
      // When the raw side listens, it learns its peer only from this event.
      if (e.kind == eng::TransportEvent::Kind::Connected) peer = e.peer;
    }
    events.clear();
    // Frame 0 lets the connection form; frame 1 sends the hello and then the fuzzed packet, and
    // the remaining runs let the engine handle them. Without a peer by then, nothing is sent.
    if (peer && frame == 1) {
      raw->Send(*peer, Hello(!toHost));
      raw->Send(*peer, packet);
    }
    engine.RunFrame(1.0f / 60);
  }
  return 0;
}
