// The networking runtime of one peer, an engine module: never global, so a
// test runs a host and three clients in one process, each engine polled in
// turn. It polls in the frame's start, sends state and flushes once at the
// frame's end, on the engine's unscaled clock (network play goes on at time
// scale 0).
//
// The host is a server and, unless started without one, a local client: its
// connection 0 over an in-memory pair. The host's local client shares the
// host's objects; it runs client calls at its next poll like any client.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/core/math.h"
#include "engine/core/network_id.h"
#include "engine/base/ref.h"
#include "engine/net/flood_guard.h"
#include "engine/net/net_frame.h"
#include "engine/net/net_limits.h"
#include "engine/net/net_registry.h"
#include "engine/net/transport.h"

namespace eng {

class Object;
class NetBehaviour;
class NetIdentity;
class MemoryNetwork;
struct SceneInfo;

// What the lobby manager (or a test) hears from the runtime.
class NetListener {
 public:
  virtual ~NetListener() = default;
  // Host side. A connection that said hello; a reason refuses it.
  virtual std::optional<DisconnectReason> OnServerAdmit(int /*connection*/) { return std::nullopt; }
  virtual void OnServerConnect(int /*connection*/) {}
  virtual void OnServerDisconnect(int /*connection*/) {}
  virtual void OnServerReady(int /*connection*/) {}
  virtual void OnServerAddPlayer(int /*connection*/) {}
  virtual void OnServerReadyToBegin(int /*connection*/, bool /*ready*/) {}
  virtual void OnServerSceneChanged(const std::string& /*scene*/) {}
  // Client side.
  virtual void OnClientConnect() {}
  virtual void OnClientDisconnect(DisconnectReason /*reason*/) {}
  // The client's scene finished loading (the scene-loaded hook); the runtime
  // then tells the host the client is ready.
  virtual void OnClientSceneChanged(const std::string& /*scene*/) {}
  // After the client told the host it is ready in `scene` (add players here).
  virtual void OnClientReady(const std::string& /*scene*/) {}
};

struct NetConfig {
  NetLimits limits;
  std::uint32_t protocolVersion = 1;
  NetRegistry* registry = nullptr;  // the shared one when empty
  // Makes the transport to listen or connect with; ENet when empty.
  TransportFactory makeTransport;
  // One packet per frame and peer (false sends each message alone: a
  // comparison for the benchmark).
  bool coalesce = true;
};

class NetRuntime : public EngineModule {
 public:
  static constexpr int kLocalConnection = 0;

  explicit NetRuntime(Engine& engine);
  ~NetRuntime() override;

  void Configure(NetConfig config);
  const NetConfig& config() const { return config_; }
  const NetLimits& limits() const { return config_.limits; }
  NetRegistry& registry() const;
  void SetListener(NetListener* listener) { listener_ = listener; }

  // Spawnable templates: a name and what makes a copy on this peer.
  using Maker = std::function<Object&(Engine&)>;
  void RegisterSpawnable(const std::string& name, Maker make);
  // A template of the resources, by path (its name is the path).
  void RegisterSpawnableTemplate(const std::string& path);
  bool IsSpawnable(const std::string& name) const { return spawnables_.count(name) != 0; }

  // Host. Port 0 takes a free one (see serverPort()). With `localClient` the
  // host is also a client, over connection 0.
  bool StartServer(const std::string& address, std::uint16_t port, bool localClient);
  void StopServer();
  bool serverActive() const { return serverActive_; }
  std::uint16_t serverPort() const;
  // Client.
  bool StartClient(const std::string& address, std::uint16_t port);
  void StopClient();
  bool clientActive() const { return clientActive_; }
  bool clientConnected() const { return clientConnected_; }
  bool isHostClient() const { return clientActive_ && serverActive_; }
  bool clientReady() const { return clientReady_; }

  // Host: objects.
  Object* SpawnFromTemplate(const std::string& name, const Vector3& position, const Quaternion& rotation,
                            int ownerConnection = -1);
  // Spawns an object made by the game; its NetIdentity names its template.
  bool Spawn(Object& object, int ownerConnection = -1);
  void Unspawn(Object& object);  // destroyed on every peer
  // Gives the connection its owned objects' local-player calls again.
  void HandBack(NetIdentity& identity);
  void SetOwner(NetIdentity& identity, int connection);

  // Host: scenes. Clients become unready, hear the name, load it and send ready.
  void ServerChangeScene(const std::string& sceneName);
  const std::string& networkSceneName() const { return networkScene_; }

  // Host: connections.
  std::vector<int> connections() const;
  bool connectionReady(int connection) const;
  void Disconnect(int connection, DisconnectReason reason);

  // Client: messages to the host.
  void SendReadyToBegin(bool ready);
  void SendAddPlayer();

  NetIdentity* Find(NetworkInstanceId id) const;
  std::vector<NetIdentity*> objects() const;  // by network id
  int commandConnection() const { return commandConnection_; }

