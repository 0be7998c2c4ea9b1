// A room of one host and three clients in one process, each its own engine,
// polled in turn, over ENet on 127.0.0.1 (port 0) or in memory. Networked
// test classes: TestPlayer (a command, two client calls, two synchronised
// variables) and TestMover (a position at the transform interval).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/memory_transport.h"
#include "engine/net/message_id.h"
#include "engine/net/net_behaviour.h"
#include "engine/net/net_components.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_frame.h"
#include "engine/net/net_lobby_manager.h"
#include "engine/net/net_messages.h"
#include "engine/net/net_room_player.h"
#include "engine/net/net_runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"

namespace nettest {

// The defaulted equality lets whole vectors of these be compared, which checks order and count as
// well as content.
struct Heard {
  int number;
  std::string text;
  bool operator==(const Heard&) const = default;
};

// A call goes round the room: SendSay on the owner leads to CmdSay on the host, which records it
// and sends RpcHeard, whose reader appends to `heard` on each receiving peer. Score and title
// travel separately, as state, through OnSerialize and OnDeserialize.
class TestPlayer : public eng::NetBehaviour {
 public:
  static constexpr std::string_view kClass = "TestPlayer";
  // The ids come from the class and call names. Sending and Register use these same constants, so
  // a renamed call changes both together, and the table hash peers compare must still agree.
  static constexpr std::int32_t kCmdSay = eng::CommandId(kClass, "CmdSay");
  static constexpr std::int32_t kRpcHeard = eng::ClientCallId(kClass, "RpcHeard");
  static constexpr std::int32_t kRpcPoint = eng::ClientCallId(kClass, "RpcPoint");

  std::string_view netClassName() const override { return kClass; }

  int score = 0;          // bit 1
  std::string title;      // bit 2
  std::vector<Heard> heard;
  std::vector<Heard> commandsRun;  // on the host
  std::vector<int> commandConnections;
  // Holds what the reader resolved on the receiving peer, so the pointers belong to that peer's
  // engine and are not comparable across peers.
  std::vector<eng::NetIdentity*> pointed;
  int starts = 0;
  int localStarts = 0;
  int stateUpdates = 0;

  // The last argument is the variable's bit in the dirty mask. It must match the bit tested in
  // OnSerialize and OnDeserialize, or a change would be sent as the wrong field.
  void SetScore(int v) { SetSyncVar(score, v, 1u); }
  void SetTitle(const std::string& v) { SetSyncVar(title, v, 2u); }

  void SendSay(int number, const std::string& text) {
    // The first lambda is the direct call, used when the host sends its own command. The second
    // writes the arguments for the wire, in the order the registered reader takes them: number,
    // then text.
    SendCommand(kCmdSay, "CmdSay", [=, this] { CmdSay(number, text); }, [=](eng::NetWriter& w) {
      w.WriteInt(number);
      w.WriteString(text);
    });
  }
  // Runs on the host, either straight from SendSay or from the registered reader. The connection
  // is noted during the call because commandConnection describes the command being run.
  void CmdSay(int number, const std::string& text) {
    commandsRun.push_back({number, text});
    commandConnections.push_back(commandConnection());
    SendHeard(number, text);
  }
  void SendHeard(int number, const std::string& text) {
    SendClientCall(kRpcHeard, "RpcHeard", [=](eng::NetWriter& w) {
      w.WriteInt(number);
      w.WriteString(text);
    });
  }
  void SendPoint(eng::NetIdentity* target) {
    SendClientCall(kRpcPoint, "RpcPoint", [=](eng::NetWriter& w) { w.WriteObject(target); });
  }

  void OnNetStart() override { ++starts; }
  void OnStartLocalPlayer() override { ++localStarts; }

  // The first state holds both fields and no mask. Later states start with the mask and then hold
  // the marked fields in bit order: with only the title marked, the mask is 2 and the string
  // follows directly.
  bool OnSerialize(eng::NetWriter& w, bool initial) override {
    if (initial) {
      w.WriteInt(score);
      w.WriteString(title);
      return true;
    }
    w.WritePacked(dirtyBits());
    if (dirtyBits() & 1u) w.WriteInt(score);
    if (dirtyBits() & 2u) w.WriteString(title);
    // False tells the caller that no variable was marked, so this class has no change to send.
    return dirtyBits() != 0;
  }
  void OnDeserialize(eng::NetReader& r, bool initial) override {
    // First states carry no mask, so both bits are assumed set and both fields are read.
    std::uint32_t mask = 3;
    if (!initial) {
      // Counted before the mask is checked, so the number is of updates delivered, including one
      // whose mask is refused. First states are not counted, which lets tests measure the send
      // rate alone.
      ++stateUpdates;
      if (!ReadDirtyMask(r, mask, 2)) return;
    }
    if (mask & 1u) r.ReadInt(score);
    if (mask & 2u) r.ReadString(title);
  }

