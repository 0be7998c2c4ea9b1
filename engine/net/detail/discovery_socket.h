// The plain UDP sockets of room discovery, on POSIX. Addresses are IPv4 in
// host byte order, so no system header leaks past this file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace eng::net::detail {

inline constexpr std::uint32_t kAnyAddress = 0;  // 0.0.0.0

// "a.b.c.d" with each part 0 to 255, nothing else.
std::optional<std::uint32_t> ParseIpv4(std::string_view text);
std::string FormatIpv4(std::uint32_t address);
inline bool IsLoopback(std::uint32_t address) { return (address >> 24) == 127; }

struct ReceivedDatagram {
  std::size_t size = 0;  // as sent: more than the buffer held when it was cut off
  std::uint32_t from = 0;
};

// One non-blocking UDP socket, closed with its owner.
class DiscoverySocket {
 public:
  struct Options {
    bool reuseAddress = false;  // share the port with other listeners
    bool broadcast = false;     // may send to a broadcast address
  };

  DiscoverySocket() = default;
  ~DiscoverySocket();
  DiscoverySocket(DiscoverySocket&& other) noexcept;
  DiscoverySocket& operator=(DiscoverySocket&& other) noexcept;
  DiscoverySocket(const DiscoverySocket&) = delete;
  DiscoverySocket& operator=(const DiscoverySocket&) = delete;

  // Bound to address:port (port 0: a free one). Empty, with `error` set, on failure.
  static std::optional<DiscoverySocket> Open(std::uint32_t address, std::uint16_t port, Options options,
                                             std::string& error);

  bool isOpen() const { return fd_ >= 0; }
  std::uint16_t localPort() const { return port_; }

  bool SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes,
              std::string& error);
  // The next waiting datagram, copied into `buffer` (cut to its size), or
  // nothing when none waits.
  std::optional<ReceivedDatagram> Receive(std::span<std::uint8_t> buffer);

 private:
  void Close();

  int fd_ = -1;
  std::uint16_t port_ = 0;
};

}  // namespace eng::net::detail
