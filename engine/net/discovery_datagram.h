// The room-discovery datagram: what a host broadcasts so that players on the
// same network can list its room. Little-endian throughout:
//   "DSKF"                 4 bytes, marks our datagrams among anything else on the port
//   key, version, sub-ver  int32 each; a listener hears only its own three
//   count                  u16, UTF-16 code units of the text
//   text                   count units, UTF-16LE
// The whole datagram is exactly 18 + 2 * count bytes and at most 1,024.
// Decoding never trusts the sender: every size is checked against the bytes
// that arrived, and the text must be well-formed UTF-16 (no lone surrogate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::net {

inline constexpr std::size_t kDiscoveryHeaderBytes = 18;
inline constexpr std::size_t kMaxDiscoveryDatagramBytes = 1024;
inline constexpr std::size_t kMaxDiscoveryTextUnits = (kMaxDiscoveryDatagramBytes - kDiscoveryHeaderBytes) / 2;

// The three numbers that must match for a listener to hear a host: one game
// and one protocol generation (see settings/net.cfg).
struct DiscoveryIdentity {
  std::int32_t key = 0;
  std::int32_t version = 0;
  std::int32_t subVersion = 0;
  bool operator==(const DiscoveryIdentity&) const = default;
};

// Why a datagram was not heard. The decoder gives the first five; the
// discovery component adds the last two.
enum class DatagramFault : std::uint8_t {
  None,
  Short,            // fewer bytes than the header
  Long,             // more than 1,024 bytes
  BadHeader,        // not "DSKF"
  BadLength,        // the count does not give the datagram's size (odd-sized ones too)
  BadText,          // an unpaired surrogate
  WrongIdentity,    // another key, version or sub-version
  SenderTableFull,  // a new sender while the table of senders is full
  Count
};
std::string_view DatagramFaultName(DatagramFault fault);

struct DiscoveryMessage {
  DiscoveryIdentity identity;
  std::string text;  // UTF-8
};

// Fills `out` only when the datagram is well formed (returns None).
DatagramFault DecodeDiscoveryDatagram(std::span<const std::uint8_t> bytes, DiscoveryMessage& out);

// The datagram for `text` (UTF-8). Returns false with `error` set when the
// text is not valid UTF-8 or needs more than kMaxDiscoveryTextUnits units.
bool EncodeDiscoveryDatagram(const DiscoveryIdentity& identity, std::string_view text,
                             std::vector<std::uint8_t>& out, std::string& error);

}  // namespace eng::net
