/*
 * Appends values to the end of one byte buffer, with the composite forms built from the simpler
 * ones: strings and object references start from WritePacked, and vectors go through WriteFloat to
 * WriteEnum's four bytes.
 */
#include "engine/net/net_writer.h"

#include <bit>
#include <cstring>

#include "engine/net/net_identity.h"

namespace eng {

// Emits seven bits at a time, lowest first, with the high bit marking that more follow. 300
// becomes 0xAC 0x02, and 0 still takes one byte.
void NetWriter::WritePacked(std::uint32_t value) {
  while (value >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(value));
}

void NetWriter::WriteEnum(std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void NetWriter::WriteFloat(float value) { WriteEnum(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value))); }

// The prefix counts bytes, not characters.
void NetWriter::WriteString(std::string_view text) {
  WritePacked(static_cast<std::uint32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void NetWriter::WriteVector3(const Vector3& v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
  WriteFloat(v.z);
}

void NetWriter::WriteQuaternion(const Quaternion& q) {
  WriteFloat(q.x);
  WriteFloat(q.y);
  WriteFloat(q.z);
  WriteFloat(q.w);
}

void NetWriter::WriteObject(const NetIdentity* identity) { WriteNetId(identity ? identity->netId() : NetworkInstanceId{}); }

void NetWriter::WriteU16(std::uint16_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void NetWriter::WriteBytes(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

}  // namespace eng
