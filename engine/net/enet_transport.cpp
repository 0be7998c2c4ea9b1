// The ENet transport. ENet's types stay in this file and in detail/.
#include <enet/enet.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "engine/base/log.h"
#include "engine/net/detail/enet_link_conditioner.h"
#include "engine/net/net_limits.h"
#include "engine/net/transport.h"

namespace eng {
namespace {

// The limit of a listening host; a host that Connect makes has room for one peer.
constexpr std::size_t kMaxPeers = 32;
// ENet doubles a reliable command's retry interval each time it goes
// unacknowledged, so on a lossy link a few losses in a row leave it waiting
// longer than the time-out; a lost datagram goes out again at least this often.
constexpr enet_uint32 kMaxRetryMs = 1000;

// Shared by all transports of the process. A failure is logged once and not tried again.
void InitializeOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) Log::Error("ENet could not be initialised");
  });
}

// Wraps one ENet host, opened by Listen or by the first Connect. Callers hold numeric handles:
// peers_ leads from handle to peer, and peer->data holds the handle for the way back. Adopt sets
// up both directions, and Disconnect or ENet's disconnect event clears both. Received packets and
// disconnects of a peer with null data are ignored.
class EnetTransport : public Transport {
 public:
  EnetTransport(const NetLimits& limits, LinkConditions conditions) : limits_(limits), conditioner_(conditions) {
    InitializeOnce();
  }
  ~EnetTransport() override {
    if (!host_) return;
    // Sent at once, since no service call follows that could deliver a queued disconnect.
    for (auto& [handle, peer] : peers_) enet_peer_disconnect_now(peer, static_cast<enet_uint32>(DisconnectReason::Closed));
    enet_host_destroy(host_);
  }

  bool Listen(const std::string& address, std::uint16_t port) override {
    ENetAddress bind{};
    if (enet_address_set_host_ip(&bind, address.c_str()) != 0) {
      Log::Error("Net: cannot listen on address \"" + address + "\"");
      return false;
    }
    bind.port = port;
    return MakeHost(&bind, kMaxPeers);
  }

  std::uint16_t port() const override { return host_ ? host_->address.port : 0; }

  // ENet's totals are 32-bit and meant to be reset: they move into ours.
  WireStats wireStats() const override {
    if (host_) {
      // Reading and zeroing in one step counts each datagram once, however often this is called.
      wire_.datagramsIn += std::exchange(host_->totalReceivedPackets, 0);
      wire_.bytesIn += std::exchange(host_->totalReceivedData, 0);
      wire_.datagramsOut += std::exchange(host_->totalSentPackets, 0);
      wire_.bytesOut += std::exchange(host_->totalSentData, 0);
    }
    return wire_;
  }

  std::optional<PeerHandle> Connect(const std::string& address, std::uint16_t port) override {
    // A listening host is reused for outgoing connections; otherwise a client host is made here.
    // Its single slot makes a second Connect return nullopt while the first peer is in use.
    if (!host_ && !MakeHost(nullptr, 1)) return std::nullopt;
    ENetAddress to{};
    if (enet_address_set_host(&to, address.c_str()) != 0) {
      Log::Error("Net: cannot resolve \"" + address + "\"");
      return std::nullopt;
    }
    to.port = port;
    ENetPeer* peer = enet_host_connect(host_, &to, 1, 0);
    if (!peer) return std::nullopt;
    // The handle is valid at once, but the connection is up only when Poll reports Connected.
    return Adopt(peer);
  }

