// Room discovery on the local network: a host broadcasts a short text (its
// room) every interval; players listen on the discovery port and keep one
// entry per host address. A game component derives from NetworkDiscovery and
// overrides OnReceivedBroadcast to hear each broadcast as it arrives.
//
//   d.Initialize();             // checks the settings, empties the table
//   d.StartAsClient();          // listen   (or StartAsServer: broadcast now, then every interval)
//   ... frames ...              // the engine polls it on unscaled time
//   d.broadcastsReceived();     // one entry per host, first heard first
//   d.StopBroadcast();
//
// The defaults come from settings/net.cfg and stay on the loopback range:
// listening on 127.0.0.1 and broadcasting to 127.255.255.255. A listener on a
// single address also listens on the broadcast address, since a socket bound
// to one address does not hear broadcasts. Anything that is not a well-formed
// datagram of our key, version and sub-version is dropped without a log line
// and counted (see droppedDatagrams).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/net/discovery_datagram.h"
#include "net_settings.h"

namespace eng {

struct ReceivedBroadcast {
  std::string address;  // the sender's IPv4 address, "127.0.0.1"
  std::string text;     // its latest broadcast text
};

class NetworkDiscovery : public Component {
 public:
  // More senders than this are not kept: their datagrams are dropped.
  static constexpr std::size_t kMaxSenders = 64;
  // Datagrams read in one poll at most; the rest wait for the next frame, so
  // a flood cannot stall a frame.
  static constexpr int kMaxDatagramsPerPoll = 64;

  // Read by Initialize. Port 0 lets a listener take a free
  // port (see listeningPort); a host needs a real one.
  int broadcastPort = net::Settings{}.discoveryPort;
  std::int32_t broadcastKey = net::Settings{}.broadcastKey;
  std::int32_t broadcastVersion = net::Settings{}.broadcastVersion;
  std::int32_t broadcastSubVersion = net::Settings{}.broadcastSubVersion;
  int broadcastInterval = static_cast<int>(net::Settings{}.broadcastIntervalMs);  // milliseconds
  std::string listenAddress = net::Settings{}.listenAddress;
  std::string broadcastAddress = net::Settings{}.broadcastAddress;
  // The host's text, read when broadcasting starts: UTF-8, at most 503 UTF-16 units.
  std::string broadcastData = "HELLO";

  NetworkDiscovery();
  ~NetworkDiscovery() override;

  // Takes the port, identity, interval and addresses of `settings`.
  void UseSettings(const net::Settings& settings);

  // Checks the settings and empties the table of senders. False, with a
  // logged error, when a setting is wrong or discovery is running.
  bool Initialize();
  // Listens on the discovery port, sharing it with other listeners.
  bool StartAsClient();
  // Broadcasts broadcastData at once and then every broadcastInterval.
  bool StartAsServer();
  // Stops listening or broadcasting; the table of senders stays.
  void StopBroadcast();

  // Reads what arrived and sends when the interval is up. The engine calls
  // it every frame with unscaled time, so a paused game keeps discovering.
  void Poll(float unscaledDeltaTime);

  bool running() const { return listening_ || broadcasting_; }
  bool isListening() const { return listening_; }
  bool isBroadcasting() const { return broadcasting_; }
  const std::vector<ReceivedBroadcast>& broadcastsReceived() const { return received_; }
  // The port a listener is bound to (0 while not listening).
  std::uint16_t listeningPort() const;

  // Datagrams heard and passed on, and those dropped, in all or by reason.
  std::uint64_t acceptedDatagrams() const { return accepted_; }
  std::uint64_t droppedDatagrams() const;
  std::uint64_t droppedDatagrams(net::DatagramFault fault) const { return dropped_[static_cast<std::size_t>(fault)]; }

  // Every well-formed broadcast of our identity, also repeats from one sender.
  virtual void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The settings as Initialize found them.
  struct Endpoints {
    std::uint32_t listen = 0;
    std::uint32_t target = 0;
    std::uint16_t port = 0;
    net::DiscoveryIdentity identity;
    int intervalMs = 500;
  };
  bool Resolve(Endpoints& out, const char* action) const;
  bool CheckStart(const char* action);
  void SendBroadcast();
  void Handle(std::span<const std::uint8_t> bytes, std::size_t size, std::uint32_t from);
  void Drop(net::DatagramFault fault) { ++dropped_[static_cast<std::size_t>(fault)]; }

  bool initialized_ = false;
  bool listening_ = false;
  bool broadcasting_ = false;
  Endpoints endpoints_;
  struct Sockets;  // the system's sockets, kept out of this header
  std::unique_ptr<Sockets> sockets_;
  std::vector<std::uint8_t> datagram_;  // what a host sends
  float sinceSend_ = 0;
  bool sendFailing_ = false;  // logs a send failure once until a send works again
  std::vector<ReceivedBroadcast> received_;
  std::uint64_t accepted_ = 0;
  std::array<std::uint64_t, static_cast<std::size_t>(net::DatagramFault::Count)> dropped_{};
};

}  // namespace eng
