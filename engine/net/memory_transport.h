// Transports that hand packets over in memory: every transport made from one
// MemoryNetwork can reach the others by port. A packet sent is received at
// the other side's next poll, in order. A link can be cut (nothing passes,
// as with a silent peer) to test time-outs, which run on the poll's clock.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

#include "engine/net/net_limits.h"
#include "engine/net/transport.h"

namespace eng {

class MemoryTransport;

class MemoryNetwork {
 public:
  MemoryNetwork() = default;
  MemoryNetwork(const MemoryNetwork&) = delete;
  MemoryNetwork& operator=(const MemoryNetwork&) = delete;

  std::unique_ptr<Transport> MakeTransport(const NetLimits& limits);
  // Stops delivery both ways between the transport listening on `port` and
  // every peer (true) or lets it flow again (false).
  void SetSilenced(std::uint16_t port, bool silenced);

 private:
  friend class MemoryTransport;
  std::map<std::uint16_t, MemoryTransport*> listeners_;
  std::uint16_t nextPort_ = 40000;
};

class MemoryTransport : public Transport {
 public:
  MemoryTransport(MemoryNetwork& network, const NetLimits& limits);
  ~MemoryTransport() override;

  bool Listen(const std::string& address, std::uint16_t port) override;
  std::uint16_t port() const override { return port_; }
  std::optional<PeerHandle> Connect(const std::string& address, std::uint16_t port) override;
  bool Send(PeerHandle peer, std::span<const std::uint8_t> packet) override;
  std::size_t waitingBytes(PeerHandle peer) const override;
  void Flush() override {}
  void Poll(double now, std::vector<TransportEvent>& events) override;
  void Disconnect(PeerHandle peer, DisconnectReason reason) override;

  bool silenced() const { return silenced_; }

 private:
  friend class MemoryNetwork;
  struct Link {
    MemoryTransport* other = nullptr;
    PeerHandle otherHandle = 0;
    double lastHeard = -1;  // -1: not yet polled since it came up
  };

  PeerHandle AddLink(MemoryTransport* other, PeerHandle otherHandle);
  void Deliver(TransportEvent event);
  void ForgetLink(MemoryTransport* other);

  MemoryNetwork& network_;
  NetLimits limits_;
  std::uint16_t port_ = 0;
  bool silenced_ = false;
  PeerHandle nextHandle_ = 1;
  std::map<PeerHandle, Link> links_;
  std::deque<TransportEvent> inbox_;
};

}  // namespace eng
