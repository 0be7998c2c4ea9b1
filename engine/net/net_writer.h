// Writes the layer's argument and state forms into a growing byte buffer.
//
// Forms: packed u32 is LEB128 in its shortest form (at most 5 bytes); an int is its 32 bits
// packed; an enumeration is a 4-byte little-endian int32; a float is
// binary32 little-endian; a bool is one byte 0 or 1; a string is its packed
// byte count followed by UTF-8; vectors and quaternions are their floats
// (x, y, z[, w]); a network id is packed, 0 for none.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/network_id.h"

namespace eng {

class NetIdentity;

class NetWriter {
 public:
  void WritePacked(std::uint32_t value);
  void WriteInt(std::int32_t value) { WritePacked(static_cast<std::uint32_t>(value)); }
  void WriteEnum(std::int32_t value);
  void WriteFloat(float value);
  void WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
  // Text longer than the form allows, or not UTF-8, is the caller's fault:
  // the reader refuses it, so it is written as is and the peer drops it.
  void WriteString(std::string_view text);
  void WriteVector3(const Vector3& v);
  void WriteQuaternion(const Quaternion& q);
  void WriteNetId(NetworkInstanceId id) { WritePacked(id.value); }
  // An object reference: the object's network id, 0 for none.
  void WriteObject(const NetIdentity* identity);
  void WriteU16(std::uint16_t value);
  void WriteBytes(std::span<const std::uint8_t> bytes);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  std::size_t size() const { return bytes_.size(); }
  void Clear() { bytes_.clear(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace eng