  static void Register() {
    // Each Room calls this, but the shared registry lives as long as the process, so the tables
    // are filled once.
    static bool done = false;
    if (done) return;
    done = true;
    auto& registry = eng::NetRegistry::Shared();
    registry.RegisterClass(kClass);
    registry.RegisterCommand(kClass, kCmdSay, "CmdSay", [](eng::NetBehaviour& b, eng::NetReader& r) {
      // Arguments are read in the order SendSay writes them. The command runs only if the reader
      // ends exactly there, so a short or overlong message has no effect.
      int number = r.Int();
      std::string text = r.String();
      if (r.ExpectEnd()) static_cast<TestPlayer&>(b).CmdSay(number, text);
    });
    registry.RegisterClientCall(kClass, kRpcHeard, "RpcHeard", [](eng::NetBehaviour& b, eng::NetReader& r) {
      int number = r.Int();
      std::string text = r.String();
      if (r.ExpectEnd()) static_cast<TestPlayer&>(b).heard.push_back({number, text});
    });
    registry.RegisterClientCall(kClass, kRpcPoint, "RpcPoint", [](eng::NetBehaviour& b, eng::NetReader& r) {
      eng::NetIdentity* target = r.Object();
      if (r.ExpectEnd()) static_cast<TestPlayer&>(b).pointed.push_back(target);
    });
  }
};

// Has one variable, so its only mask bit is 1. Placed on the same object as a TestPlayer, it shows
// that two classes on one object keep separate send intervals.
class TestMover : public eng::NetBehaviour {
 public:
  std::string_view netClassName() const override { return "TestMover"; }
  // Without a runtime there are no limits to ask, so 0.05 s, or 20 sends a second, stands in.
  float sendInterval() const override { return runtime() ? runtime()->limits().transformSendInterval : 0.05f; }
  eng::Vector3 position{0, 0, 0};
  int updates = 0;
  void SetPosition(eng::Vector3 p) { SetSyncVar(position, p, 1u); }
  bool OnSerialize(eng::NetWriter& w, bool initial) override {
    if (!initial) w.WritePacked(dirtyBits());
    if (initial || (dirtyBits() & 1u)) w.WriteVector3(position);
    return initial || dirtyBits() != 0;
  }
  void OnDeserialize(eng::NetReader& r, bool initial) override {
    std::uint32_t mask = 1;
    if (!initial) {
      ++updates;
      if (!ReadDirtyMask(r, mask, 1)) return;
    }
    if (mask & 1u) r.ReadVector3(position);
  }
};

// Records what the runtime tells a peer.
struct Recorder : eng::NetListener {
  std::vector<std::string> events;
  // Stays None until the client's first disconnect, so tests can wait for it to change. It is not
  // reset on a later connect.
  eng::DisconnectReason lastReason = eng::DisconnectReason::None;
  void OnServerConnect(int c) override { events.push_back("server connect " + std::to_string(c)); }
  void OnServerDisconnect(int c) override { events.push_back("server disconnect " + std::to_string(c)); }
  void OnClientConnect() override { events.push_back("client connect"); }
  void OnClientDisconnect(eng::DisconnectReason r) override {
    lastReason = r;
    events.push_back("client disconnect");
  }
};

enum class Wire { Memory, Enet };

// Gives each parameterised test a readable suffix in place of an index.
inline std::string WireName(const ::testing::TestParamInfo<Wire>& info) {
  return info.param == Wire::Memory ? "Memory" : "Enet";
}

// Content every peer reads: a lobby, a play scene with one placed networked
// object, and an offline scene.
class RoomAssets {
 public:
  // The process id keeps test processes running side by side apart. Rooms within one process share
  // the path, so one room must be destroyed before the next is made, or its content would be
  // removed underneath it.
  RoomAssets() : root_(std::filesystem::temp_directory_path() / ("duskfront-net-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_ / "Scenes");
    // Each stream is a temporary, so the file is written out and closed at the end of its
    // statement, before any peer reads it.
    std::ofstream(root_ / "Scenes/build.json") << R"([
      {"index": 0, "name": "Lobby", "path": "Scenes/Lobby"},
      {"index": 1, "name": "Play", "path": "Scenes/Play"},
      {"index": 2, "name": "MainCity", "path": "Scenes/MainCity"}])";
    std::ofstream(root_ / "Scenes/Lobby.scene") << R"({"objects": [{"name": "Floor"}]})";
    std::ofstream(root_ / "Scenes/MainCity.scene") << R"({"objects": []})";
    std::ofstream(root_ / "Scenes/Play.scene") << R"({"objects": [
      {"name": "Crate", "components": [{"type": "NetIdentity"}, {"type": "TestPlayer"}]},
      {"name": "Barrel", "components": [{"type": "NetIdentity"}, {"type": "TestPlayer"}]}]})";
  }
  ~RoomAssets() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

