/*
 * Decodes values from a byte span the reader does not own, moving position_ forward as it goes.
 * Reads reach the bytes through Take, which checks the bounds, and composed reads such as
 * ReadVector3 build on the smaller ones. The first failure is kept in error_, and from then on
 * Take refuses, so callers may chain reads and test once. An output argument is assigned only
 * after its value has passed the checks.
 */
#include "engine/net/net_reader.h"

#include <bit>
#include <cmath>

namespace eng {
namespace {

// Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF),
// checked in place: every string a peer sends passes through here.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0, n = text.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The lead byte gives the sequence length. 0 marks a byte that cannot lead: a continuation
    // byte (0x80 to 0xBF), or 0xC0 and 0xC1, which could only start overlong forms.
    std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    // The length test must come before text[i + 1] is read. Since i < n here, the subtraction
    // cannot wrap.
    if (length == 0 || c > 0xF4 || n - i < length) return false;
    auto b1 = static_cast<unsigned char>(text[i + 1]);
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
    if (b1 < low || b1 > high) return false;
    // The remaining bytes need only the 10xxxxxx form, because the second byte has already settled
    // the range.
    for (std::size_t k = 2; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

// Returns false in every case so that callers can write "return Fail(...)". The reason must not be
// empty, since ok() tests error_ for emptiness.
bool NetReader::Fail(std::string reason) {
  if (error_.empty()) error_ = std::move(reason);
  return false;
}

bool NetReader::Take(std::size_t count, const std::uint8_t*& at, const char* what) {
  if (!ok()) return false;
  // Comparing count with what remains, instead of adding it to position_, cannot overflow however
  // large count is. A refused take leaves position_ where it was.
  if (count > remaining()) {
    return Fail(std::string(what) + " runs past the end (" + std::to_string(count) + " bytes wanted, " +
                std::to_string(remaining()) + " left)");
  }
  at = bytes_.data() + position_;
  position_ += count;
  return true;
}

// Each byte carries seven bits, lowest group first, with the high bit set while more follow. The
// bytes AC 02 give 0x2C | (2 << 7) = 44 + 256 = 300.
bool NetReader::ReadPacked(std::uint32_t& value) {
  std::uint32_t result = 0;
  for (int i = 0; i < 5; ++i) {
    const std::uint8_t* at = nullptr;
    if (!Take(1, at, "packed integer")) return false;
    std::uint8_t byte = *at;
    // The fifth byte holds the top 4 bits only; anything more is overlong.
    if (i == 4 && byte > 0x0F) return Fail("packed integer is longer than 32 bits");
    // One form per value: a zero last byte after the first makes a longer
    // spelling of a shorter number, which two peers could read differently.
    if (i > 0 && byte == 0) return Fail("packed integer is longer than its shortest form");
    result |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * i);
    if (!(byte & 0x80)) {
      value = result;
      return true;
    }
  }
  return Fail("packed integer is longer than 5 bytes");
}

// The bits are cast without any sign folding, so a negative number takes all five bytes: -1 is FF
// FF FF FF 0F.
bool NetReader::ReadInt(std::int32_t& value) {
  std::uint32_t bits = 0;
  if (!ReadPacked(bits)) return false;
  value = static_cast<std::int32_t>(bits);
  return true;
}

bool NetReader::ReadEnum(std::int32_t& value) {
  const std::uint8_t* at = nullptr;
  if (!Take(4, at, "4-byte integer")) return false;
  std::uint32_t bits = 0;
  // Assembles the value low byte first whatever the machine's own byte order: 01 02 00 00 gives
  // 513.
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(at[i]) << (8 * i);
  value = static_cast<std::int32_t>(bits);
  return true;
}

bool NetReader::ReadFloat(float& value) {
  std::int32_t bits = 0;
  if (!ReadEnum(bits)) return false;
  float f = std::bit_cast<float>(bits);
  // A NaN or infinity from a peer would poison positions and timers for good.
  if (!std::isfinite(f)) return Fail("float is not a finite number");
  value = f;
  return true;
}

bool NetReader::ReadBool(bool& value) {
  const std::uint8_t* at = nullptr;
  if (!Take(1, at, "bool")) return false;
  if (*at > 1) return Fail("bool byte is " + std::to_string(*at) + ", not 0 or 1");
  value = *at == 1;
  return true;
}

bool NetReader::ReadString(std::string& text) {
  std::uint32_t count = 0;
  if (!ReadPacked(count)) return false;
  if (count > kMaxStringBytes) {
    return Fail("string of " + std::to_string(count) + " bytes is longer than " + std::to_string(kMaxStringBytes));
  }
  const std::uint8_t* at = nullptr;
  if (!Take(count, at, "string")) return false;
  std::string_view raw(reinterpret_cast<const char*>(at), count);
  if (!IsValidUtf8(raw)) return Fail("string is not valid UTF-8");
  text.assign(raw);
  return true;
}

bool NetReader::ReadVector3(Vector3& v) {
  float x = 0, y = 0, z = 0;
  if (!ReadFloat(x) || !ReadFloat(y) || !ReadFloat(z)) return false;
  v = Vector3{x, y, z};
  return true;
}

bool NetReader::ReadQuaternion(Quaternion& q) {
  float x = 0, y = 0, z = 0, w = 0;
  if (!ReadFloat(x) || !ReadFloat(y) || !ReadFloat(z) || !ReadFloat(w)) return false;
  // The wire order is x, y, z, w, but the constructor takes w first.
  q = Quaternion(w, x, y, z);
  return true;
}

bool NetReader::ReadNetId(NetworkInstanceId& id) { return ReadPacked(id.value); }

bool NetReader::ReadObject(NetIdentity*& identity) {
  NetworkInstanceId id;
  if (!ReadNetId(id)) return false;
  // An id that resolves to nothing is not a read failure. The method still returns true, so
  // callers must check the pointer as well.
  identity = (id.value != 0 && resolver_ && *resolver_) ? (*resolver_)(id) : nullptr;
  return true;
}

bool NetReader::ReadU16(std::uint16_t& value) {
  const std::uint8_t* at = nullptr;
  if (!Take(2, at, "16-bit integer")) return false;
  value = static_cast<std::uint16_t>(at[0] | (at[1] << 8));
  return true;
}

bool NetReader::ReadBytes(std::size_t count, std::span<const std::uint8_t>& out) {
  const std::uint8_t* at = nullptr;
  if (!Take(count, at, "bytes")) return false;
  // This is a view into the reader's bytes, not a copy, and must not outlive them.
  out = std::span<const std::uint8_t>(at, count);
  return true;
}

bool NetReader::ExpectEnd() {
  if (!ok()) return false;
  if (remaining() != 0) return Fail(std::to_string(remaining()) + " bytes left unread");
  return true;
}

}  // namespace eng