  // Used by NetBehaviour's send steps.
  void SendCommandMessage(NetBehaviour& sender, std::int32_t id, std::string_view name,
                          std::span<const std::uint8_t> arguments);
  void SendClientCallMessage(NetBehaviour& sender, std::int32_t id, std::span<const std::uint8_t> arguments);
  void RunLocalCommand(NetBehaviour& sender, const std::function<void()>& body);
  void OnIdentityDestroyed(NetIdentity& identity);

  // Bytes handed to the transports (for budgets and benchmarks).
  std::size_t bytesSent() const { return bytesSent_; }
  std::size_t packetsSent() const { return packetsSent_; }
  std::size_t bytesReceived() const { return bytesReceived_; }
  std::size_t packetsReceived() const { return packetsReceived_; }
  // Wall time spent in the layer's frame work (polling, with the message
  // bodies it runs, and sending), in seconds since the runtime started.
  double busySeconds() const { return busySeconds_; }
  // The wire's totals over this peer's transports.
  WireStats wireStats() const;

  void OnFrameBegin() override;
  void OnRender() override;

  // For tests and tools: poll and flush outside the frame.
  void Poll();
  void Flush();

 private:
  struct Connection {
    int id = 0;
    Transport* transport = nullptr;
    PeerHandle peer = 0;
    bool local = false;
    bool said = false;   // hello accepted
    bool ready = false;
    std::vector<std::uint8_t> outgoing;
    std::vector<std::vector<std::uint8_t>> uncoalesced;
    std::set<std::uint32_t> visible;  // objects spawned to this client
    FloodGuard guard;
  };
  struct ClientSide;

  double Now() const;
  void BadInput(const std::string& where, const std::string& what);

  // Host side.
  void PollServer(Transport& transport, bool local);
  void OnServerPacket(Connection& c, std::span<const std::uint8_t> packet);
  bool OnServerFrame(Connection& c, const Frame& frame);
  void OnServerCommand(Connection& c, NetReader& r);
  void OnServerHello(Connection& c, NetReader& r);
  void DropConnection(int id, bool notify);
  void SendSpawn(Connection& c, NetIdentity& identity);
  void SendToReady(const std::vector<std::uint8_t>& frame, bool includeLocal);
  void Queue(Connection& c, const std::vector<std::uint8_t>& frame);
  bool FlushConnection(Connection& c);  // false when it dropped the connection
  std::vector<int> ConnectionIds() const;
  void SendDirtyState();
  void AssignSceneObjects();
  Connection* FindConnection(int id);
  NetworkInstanceId NextId() { return NetworkInstanceId{nextId_++}; }

  // Client side.
  void PollClient();
  bool OnClientFrame(const Frame& frame);
  bool OnClientSpawn(NetReader& r);
  bool OnClientState(NetReader& r);
  void OnClientCall(NetReader& r);
  void OnClientSceneLoaded(const SceneInfo& scene);
  void OnServerSceneLoaded(const SceneInfo& scene);
  void ClientDisconnected(DisconnectReason reason);
  void QueueToServer(const std::vector<std::uint8_t>& frame);
  void ClientBecameReady();
  void DestroyClientObjects();

  void StartIdentity(NetIdentity& identity);
  // Calls each behaviour's destroy or local-player call, guarded.
  static void NotifyDestroy(NetIdentity& identity);
  static void NotifyLocalPlayer(NetIdentity& identity);
  void Register(NetIdentity& identity, NetworkInstanceId id);

  NetConfig config_;
  NetListener* listener_ = nullptr;
  std::map<std::string, Maker> spawnables_;
  std::map<NetworkInstanceId, Ref<NetIdentity>> objects_;

  bool serverActive_ = false;
  bool clientActive_ = false;
  bool clientConnected_ = false;
  bool clientReady_ = false;
  std::unique_ptr<Transport> serverTransport_;
  std::unique_ptr<MemoryNetwork> localNetwork_;
  std::unique_ptr<Transport> localServerEnd_;
  std::unique_ptr<Transport> clientTransport_;
  PeerHandle clientPeer_ = 0;
  std::vector<std::uint8_t> clientOutgoing_;
  std::vector<std::vector<std::uint8_t>> clientUncoalesced_;
  std::map<int, Connection> connections_;
  std::map<std::pair<Transport*, PeerHandle>, int> connectionOf_;
  int nextConnection_ = 1;
  std::uint32_t nextId_ = 1;
  std::string networkScene_;
  bool sceneHookAdded_ = false;
  int pendingSceneLoads_ = 0;
  std::vector<Ref<NetIdentity>> unspawnedSceneObjects_;  // client: in scene order
  int commandConnection_ = -1;
  std::size_t bytesSent_ = 0;
  std::size_t packetsSent_ = 0;
  std::size_t bytesReceived_ = 0;
  std::size_t packetsReceived_ = 0;
  double busySeconds_ = 0;
  double lastBadInputLog_ = -1e9;
  std::size_t badInputSinceLog_ = 0;
  // Objects destroyed in the last few seconds: a message for one of them
  // was on its way when it went, and is dropped without a report.
  std::deque<std::pair<std::uint32_t, double>> recentlyGone_;
  void RememberGone(std::uint32_t id);
  bool RecentlyGone(std::uint32_t id);
  std::vector<TransportEvent> events_;
  Tracked lifetime_;  // the scene hook's owner
};

}  // namespace eng
