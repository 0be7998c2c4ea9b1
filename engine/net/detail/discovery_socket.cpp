#include "engine/net/detail/discovery_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

namespace eng::net::detail {

namespace {

sockaddr_in ToSockaddr(std::uint32_t address, std::uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(address);
  sa.sin_port = htons(port);
  return sa;
}

std::string SystemError(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

bool SetFlag(int fd, int level, int name, std::string_view what, std::string& error) {
  const int on = 1;
  if (setsockopt(fd, level, name, &on, sizeof on) == 0) return true;
  error = SystemError(what);
  return false;
}

}  // namespace

std::optional<std::uint32_t> ParseIpv4(std::string_view text) {
  std::uint32_t address = 0;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (p == end || *p != '.') return std::nullopt;
      ++p;
    }
    // from_chars takes no sign or blank; at most three digits keep "0001" out.
    unsigned value = 0;
    auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc() || next - p > 3 || value > 255) return std::nullopt;
    address = address << 8 | value;
    p = next;
  }
  if (p != end) return std::nullopt;
  return address;
}

std::string FormatIpv4(std::uint32_t address) {
  return std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 0xFF) + "." +
         std::to_string(address >> 8 & 0xFF) + "." + std::to_string(address & 0xFF);
}

DiscoverySocket::~DiscoverySocket() { Close(); }

DiscoverySocket::DiscoverySocket(DiscoverySocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(std::exchange(other.port_, 0)) {}

DiscoverySocket& DiscoverySocket::operator=(DiscoverySocket&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    port_ = std::exchange(other.port_, 0);
  }
  return *this;
}

void DiscoverySocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  port_ = 0;
}

std::optional<DiscoverySocket> DiscoverySocket::Open(std::uint32_t address, std::uint16_t port, Options options,
                                                     std::string& error) {
  DiscoverySocket s;
  s.fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (s.fd_ < 0) {
    error = SystemError("cannot make a UDP socket");
    return std::nullopt;
  }
  // The kernel may hand a port-0 request with SO_REUSEADDR a port that other
  // sharing sockets already hold; set after binding, the port is a free one
  // and still shared with the listeners that join it.
  const bool shareFirst = options.reuseAddress && port != 0;
  if (shareFirst && !SetFlag(s.fd_, SOL_SOCKET, SO_REUSEADDR, "cannot share the port", error)) {
    return std::nullopt;
  }
  if (options.broadcast && !SetFlag(s.fd_, SOL_SOCKET, SO_BROADCAST, "cannot allow broadcasts", error)) {
    return std::nullopt;
  }
#ifdef SO_BINDTODEVICE
  // A loopback sender stays on the loopback device. Binding to a device may
  // need privileges the player lacks; the loopback source address already
  // keeps the datagram on the machine, so a refusal is harmless.
  if (IsLoopback(address) && options.broadcast) {
    static constexpr char kLoopbackDevice[] = "lo";
    (void)setsockopt(s.fd_, SOL_SOCKET, SO_BINDTODEVICE, kLoopbackDevice, sizeof kLoopbackDevice);
  }
#endif
  const sockaddr_in sa = ToSockaddr(address, port);
  if (::bind(s.fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
    error = SystemError("cannot bind " + FormatIpv4(address) + ":" + std::to_string(port));
    return std::nullopt;
  }
  if (options.reuseAddress && !shareFirst &&
      !SetFlag(s.fd_, SOL_SOCKET, SO_REUSEADDR, "cannot share the port", error)) {
    return std::nullopt;
  }
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  if (::getsockname(s.fd_, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
    error = SystemError("cannot read the bound port");
    return std::nullopt;
  }
  s.port_ = ntohs(bound.sin_port);
  return s;
}

bool DiscoverySocket::SendTo(std::uint32_t address, std::uint16_t port, std::span<const std::uint8_t> bytes,
                             std::string& error) {
  const sockaddr_in to = ToSockaddr(address, port);
  ssize_t sent;
  do {
    sent = ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  } while (sent < 0 && errno == EINTR);
  if (sent == static_cast<ssize_t>(bytes.size())) return true;
  error = sent < 0 ? SystemError("cannot send to " + FormatIpv4(address) + ":" + std::to_string(port))
                   : "the datagram was sent only in part";
  return false;
}

std::optional<ReceivedDatagram> DiscoverySocket::Receive(std::span<std::uint8_t> buffer) {
  sockaddr_in from{};
  socklen_t length = sizeof from;
  ssize_t got;
  do {
    // MSG_TRUNC reports the datagram's full size, so an oversize one is told
    // apart from one that fits the buffer exactly.
    got = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &length);
  } while (got < 0 && errno == EINTR);
  // Nothing waiting, or an error the next datagram may not have: either way
  // this poll is done with the socket.
  if (got < 0) return std::nullopt;
  return ReceivedDatagram{static_cast<std::size_t>(got), ntohl(from.sin_addr.s_addr)};
}

}  // namespace eng::net::detail