  bool Send(PeerHandle handle, std::span<const std::uint8_t> bytes) override {
    ENetPeer* peer = Find(handle);
    if (!peer || bytes.size() > limits_.maxPacketBytes) return false;
    // Without a no-allocate flag ENet copies the bytes, so the caller's buffer may go away after
    // the call.
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!packet) return false;
    if (enet_peer_send(peer, 0, packet) != 0) {
      // ENet takes the packet over only when the send succeeds; after a failure it is still ours
      // to free.
      enet_packet_destroy(packet);
      return false;
    }
    return true;
  }

  // Counts data not yet sent plus data sent but not acknowledged. A packet split into, say, 1,000,
  // 1,000 and 500 bytes counts as 2,500, and the sum shrinks as acknowledgements arrive.
  std::size_t waitingBytes(PeerHandle handle) const override {
    ENetPeer* peer = Find(handle);
    if (!peer) return 0;
    std::size_t total = 0;
    for (const ENetList* list : {&peer->outgoingCommands, &peer->sentReliableCommands}) {
      for (ENetListIterator it = enet_list_begin(list); it != enet_list_end(list); it = enet_list_next(it)) {
        // The list node is the first member of ENet's command structure, so a pointer to the node
        // is also one to the command.
        total += reinterpret_cast<const ENetOutgoingCommand*>(it)->fragmentLength;
      }
    }
    return total;
  }

  void Flush() override {
    if (host_) enet_host_flush(host_);
  }

  void Poll(double, std::vector<TransportEvent>& events) override {
    if (!host_) return;
    // Comes first so that the service loop below can pick up the wake datagrams in this same poll.
    conditioner_.WakeDue();
    // Before the service call, the only one that checks for lost datagrams.
    CapRetryIntervals();
    ENetEvent event;
    // The time-out of 0 never waits: the loop takes what is ready and ends on no event or an
    // error.
    while (enet_host_service(host_, &event, 0) > 0) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT: {
          // An outgoing peer got its handle in Connect; an incoming one has null data and gets its
          // handle here.
          PeerHandle handle = event.peer->data ? HandleOf(event.peer) : Adopt(event.peer);
          connected_.insert(handle);
          events.push_back(TransportEvent{TransportEvent::Kind::Connected, handle, DisconnectReason::None, {}});
          break;
        }
        case ENET_EVENT_TYPE_DISCONNECT: {
          // Null after our own Disconnect: the caller has already let go of the handle and gets no
          // event.
          if (!event.peer->data) break;
          PeerHandle handle = HandleOf(event.peer);
          // ENet reports a time-out as a disconnect with no data; a peer that
          // never came up failed to connect.
          auto reason = !connected_.count(handle) ? DisconnectReason::ConnectFailed
                        : event.data == 0         ? DisconnectReason::Timeout
                                                  : static_cast<DisconnectReason>(event.data);
          // Only after the reason is worked out, which looks the handle up in connected_.
          peers_.erase(handle);
          connected_.erase(handle);
          event.peer->data = nullptr;
          events.push_back(TransportEvent{TransportEvent::Kind::Disconnected, handle, reason, {}});
          break;
        }
        case ENET_EVENT_TYPE_RECEIVE: {
          if (event.peer->data) {
            events.push_back(TransportEvent{TransportEvent::Kind::Received, HandleOf(event.peer), DisconnectReason::None,
                                            std::vector<std::uint8_t>(event.packet->data,
                                                                      event.packet->data + event.packet->dataLength)});
          }
          // A received packet belongs to us, so it is freed even when its peer is ignored; the
          // event holds a copy.
          enet_packet_destroy(event.packet);
          break;
        }
        case ENET_EVENT_TYPE_NONE: break;
      }
    }
  }

  // The handle is dead as soon as this returns. The reason crosses the wire as a number that the
  // other side's Poll casts back, so both ends must agree on the enum's values.
  void Disconnect(PeerHandle handle, DisconnectReason reason) override {
    ENetPeer* peer = Find(handle);
    if (!peer) return;
    // Later: lets queued data (the reason's explanation) go out first.
    enet_peer_disconnect_later(peer, static_cast<enet_uint32>(reason));
    peers_.erase(handle);
    connected_.erase(handle);
    // ENet reuses its peer slots: with null data, the next connection in this slot is adopted
    // under a new handle.
    peer->data = nullptr;
  }

 private:
  bool MakeHost(const ENetAddress* bind, std::size_t peers) {
    // A null `bind` opens a client socket on any free port. One channel is enough, as Send uses
    // only channel 0; the zeros set no bandwidth limit.
    host_ = enet_host_create(bind, peers, 1, 0, 0);
    if (!host_) {
      Log::Error("Net: cannot open a UDP socket" + (bind ? " on port " + std::to_string(bind->port) : std::string()));
      return false;
    }
    host_->maximumPacketSize = limits_.maxPacketBytes;
    host_->maximumWaitingData = limits_.maxWaitingBytes;
    conditioner_.Attach(host_);
    return true;
  }

  // Runs on every poll because each further loss doubles the interval again: 800 ms grows to 1,600
  // and is cut back to 1,000.
  void CapRetryIntervals() {
    for (auto& [handle, peer] : peers_) {
      ENetList* sent = &peer->sentReliableCommands;
      for (ENetListIterator it = enet_list_begin(sent); it != enet_list_end(sent); it = enet_list_next(it)) {
        auto* command = reinterpret_cast<ENetOutgoingCommand*>(it);
        command->roundTripTimeout = std::min(command->roundTripTimeout, kMaxRetryMs);
      }
    }
  }

  PeerHandle Adopt(ENetPeer* peer) {
    PeerHandle handle = nextHandle_++;
    peers_[handle] = peer;
    peer->data = reinterpret_cast<void*>(static_cast<std::uintptr_t>(handle));
    auto ms = static_cast<enet_uint32>(limits_.timeoutSeconds * 1000);
    // With minimum and maximum equal, a peer is dropped after the same span whatever the retry
    // count; 10 seconds gives 10,000 ms. The first 0 selects ENet's default limit.
    enet_peer_timeout(peer, 0, ms, ms);
    return handle;
  }

  static PeerHandle HandleOf(ENetPeer* peer) {
    return static_cast<PeerHandle>(reinterpret_cast<std::uintptr_t>(peer->data));
  }

  ENetPeer* Find(PeerHandle handle) const {
    auto it = peers_.find(handle);
    return it == peers_.end() ? nullptr : it->second;
  }

  NetLimits limits_;
  detail::EnetLinkConditioner conditioner_;
  ENetHost* host_ = nullptr;
  mutable WireStats wire_;  // the wire totals taken from ENet's
  std::map<PeerHandle, ENetPeer*> peers_;
  // Handles that have reported Connected; this tells a time-out from a connection that never came
  // up.
  std::set<PeerHandle> connected_;
  // Starts at 1 because handle 0 stored in peer->data would read as null. Counting up means an old
  // handle does not find a newer peer.
  PeerHandle nextHandle_ = 1;
};

}  // namespace

// No socket is opened yet; that waits for Listen or Connect.
std::unique_ptr<Transport> MakeEnetTransport(const NetLimits& limits, LinkConditions conditions) {
  return std::make_unique<EnetTransport>(limits, conditions);
}

}  // namespace eng