struct Peer {
  std::unique_ptr<eng::Engine> engine;
  // Borrowed from the engine's modules, so it is valid only while `engine` lives.
  eng::NetRuntime* net = nullptr;
  Recorder recorder;
};

class Room {
 public:
  static constexpr int kClients = 3;

  explicit Room(Wire wire, eng::NetLimits limits = {}, eng::LinkConditions link = {}) : wire_(wire), link_(link) {
    TestPlayer::Register();
    // Must come before the first MakePeer, which reads the limits through Config.
    limits_ = limits;
    MakePeer(host);
    // emplace_back on a deque leaves earlier elements where they are, so each peer's recorder
    // keeps the address given to its runtime. A vector could move them as it grows.
    for (int i = 0; i < kClients; ++i) MakePeer(clients.emplace_back());
  }

  // The factories capture this room, so a config must not be used after the room is gone. Each
  // call of a factory makes a fresh transport. Link conditions reach ENet only; the memory wire
  // ignores them.
  eng::NetConfig Config(std::uint32_t version = 1) {
    eng::NetConfig config;
    config.limits = limits_;
    config.protocolVersion = version;
    if (wire_ == Wire::Memory) {
      config.makeTransport = [this] { return network.MakeTransport(limits_); };
    } else {
      config.makeTransport = [this] { return eng::MakeEnetTransport(limits_, link_); };
    }
    return config;
  }

  // In place: the runtime keeps the recorder's address.
  void MakePeer(Peer& peer) {
    peer.engine = std::make_unique<eng::Engine>(eng::EngineConfig{assets.root()});
    auto& registry = peer.engine->Module<eng::ComponentRegistry>();
    eng::RegisterNetLayerComponents(registry);
    // Scene files name components by type string, so "TestPlayer" has to be known before a peer
    // loads the play scene.
    registry.Register<TestPlayer>("TestPlayer");
    peer.engine->Module<eng::Resources>().SetRoot(assets.root());
    // The content root is set first, because the build table lies under it.
    peer.engine->Module<eng::SceneManager>().ReloadBuildTable();
    peer.net = &peer.engine->Module<eng::NetRuntime>();
    peer.net->Configure(Config());
    peer.net->SetListener(&peer.recorder);
    for (const char* name : {"Player", "Mover"}) {
      // Copied into a string so that each factory holds its own kind by value after the loop has
      // moved on.
      std::string kind = name;
      peer.net->RegisterSpawnable(kind, [kind](eng::Engine& engine) -> eng::Object& {
        eng::Object& o = engine.CreateObject(kind);
        o.AddComponent<eng::NetIdentity>();
        o.AddComponent<TestPlayer>();
        // A Mover carries a TestPlayer too, so one spawned object has two synchronised classes.
        if (kind == "Mover") o.AddComponent<TestMover>();
        return o;
      });
    }
    peer.net->RegisterSpawnable("Room", [](eng::Engine& engine) -> eng::Object& {
      eng::Object& o = engine.CreateObject("Room");
      o.AddComponent<eng::NetIdentity>();
      o.AddComponent<eng::NetRoomPlayer>();
      return o;
    });
  }

  std::vector<Peer*> all() {
    // The host comes first, so in each round it runs its frame before the clients run theirs.
    std::vector<Peer*> out{&host};
    for (auto& c : clients) out.push_back(&c);
    return out;
  }

