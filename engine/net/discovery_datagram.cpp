/*
 * Translates between a discovery message and its datagram bytes. The encoder turns UTF-8 into
 * UTF-16 units and puts the header in front; the decoder checks the header and sizes first and
 * then turns the units back into UTF-8. Both build the text in a local and touch their output only
 * after the last check, so a refusal leaves the caller's old value intact. Numbers are assembled
 * by shifts, which makes the result independent of the machine's byte order.
 */
#include "engine/net/discovery_datagram.h"

#include <array>
#include <cstring>

namespace eng::net {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic = {'D', 'S', 'K', 'F'};

// Needs four readable bytes at `p`, at any alignment. FE FF FF FF gives -2.
std::int32_t ReadInt32(const std::uint8_t* p) {
  const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                          std::uint32_t(p[3]) << 24;
  return static_cast<std::int32_t>(u);
}

void WriteInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
}

// `unit` must be below 0x10000; higher bits would be lost.
void WriteUnit(std::vector<std::uint8_t>& out, std::uint32_t unit) {
  out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
  out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// Expects a code point that is no surrogate and at most U+10FFFF, which the decoder ensures.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | cp >> 6));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | cp >> 12));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | cp >> 18));
    out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The code point that starts at `i` (which moves past it), or -1 when the
// bytes there are not well-formed UTF-8 (overlong, a surrogate, past U+10FFFF, cut off).
std::int32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto lead = static_cast<std::uint8_t>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  std::uint32_t cp = 0;
  // The smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
  // refused as overlong.
  std::uint32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return -1;
    const auto c = static_cast<std::uint8_t>(s[i]);
    if ((c & 0xC0) != 0x80) return -1;
    cp = cp << 6 | (c & 0x3F);
    ++i;
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return static_cast<std::int32_t>(cp);
}

}  // namespace

std::string_view DatagramFaultName(DatagramFault fault) {
  switch (fault) {
    case DatagramFault::None: return "none";
    case DatagramFault::Short: return "short";
    case DatagramFault::Long: return "long";
    case DatagramFault::BadHeader: return "bad header";
    case DatagramFault::BadLength: return "bad length";
    case DatagramFault::BadText: return "bad text";
    case DatagramFault::WrongIdentity: return "wrong identity";
    case DatagramFault::SenderTableFull: return "sender table full";
    case DatagramFault::Count: break;
  }
  // Reached by Count and by numbers outside the enum. The switch has no default, so compilers can
  // warn when a new fault lacks a name.
  return "unknown";
}

DatagramFault DecodeDiscoveryDatagram(std::span<const std::uint8_t> bytes, DiscoveryMessage& out) {
  if (bytes.size() > kMaxDiscoveryDatagramBytes) return DatagramFault::Long;
  if (bytes.size() < kDiscoveryHeaderBytes) return DatagramFault::Short;
  const std::uint8_t* p = bytes.data();
  if (std::memcmp(p, kMagic.data(), kMagic.size()) != 0) return DatagramFault::BadHeader;
  // The count sits after 4 bytes of magic and three 4-byte numbers; the check for a short datagram
  // has made these two bytes readable.
  const std::size_t units = std::size_t(p[16]) | std::size_t(p[17]) << 8;
  // An exact match, so 3 units need 24 bytes. It also keeps the reads of the loop below inside the
  // datagram.
  if (bytes.size() != kDiscoveryHeaderBytes + 2 * units) return DatagramFault::BadLength;

  std::string text;
  text.reserve(units);
  const std::uint8_t* t = p + kDiscoveryHeaderBytes;
  for (std::size_t k = 0; k < units; ++k) {
    const std::uint32_t unit = t[2 * k] | std::uint32_t(t[2 * k + 1]) << 8;
    if (unit < 0xD800 || unit > 0xDFFF) {
      AppendUtf8(text, unit);
      continue;
    }
    // A low surrogate cannot come first, and a high one in the last unit has no partner; the
    // second test also stops the read of `low` from passing the end.
    if (unit > 0xDBFF || k + 1 == units) return DatagramFault::BadText;
    const std::uint32_t low = t[2 * k + 2] | std::uint32_t(t[2 * k + 3]) << 8;
    if (low < 0xDC00 || low > 0xDFFF) return DatagramFault::BadText;
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra ++k skips the low half just
    // used.
    AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    ++k;
  }
  out.identity = {ReadInt32(p + 4), ReadInt32(p + 8), ReadInt32(p + 12)};
  out.text = std::move(text);
  return DatagramFault::None;
}

bool EncodeDiscoveryDatagram(const DiscoveryIdentity& identity, std::string_view text,
                             std::vector<std::uint8_t>& out, std::string& error) {
  std::vector<std::uint8_t> body;
  for (std::size_t i = 0; i < text.size();) {
    // NextCodePoint moves `i` even when it fails, so the start is kept for the error message.
    const std::size_t at = i;
    const std::int32_t cp = NextCodePoint(text, i);
    if (cp < 0) {
      error = "the broadcast text is not valid UTF-8 (at byte " + std::to_string(at) + ")";
      return false;
    }
    if (cp < 0x10000) {
      WriteUnit(body, static_cast<std::uint32_t>(cp));
    } else {
      // The decoder's pairing in reverse: U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D
      // and lower ten bits 0x200 give DE00.
      const std::uint32_t v = static_cast<std::uint32_t>(cp) - 0x10000;
      WriteUnit(body, 0xD800 + (v >> 10));
      WriteUnit(body, 0xDC00 + (v & 0x3FF));
    }
  }
  const std::size_t units = body.size() / 2;
  // The limit is (1024 - 18) / 2 = 503 units, which also keeps the count within the 16 bits
  // WriteUnit writes.
  if (units > kMaxDiscoveryTextUnits) {
    error = "the broadcast text needs " + std::to_string(units) + " UTF-16 units, more than the " +
            std::to_string(kMaxDiscoveryTextUnits) + " a datagram holds";
    return false;
  }
  out.assign(kMagic.begin(), kMagic.end());
  WriteInt32(out, identity.key);
  WriteInt32(out, identity.version);
  WriteInt32(out, identity.subVersion);
  WriteUnit(out, static_cast<std::uint32_t>(units));
  out.insert(out.end(), body.begin(), body.end());
  return true;
}

}  // namespace eng::net
