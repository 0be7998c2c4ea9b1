// The one interface the runtime sends through: ENet over UDP for play,
// in memory for tests and for the host's own client. One reliable ordered
// channel; a packet is delivered whole or not at all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

using PeerHandle = std::uint32_t;

// Why a connection ended; carried to the other side where the transport can.
enum class DisconnectReason : std::uint32_t {
  None = 0,
  Closed = 1,           // the other side stopped
  Timeout = 2,          // silent for the limit's time
  RoomFull = 3,
  NotInLobby = 4,       // the host is past the lobby scene
  Mismatch = 5,         // protocol version or message tables differ
  Flood = 6,            // too much excess traffic for too long
  TooMuchWaiting = 7,   // more data queued for the peer than allowed
  ConnectFailed = 8,
};

const char* DisconnectReasonName(DisconnectReason reason);

struct TransportEvent {
  enum class Kind { Connected, Disconnected, Received };
  Kind kind = Kind::Received;
  PeerHandle peer = 0;
  DisconnectReason reason = DisconnectReason::None;
  std::vector<std::uint8_t> bytes;
};

// What went over the wire: datagrams and their bytes as the transport's
// protocol sent them (its own headers and acknowledgements included).
struct WireStats {
  std::uint64_t datagramsIn = 0, bytesIn = 0;
  std::uint64_t datagramsOut = 0, bytesOut = 0;
};

class Transport {
 public:
  virtual ~Transport() = default;

  // A host listens; port 0 takes any free one (see port()). False when it cannot.
  virtual bool Listen(const std::string& address, std::uint16_t port) = 0;
  virtual std::uint16_t port() const = 0;
  // A client connects; the Connected event follows from Poll.
  virtual std::optional<PeerHandle> Connect(const std::string& address, std::uint16_t port) = 0;
  // Queues one packet for the peer. False when the packet is larger than the
  // limit or the peer is gone; nothing is sent then.
  virtual bool Send(PeerHandle peer, std::span<const std::uint8_t> packet) = 0;
  // Bytes queued for the peer and not yet acknowledged.
  virtual std::size_t waitingBytes(PeerHandle peer) const = 0;
  virtual void Flush() = 0;
  // Collects what happened since the last poll. `now` is the runtime's
  // unscaled clock (the in-memory transport's time-outs run on it).
  virtual void Poll(double now, std::vector<TransportEvent>& events) = 0;
  // Ends the connection with a reason the peer hears; no event for it here.
  virtual void Disconnect(PeerHandle peer, DisconnectReason reason) = 0;
  // Zero for a transport without a wire (the in-memory one).
  virtual WireStats wireStats() const { return {}; }
};

struct NetLimits;

// Latency ± jitter and loss added to arriving datagrams (tests only).
struct LinkConditions {
  double latencySeconds = 0;
  double jitterSeconds = 0;
  double lossRate = 0;  // 0 to 1
  std::uint32_t seed = 1;
};

// ENet on UDP: channel 0 reliable and ordered; the limits' packet size,
// waiting data and time-out.
std::unique_ptr<Transport> MakeEnetTransport(const NetLimits& limits, LinkConditions conditions = {});

using TransportFactory = std::function<std::unique_ptr<Transport>()>;

}  // namespace eng