  // Port 0 lets the transport pick a free port, which Connect then reads back, so the host must be
  // started before any client connects. A failed assertion in these helpers leaves only the
  // helper; the calling test goes on.
  void StartHost() { ASSERT_TRUE(host.net->StartServer("127.0.0.1", 0, true)); }

  void Connect(Peer& client) { ASSERT_TRUE(client.net->StartClient("127.0.0.1", host.net->serverPort())); }

  // Every peer runs a frame of 1/60 s, in turn, until `done` or the time
  // runs out. ENet runs on the wall clock, so its rounds wait a little.
  bool Pump(const std::function<bool()>& done, double seconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int frames = 0;
    // The condition is tested before each frame, so one already true costs no frame, and a
    // condition with side effects runs once per round.
    while (!done()) {
      // In memory the limit is simulated time, however slow the machine: 5 s allows 300 frames,
      // and the wait fails once 301 have run. Over ENet it is real time.
      if (wire_ == Wire::Memory ? frames > seconds * 60 : std::chrono::steady_clock::now() > end) return false;
      Frame();
      ++frames;
      if (wire_ == Wire::Enet) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void Frame(float dt = 1.0f / 60) {
    for (Peer* p : all()) p->engine->RunFrame(dt);
  }
  // Runs `count` frames whatever happens (the bad-input log allows a line a
  // second of the peers' own clocks).
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Frame();
      if (wire_ == Wire::Enet) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Runs `seconds` of frames whatever happens.
  void Run(double seconds) {
    // The condition is never true, so Pump always uses up its time and its result says nothing.
    Pump([] { return false; }, seconds);
  }

  bool AllConnected() {
    for (auto& c : clients) {
      if (!c.net->clientConnected() || !c.net->clientReady()) return false;
    }
    for (int id : host.net->connections()) {
      if (!host.net->connectionReady(id)) return false;
    }
    // The host's own client is a connection as well, so three clients make four. Without the
    // count, the loop above would pass while a client was still missing on the host's side.
    return host.net->connections().size() == clients.size() + 1;
  }

  // One after the other, so client i is connection i + 1.
  void ConnectAll(double seconds = 5) {
    StartHost();
    for (auto& c : clients) {
      Connect(c);
      ASSERT_TRUE(Pump([&] { return c.net->clientReady(); }, seconds));
    }
    // Each client has only reported its own readiness so far. This also waits for the host to hold
    // every connection as ready, so that what a test sends next reaches all of them.
    ASSERT_TRUE(Pump([this] { return AllConnected(); }, seconds));
  }

  template <class T = TestPlayer>
  static T* CopyOn(Peer& peer, eng::NetworkInstanceId id) {
    // Null means that this peer has no object with the id, or that the object lacks the component.
    // Tests use that to wait for a spawn, and must do so before dereferencing the result.
    eng::NetIdentity* identity = peer.net->Find(id);
    return identity ? identity->object().GetComponent<T>() : nullptr;
  }

  // Assets and network are declared ahead of the peers, so they are built before them and
  // destroyed after them. The engines can then use the files and the wire for their whole life.
  RoomAssets assets;
  eng::MemoryNetwork network;
  Peer host;
  std::deque<Peer> clients;

 private:
  Wire wire_;
  eng::NetLimits limits_;
  eng::LinkConditions link_;
};

// A hand-driven client that sends whatever bytes a test gives it, as a
// modified or broken build would, after a proper hello.
class RawPeer {
 public:
  // Connects at once, so the room's host must already be listening. Without a transport of its own
  // it takes one of the room's kind.
  explicit RawPeer(Room& room, std::unique_ptr<eng::Transport> transport = nullptr)
      : room_(room), transport_(transport ? std::move(transport) : room.Config().makeTransport()) {
    peer_ = transport_->Connect("127.0.0.1", room.host.net->serverPort()).value_or(0);
  }
  void Hello() {
    eng::FrameBuilder hello(eng::NetKind::Hello);
    // Version 1 and the shared tables' hash are what Config gives the host by default, so this
    // peer passes the version check and its later packets are judged on their own content.
    eng::Write(hello.body(), eng::HelloMessage{1, eng::NetRegistry::Shared().TableHash()});
    Send(hello.End());
    eng::FrameBuilder ready(eng::NetKind::ClientReady);
    Send(ready.End());
  }
  // Only queues the packet. Nothing leaves until Pump has seen the connection open, and then
  // packets go in the order they were queued.
  void Send(const std::vector<std::uint8_t>& packet) { pending_.push_back(packet); }
  // Pumps the room, polling this peer too, until `done`.
  bool Pump(const std::function<bool()>& done, double seconds = 3) {
    // The polling sits inside the condition, so this peer gets one turn before each frame of the
    // room, and `done` sees what that turn changed.
    return room_.Pump([&] {
      std::vector<eng::TransportEvent> events;
      transport_->Poll(0, events);
      for (auto& e : events) {
        if (e.kind == eng::TransportEvent::Kind::Connected) connected_ = true;
        if (e.kind == eng::TransportEvent::Kind::Disconnected) gone_ = true;
        if (e.kind == eng::TransportEvent::Kind::Received) ++received_;
      }
      if (connected_) {
        // The queue is emptied after sending, so each packet goes once even though this block runs
        // every round.
        for (auto& p : pending_) transport_->Send(peer_, p);
        pending_.clear();
        transport_->Flush();
      }
      return done();
    }, seconds);
  }
  bool connected() const { return connected_; }
  bool gone() const { return gone_; }
  int received() const { return received_; }

 private:
  Room& room_;
  std::unique_ptr<eng::Transport> transport_;
  eng::PeerHandle peer_ = 0;
  std::vector<std::vector<std::uint8_t>> pending_;
  bool connected_ = false;
  bool gone_ = false;
  int received_ = 0;
};

// A hand-driven host that one real client connects to: it answers the
// hello and then sends whatever bytes a test gives it.
class RawHost {
 public:
  RawHost(Room& room, Peer& client) : room_(room), client_(client), transport_(room.Config().makeTransport()) {
    // Listening comes first, because the client needs the port chosen here.
    transport_->Listen("127.0.0.1", 0);
    client.net->StartClient("127.0.0.1", transport_->port());
  }
  void Send(const std::vector<std::uint8_t>& packet) { pending_.push_back(packet); }
  bool Pump(const std::function<bool()>& done, double seconds = 3) {
    return room_.Pump([&] {
      std::vector<eng::TransportEvent> events;
      transport_->Poll(0, events);
      for (auto& e : events) {
        if (e.kind == eng::TransportEvent::Kind::Connected) peer_ = e.peer;
        // The first packet received is taken to be the client's hello without being parsed. The
        // flag makes the answer go out once.
        if (e.kind == eng::TransportEvent::Kind::Received && !helloed_) {
          helloed_ = true;
          eng::FrameBuilder hello(eng::NetKind::Hello);
          eng::Write(hello.body(), eng::HelloMessage{1, eng::NetRegistry::Shared().TableHash()});
          auto packet = hello.End();
          eng::FrameBuilder scene(eng::NetKind::SceneChange);
          eng::Write(scene.body(), eng::SceneChangeMessage{""});
          auto s = scene.End();
          // Hello and scene change are joined into one packet, which shows that a packet may hold
          // several frames back to back.
          packet.insert(packet.end(), s.begin(), s.end());
          // Goes to the front, because a test may have queued its own bytes before the client's
          // hello arrived, and the answer has to precede them.
          pending_.insert(pending_.begin(), packet);
        }
      }
      if (helloed_) {
        // Relies on the connected event, which sets `peer_`, coming before the first received
        // packet, which sets `helloed_`.
        for (auto& p : pending_) transport_->Send(*peer_, p);
        pending_.clear();
        transport_->Flush();
      }
      return done();
    }, seconds);
  }
  bool ready() const { return client_.net->clientReady(); }

 private:
  Room& room_;
  Peer& client_;
  std::unique_ptr<eng::Transport> transport_;
  std::optional<eng::PeerHandle> peer_;
  bool helloed_ = false;
  std::vector<std::vector<std::uint8_t>> pending_;
};

// Builds a call by hand, without the sending side's checks, so a test can name any id and object.
// The arguments are a block of bytes inside the message and must be in the order the call's reader
// expects.
inline std::vector<std::uint8_t> CallFrame(eng::NetKind kind, std::int32_t id, eng::NetworkInstanceId netId,
                                           const eng::NetWriter& args) {
  eng::FrameBuilder frame(kind);
  eng::Write(frame.body(), eng::CallMessage{id, netId, args.bytes()});
  return frame.End();
}

}  // namespace nettest
