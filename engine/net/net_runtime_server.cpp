// The host side of the runtime: connections, hello, commands, spawns, state.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/net/memory_transport.h"
#include "engine/net/net_behaviour.h"
#include "engine/net/net_identity.h"
#include "engine/net/net_messages.h"
#include "engine/net/net_runtime.h"
#include "engine/scene/scene_manager.h"

namespace eng {
namespace {

std::string Who(int connection) { return "connection " + std::to_string(connection); }

}  // namespace

// Refuses to start while either role is active. The transport comes from config_.makeTransport
// when that is set, otherwise from ENet, and a failed Listen releases it so that serverPort() goes
// back to 0. With localClient the host also becomes a client of itself over an in-memory pair of
// transports.
bool NetRuntime::StartServer(const std::string& address, std::uint16_t port, bool localClient) {
  if (serverActive_ || clientActive_) {
    Log::Error("Net: StartServer while a server or client is running");
    return false;
  }
  serverTransport_ = config_.makeTransport ? config_.makeTransport() : MakeEnetTransport(limits());
  if (!serverTransport_->Listen(address, port)) {
    Log::Error("Net: cannot listen on " + address + ":" + std::to_string(port));
    serverTransport_.reset();
    return false;
  }
  serverActive_ = true;
  networkScene_ = engine().Module<SceneManager>().activeSceneName();
  if (localClient) {
    localNetwork_ = std::make_unique<MemoryNetwork>();
    localServerEnd_ = localNetwork_->MakeTransport(limits());
    // The server end must be listening before the client end connects to the same name and port.
    localServerEnd_->Listen("local", 1);
    clientTransport_ = localNetwork_->MakeTransport(limits());
    clientPeer_ = clientTransport_->Connect("local", 1).value_or(0);
    clientActive_ = true;
  }
  AssignSceneObjects();
  return true;
}

void NetRuntime::StopServer() {
  if (!serverActive_) return;
  // Works on a copy of the ids, because each Disconnect erases its entry from connections_. This
  // runs while serverActive_ is still true, so owned objects are unspawned and the listener is
  // told before the server state is torn down.
  std::vector<int> ids = connections();
  for (int id : ids) Disconnect(id, DisconnectReason::Closed);
  Flush();
  if (clientActive_) ClientDisconnected(DisconnectReason::Closed);
  serverActive_ = false;
  connections_.clear();
  connectionOf_.clear();
  // The host's objects stay in its scene; they are no longer networked.
  for (auto& [id, ref] : objects_) {
    // Entries whose object no longer resolves are skipped; the others lose their link to this
    // runtime before objects_ is emptied.
    if (NetIdentity* identity = ref.get()) {
      identity->isServer_ = false;
      identity->runtime_ = nullptr;
    }
  }
  objects_.clear();
  serverTransport_.reset();
  localServerEnd_.reset();
  localNetwork_.reset();
}

// Gives the port actually in use, which matters when StartServer was asked for port 0; 0 here
// means there is no server transport.
std::uint16_t NetRuntime::serverPort() const { return serverTransport_ ? serverTransport_->port() : 0; }

// Lists only the connections whose hello was accepted; ConnectionIds also includes those still
// waiting for it.
std::vector<int> NetRuntime::connections() const {
  std::vector<int> ids;
  for (auto& [id, c] : connections_) {
    if (c.said) ids.push_back(id);
  }
  return ids;
}

bool NetRuntime::connectionReady(int connection) const {
  auto it = connections_.find(connection);
  return it != connections_.end() && it->second.ready;
}

// The pointer is valid until DropConnection erases the entry, so code that may drop a connection
// keeps the id and looks it up again.
NetRuntime::Connection* NetRuntime::FindConnection(int id) {
  auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : &it->second;
}

// Turns transport events into connection bookkeeping and packet handling, for the network
// transport and for the host's in-memory end alike. Only the local flag tells the two apart.
void NetRuntime::PollServer(Transport& transport, bool local) {
  events_.clear();
  transport.Poll(Now(), events_);
  for (TransportEvent& event : events_) {
    // Keyed by transport as well as peer, so equal handles from two transports do not collide.
    auto key = std::make_pair(&transport, event.peer);
    switch (event.kind) {
      case TransportEvent::Kind::Connected: {
        // The host's own client has a fixed id, while remote ones take the next number. A new
        // connection starts with neither said nor ready set, so its first accepted message has to
        // be a hello.
        int id = local ? kLocalConnection : nextConnection_++;
        connections_.emplace(id, Connection{id, &transport, event.peer, local, false, false, {}, {}, {}, FloodGuard(limits())});
        connectionOf_[key] = id;
        break;
      }
      case TransportEvent::Kind::Disconnected: {
        auto it = connectionOf_.find(key);
        // An event can still name a peer that was dropped earlier, and there is nothing left to do
        // for it.
        if (it == connectionOf_.end()) break;
        int id = it->second;
        Log::Info("Net: " + Who(id) + " left (" + DisconnectReasonName(event.reason) + ")");
        DropConnection(id, true);
        break;
      }
      case TransportEvent::Kind::Received: {
        // Counted before the lookup, so bytes from a peer that has already been dropped are in the
        // totals too.
        bytesReceived_ += event.bytes.size();
        ++packetsReceived_;
        auto it = connectionOf_.find(key);
        if (it == connectionOf_.end()) break;
        if (Connection* c = FindConnection(it->second)) OnServerPacket(*c, event.bytes);
        break;
      }
    }
    // Handling an event can stop the server, which clears the connections the remaining events
    // refer to.
    if (!serverActive_) return;
  }
}

// Splits a packet into frames and handles them in order. Frames that SplitFrames delivered are
// processed even when it returns false; the error is reported after them.
void NetRuntime::OnServerPacket(Connection& c, std::span<const std::uint8_t> packet) {
  if (packet.size() > limits().maxPacketBytes) {
    BadInput(Who(c.id), "a packet of " + std::to_string(packet.size()) + " bytes is over the limit");
    return;
  }
  std::vector<Frame> frames;
  std::string error;
  bool whole = SplitFrames(packet, frames, error);
  int id = c.id;
  for (const Frame& frame : frames) {
    // Looked up afresh for each frame, because the previous one may have dropped the connection
    // and left c dangling.
    Connection* alive = FindConnection(id);
    if (!alive) return;
    if (!alive->local) {
      // The header counts towards the allowance, so frames with empty bodies are charged too. The
      // host's own client is exempt. Drop skips this one frame, while Disconnect ends the
      // connection and abandons the rest of the packet.
      auto verdict = alive->guard.Admit(frame.body.size() + kFrameHeaderBytes, Now(), Who(id));
      if (verdict == FloodGuard::Verdict::Disconnect) {
        Disconnect(id, DisconnectReason::Flood);
        return;
      }
      if (verdict == FloodGuard::Verdict::Drop) continue;
    }
    // A body that cannot be read leaves the rest of the packet in doubt.
    if (!OnServerFrame(*alive, frame)) return;
  }
  if (!whole) BadInput(Who(id), error);
}

// Returns false only when the frame's body could not be read, which makes OnServerPacket give up
// on the packet. An unknown kind, a message before hello or a kind clients may not send is
// reported but returns true, so the following frames are still handled.
bool NetRuntime::OnServerFrame(Connection& c, const Frame& frame) {
  NetReader r(frame.body);
  if (!IsKnownKind(frame.kind)) {
    BadInput(Who(c.id), "unknown message kind " + std::to_string(frame.kind));
    return true;
  }
  auto kind = static_cast<NetKind>(frame.kind);
  if (!c.said && kind != NetKind::Hello) {
    BadInput(Who(c.id), std::string(KindName(kind)) + " before hello");
    return true;
  }
  switch (kind) {
    case NetKind::Hello: OnServerHello(c, r); break;
    case NetKind::ClientReady:
      if (ReadEmpty(r)) {
        // Set before the spawns are sent and the listener is called, so SendToReady already
        // includes this connection when OnServerReady runs. The local client gets no spawns
        // because it shares the host's scene.
        c.ready = true;
        if (!c.local) {
          std::vector<NetIdentity*> all = objects();
          for (NetIdentity* identity : all) SendSpawn(c, *identity);
        }
        int id = c.id;
        if (listener_) listener_->OnServerReady(id);
      }
      break;
    case NetKind::AddPlayer:
      if (ReadEmpty(r) && listener_) listener_->OnServerAddPlayer(c.id);
      break;
    case NetKind::ReadyToBegin: {
      ReadyToBeginMessage m;
      if (Read(r, m) && listener_) listener_->OnServerReadyToBegin(c.id, m.ready);
      break;
    }
    case NetKind::Command: OnServerCommand(c, r); break;
    case NetKind::ClientCall: {
      CallMessage m;
      if (!Read(r, m)) break;
      NetIdentity* identity = Find(m.netId);
      const NetRegistry::Message* message = nullptr;
      // This search serves only the error text: the first behaviour whose class knows the id
      // supplies the name, and the bare number is printed when none does.
      for (NetBehaviour* b : identity ? identity->behaviours() : std::vector<NetBehaviour*>{}) {
        if (!message) message = registry().Find(NetRegistry::Table::ClientCalls, b->netClassName(), m.messageId);
      }
      // The host never takes client calls from a client.
      Log::Error("RPC " + (message ? message->name : std::to_string(m.messageId)) + " called on server.");
      return true;
    }
    default:
      BadInput(Who(c.id), std::string(KindName(kind)) + " is not taken from a client");
      return true;
  }
  // Read errors from the cases above collect in r and are reported once here. Command arguments go
  // through a reader of their own, so an error in them does not stop the packet.
  if (!r.ok()) {
    BadInput(Who(c.id), std::string(KindName(kind)) + ": " + r.error());
    return false;
  }
  return true;
}

// Checks run from cheapest to most specific: readable, first hello, matching version and tables,
// then the listener's consent for remote clients. A refused peer still has said false, so
// DropConnection does not report it to OnServerDisconnect.
void NetRuntime::OnServerHello(Connection& c, NetReader& r) {
  HelloMessage m;
  if (!Read(r, m)) return;
  if (c.said) {
    BadInput(Who(c.id), "a second hello");
    return;
  }
  if (m.protocolVersion != config_.protocolVersion || m.tableHash != registry().TableHash()) {
    Log::Warning("Net: " + Who(c.id) + " is refused: protocol " + std::to_string(m.protocolVersion) + " (ours " +
                 std::to_string(config_.protocolVersion) + ") or message tables differ");
    Disconnect(c.id, DisconnectReason::Mismatch);
    return;
  }
  int id = c.id;
  if (listener_ && !c.local) {
    if (auto refusal = listener_->OnServerAdmit(id)) {
      Log::Warning("Net: " + Who(id) + " is refused: " + DisconnectReasonName(*refusal));
      Disconnect(id, *refusal);
      return;
    }
  }
  // Set before OnServerConnect, so the listener already finds the new id in connections(). The
  // hello answer is queued ahead of the scene change, and the channel keeps that order.
  c.said = true;
  FrameBuilder answer(NetKind::Hello);
  Write(answer.body(), HelloMessage{config_.protocolVersion, registry().TableHash()});
  Queue(c, answer.End());
  // The client loads the host's scene first, unless it is the host's own.
  if (!c.local) {
    FrameBuilder scene(NetKind::SceneChange);
    Write(scene.body(), SceneChangeMessage{networkScene_});
    Queue(c, scene.End());
  }
  if (listener_) listener_->OnServerConnect(id);
}

void NetRuntime::OnServerCommand(Connection& c, NetReader& r) {
  CallMessage m;
  if (!Read(r, m)) return;
  NetIdentity* identity = Find(m.netId);
  if (!identity) {
    // A command may have been on its way when its object was removed, so a recently gone id is
    // ignored without being counted as bad input.
    if (!RecentlyGone(m.netId.value))
      BadInput(Who(c.id), "command for unknown network id " + std::to_string(m.netId.value));
    return;
  }
  // The first behaviour whose class has this command id takes the call, and the search ends there.
  // With two behaviours of the same class on one object, the second is not reached.
  for (NetBehaviour* b : identity->behaviours()) {
    const NetRegistry::Message* message = registry().Find(NetRegistry::Table::Commands, b->netClassName(), m.messageId);
    if (!message) continue;
    // Ownership is checked here, by the host, whatever the sender claims.
    if (identity->ownerConnection() != c.id) {
      Log::Warning("Net: command " + message->name + " from " + Who(c.id) + " for object " +
                   std::to_string(m.netId.value) + ", which it does not own, is dropped");
      return;
    }
    NetReader args(m.arguments);
    const NetReader::Resolver resolve = [this](NetworkInstanceId id) { return Find(id); };
    args.SetResolver(&resolve);
    // The previous value is restored afterwards, so a command run inside another leaves the outer
    // one's sender intact.
    int previous = commandConnection_;
    commandConnection_ = c.id;
    try {
      message->reader(*b, args);
    } catch (const std::exception& e) {
      Log::Exception("Net: command " + message->name + " threw: " + e.what());
    }
    commandConnection_ = previous;
    if (!args.ExpectEnd()) BadInput(Who(c.id), "command " + message->name + ": " + args.error());
    return;
  }
  BadInput(Who(c.id), "unknown command id " + std::to_string(m.messageId) + " for object " + std::to_string(m.netId.value));
}

// Runs a host-side command under the local connection's id, with the same exception handling as a
// received one, so the sender is restored even when the body throws a std::exception.
void NetRuntime::RunLocalCommand(NetBehaviour&, const std::function<void()>& body) {
  int previous = commandConnection_;
  commandConnection_ = kLocalConnection;
  try {
    body();
  } catch (const std::exception& e) {
    Log::Exception(std::string("Net: a command threw: ") + e.what());
  }
  commandConnection_ = previous;
}

void NetRuntime::Disconnect(int connection, DisconnectReason reason) {
  Connection* c = FindConnection(connection);
  // Frames already queued go out before the connection closes. When FlushConnection returns false
  // it has dropped the connection itself, and c must not be touched again.
  if (!c || !FlushConnection(*c)) return;
  c->transport->Disconnect(c->peer, reason);
  // The transport raises no event for a disconnect made on this side, so the cleanup has to be
  // done here.
  DropConnection(connection, true);
}

// Does nothing for an id that is already gone. The entry is erased before its objects are
// unspawned, so lookups made meanwhile no longer find the leaving connection, and the listener
// hears last.
void NetRuntime::DropConnection(int id, bool notify) {
  Connection* c = FindConnection(id);
  if (!c) return;
  bool said = c->said;
  connectionOf_.erase(std::make_pair(c->transport, c->peer));
  connections_.erase(id);
  // Its objects go everywhere.
  for (NetIdentity* identity : objects()) {
    if (identity->ownerConnection() == id) Unspawn(identity->object());
  }
  if (notify && said && listener_) listener_->OnServerDisconnect(id);
}

// Nothing is sent yet. With coalescing, frames are joined into one byte run that FlushConnection
// cuts into packets; without it, each frame stays a packet of its own.
void NetRuntime::Queue(Connection& c, const std::vector<std::uint8_t>& frame) {
  if (frame.empty()) return;
  if (config_.coalesce) {
    c.outgoing.insert(c.outgoing.end(), frame.begin(), frame.end());
  } else {
    c.uncoalesced.push_back(frame);
  }
}

// Sends what Queue collected, then checks the backlog. A packet the transport refuses is logged
// and not retried. A false result means c has been destroyed.
bool NetRuntime::FlushConnection(Connection& c) {
  auto send = [&](std::span<const std::uint8_t> packet) {
    if (c.transport->Send(c.peer, packet)) {
      bytesSent_ += packet.size();
      ++packetsSent_;
    } else {
      Log::Error("Net: a packet of " + std::to_string(packet.size()) + " bytes to " + Who(c.id) + " cannot be sent");
    }
  };
  for (auto& packet : c.uncoalesced) send(packet);
  c.uncoalesced.clear();
  if (!c.outgoing.empty()) PackFrames(c.outgoing, limits().maxPacketBytes, send);
  c.outgoing.clear();
  if (c.transport->waitingBytes(c.peer) > limits().maxWaitingBytes) {
    Log::Warning("Net: " + Who(c.id) + " has more than " + std::to_string(limits().maxWaitingBytes) +
                 " bytes waiting; it is disconnected");
    int id = c.id;
    // Goes to the transport directly, because NetRuntime::Disconnect would flush this connection
    // again.
    c.transport->Disconnect(c.peer, DisconnectReason::TooMuchWaiting);
    DropConnection(id, true);
    return false;
  }
  return true;
}

// Returns a copy, so a caller can drop connections while walking it.
std::vector<int> NetRuntime::ConnectionIds() const {
  std::vector<int> ids;
  for (auto& [id, c] : connections_) ids.push_back(id);
  return ids;
}

void NetRuntime::SendToReady(const std::vector<std::uint8_t>& frame, bool includeLocal) {
  for (auto& [id, c] : connections_) {
    if (c.ready && (includeLocal || !c.local)) Queue(c, frame);
  }
}

}  // namespace eng
