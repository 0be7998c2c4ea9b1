// Every reader of the message catalogue and every state reader of the
// networked classes, on the host's copy and on a client's copy of a fixture
// object of each class, fed whatever bytes a peer could send.
//
// Input: byte 0 picks the class, byte 1 the message (255: the state
// reader), byte 2 the side (bit 0: the client's copy) and, for the state
// reader, the initial flag (bit 1) and, for a message, whether to send a
// well-formed set of default arguments in place of the rest (bit 2); the
// rest is the message's arguments.
// The two peers are made once and kept: a body may change their state, as a
// peer's stream of messages would.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/memory_transport.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_reader.h"
#include "engine/net/net_runtime.h"
#include "engine/net/net_writer.h"
#include "net/lobby_player.h"
#include "net/net_catalogue.h"
#include "net/net_enemy_manager.h"
#include "net/net_game_player.h"
#include "net/sync_pos_rot.h"

namespace {

struct ClassFixture {
  std::string name;
  std::span<const netcat::MessageInfo> messages;
  eng::NetworkInstanceId id;
};

template <class C>
ClassFixture Fixture(const char* name) {
  return ClassFixture{name, std::span<const netcat::MessageInfo>(netcat::Catalogue<C>::messages), {}};
}

template <class C>
eng::Object& Make(eng::Engine& engine, const std::string& name) {
  eng::Object& o = engine.CreateObject(name);
  o.AddComponent<eng::NetIdentity>();
  o.AddComponent<C>();
  return o;
}

class Peers {
 public:
  Peers() {
    eng::Log::SetStderrEnabled(false);
    netcat::RegisterAll();
    classes_ = {Fixture<LobbyPlayer>("LobbyPlayer"), Fixture<NetGamePlayer>("NetGamePlayer"),
                Fixture<SyncPosRot>("SyncPosRot"), Fixture<SyncPosRot_Enemy>("SyncPosRot_Enemy"),
                Fixture<NetEnemyManager>("NetEnemyManager")};
    for (Side& side : sides_) {
      side.engine = std::make_unique<eng::Engine>();
      side.net = &side.engine->Module<eng::NetRuntime>();
      eng::NetConfig config;
      config.makeTransport = [this] { return network_.MakeTransport(limits_); };
      side.net->Configure(config);
      side.net->RegisterSpawnable("LobbyPlayer", [](eng::Engine& e) -> eng::Object& { return Make<LobbyPlayer>(e, "LobbyPlayer"); });
      side.net->RegisterSpawnable("NetGamePlayer", [](eng::Engine& e) -> eng::Object& { return Make<NetGamePlayer>(e, "NetGamePlayer"); });
      side.net->RegisterSpawnable("SyncPosRot", [](eng::Engine& e) -> eng::Object& { return Make<SyncPosRot>(e, "SyncPosRot"); });
      side.net->RegisterSpawnable("SyncPosRot_Enemy", [](eng::Engine& e) -> eng::Object& { return Make<SyncPosRot_Enemy>(e, "SyncPosRot_Enemy"); });
      side.net->RegisterSpawnable("NetEnemyManager", [](eng::Engine& e) -> eng::Object& { return Make<NetEnemyManager>(e, "NetEnemyManager"); });
    }
    Side& host = sides_[0];
    host.net->StartServer("local", 0, true);
    sides_[1].net->StartClient("local", host.net->serverPort());
    for (int frame = 0; frame < 30 && !sides_[1].net->clientReady(); ++frame) Frame();
    for (ClassFixture& c : classes_) {
      eng::Object* o = host.net->SpawnFromTemplate(c.name, {0, 0, 0}, eng::Quaternion{1, 0, 0, 0}, 0);
      if (o) c.id = o->GetComponent<eng::NetIdentity>()->netId();
    }
    for (int frame = 0; frame < 30; ++frame) Frame();
  }

  void Run(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return;
    const ClassFixture& c = classes_[data[0] % classes_.size()];
    Side& side = sides_[data[2] & 1];
    eng::NetIdentity* identity = side.net->Find(c.id);
    if (!identity) return;
    eng::NetBehaviour* behaviour = identity->behaviours().empty() ? nullptr : identity->behaviours().front();
    if (!behaviour) return;
    std::vector<std::uint8_t> bytes(data + 3, data + size);
    const bool state = data[1] == 255;
    const netcat::MessageInfo& m = c.messages[data[1] % c.messages.size()];
    if (!state && (data[2] & 4)) {
      eng::NetWriter defaults;
      m.writeDefaults(defaults);
      bytes = defaults.bytes();
    }
    eng::NetReader reader(bytes);
    if (state) {
      behaviour->OnDeserialize(reader, (data[2] & 2) != 0);
    } else {
      const auto table = m.command ? eng::NetRegistry::Table::Commands : eng::NetRegistry::Table::ClientCalls;
      if (const eng::NetRegistry::Message* message = eng::NetRegistry::Shared().Find(table, m.className, m.id))
        message->reader(*behaviour, reader);
    }
    Frame();
  }

 private:
  struct Side {
    std::unique_ptr<eng::Engine> engine;
    eng::NetRuntime* net = nullptr;
  };
  void Frame() {
    for (Side& side : sides_) side.engine->RunFrame(1.0f / 60);
  }

  eng::MemoryNetwork network_;
  eng::NetLimits limits_;
  std::array<Side, 2> sides_;
  std::vector<ClassFixture> classes_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Peers peers;
  peers.Run(data, size);
  return 0;
}
