// Reads the forms of net_writer.h, every read bounds-checked. The first
// fault stops the reader: later reads fail too and `error()` says what went
// wrong first, so a message body can read everything and check once.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/math.h"
#include "engine/core/network_id.h"

namespace eng {

class NetIdentity;

class NetReader {
 public:
  static constexpr std::size_t kMaxStringBytes = 1024;

  explicit NetReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ReadPacked(std::uint32_t& value);
  bool ReadInt(std::int32_t& value);
  bool ReadEnum(std::int32_t& value);
  bool ReadFloat(float& value);  // finite only
  bool ReadBool(bool& value);    // 0 or 1 only
  bool ReadString(std::string& text);  // valid UTF-8, at most kMaxStringBytes
  bool ReadVector3(Vector3& v);
  bool ReadQuaternion(Quaternion& q);
  bool ReadNetId(NetworkInstanceId& id);
  // The receiver's copy of a referenced object, or nullptr for none and for
  // an object this peer does not hold (needs a resolver, else none).
  bool ReadObject(NetIdentity*& identity);
  bool ReadU16(std::uint16_t& value);
  bool ReadBytes(std::size_t count, std::span<const std::uint8_t>& out);

  // Convenience forms that return a default once the reader has failed.
  std::int32_t Int() { std::int32_t v = 0; ReadInt(v); return v; }
  std::int32_t Enum() { std::int32_t v = 0; ReadEnum(v); return v; }
  float Float() { float v = 0; ReadFloat(v); return v; }
  bool Bool() { bool v = false; ReadBool(v); return v; }
  std::string String() { std::string v; ReadString(v); return v; }
  Vector3 Vec3() { Vector3 v{0, 0, 0}; ReadVector3(v); return v; }
  Quaternion Quat() { Quaternion q{1, 0, 0, 0}; ReadQuaternion(q); return q; }
  NetworkInstanceId NetId() { NetworkInstanceId v; ReadNetId(v); return v; }
  NetIdentity* Object() { NetIdentity* v = nullptr; ReadObject(v); return v; }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  std::size_t remaining() const { return bytes_.size() - position_; }
  std::size_t position() const { return position_; }
  // Fails the reader when bytes are left: a message must be read whole.
  bool ExpectEnd();
  // Fails the reader with the caller's reason (a value out of its range).
  bool Fail(std::string reason);

  using Resolver = std::function<NetIdentity*(NetworkInstanceId)>;
  void SetResolver(const Resolver* resolver) { resolver_ = resolver; }

 private:
  bool Take(std::size_t count, const std::uint8_t*& at, const char* what);

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  std::string error_;
  const Resolver* resolver_ = nullptr;
};

}  // namespace eng
