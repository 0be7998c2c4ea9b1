/*
 * Turns each message struct into body bytes and back, with each Read taking the fields in the
 * order the matching Write put them. Many field reads go unchecked because a failed NetReader
 * refuses later reads too, so the closing ExpectEnd or ok() reports the failure. State and call
 * bodies end in raw bytes without a length and take whatever remains. A failed Read may leave the
 * struct partly filled, so use it only after a true result.
 */
#include "engine/net/net_messages.h"

namespace eng {

void Write(NetWriter& w, const HelloMessage& m) {
  w.WritePacked(m.protocolVersion);
  // The 64-bit hash travels as two fixed four-byte halves, low half first.
  w.WriteEnum(static_cast<std::int32_t>(m.tableHash & 0xFFFFFFFFu));
  w.WriteEnum(static_cast<std::int32_t>(m.tableHash >> 32));
}

bool Read(NetReader& r, HelloMessage& m) {
  std::int32_t low = 0, high = 0;
  r.ReadPacked(m.protocolVersion);
  r.ReadEnum(low);
  r.ReadEnum(high);
  // Both halves pass through uint32 first. A low half with its top bit set is a negative int32,
  // and widening it directly would fill the upper 32 bits with ones.
  m.tableHash = static_cast<std::uint32_t>(low) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32);
  return r.ExpectEnd();
}

void Write(NetWriter& w, const SpawnMessage& m) {
  w.WriteNetId(m.netId);
  w.WriteBool(m.sceneObject);
  if (m.sceneObject) {
    w.WritePacked(m.sceneIndex);
  } else {
    w.WriteString(m.templateName);
  }
  w.WriteBool(m.owned);
  w.WriteVector3(m.position);
  w.WriteQuaternion(m.rotation);
  w.WritePacked(static_cast<std::uint32_t>(m.states.size()));
  for (const auto& state : m.states) {
    w.WritePacked(static_cast<std::uint32_t>(state.size()));
    w.WriteBytes(state);
  }
}

bool Read(NetReader& r, SpawnMessage& m) {
  r.ReadNetId(m.netId);
  r.ReadBool(m.sceneObject);
  if (m.sceneObject) {
    r.ReadPacked(m.sceneIndex);
  } else {
    r.ReadString(m.templateName);
  }
  r.ReadBool(m.owned);
  r.ReadVector3(m.position);
  r.ReadQuaternion(m.rotation);
  std::uint32_t count = 0;
  if (!r.ReadPacked(count)) return false;
  // The count is bounded before the loop, so a short body cannot ask for a huge number of states:
  // 64 passes, 65 fails.
  if (count > SpawnMessage::kMaxBehaviours) return r.Fail("spawn names " + std::to_string(count) + " behaviours");
  if (m.netId.value == 0) return r.Fail("spawn of network id 0");
  m.states.clear();
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    std::span<const std::uint8_t> bytes;
    if (!r.ReadPacked(length) || !r.ReadBytes(length, bytes)) return false;
    m.states.emplace_back(bytes.begin(), bytes.end());
  }
  return r.ExpectEnd();
}

void Write(NetWriter& w, const DestroyMessage& m) { w.WriteNetId(m.netId); }

bool Read(NetReader& r, DestroyMessage& m) {
  r.ReadNetId(m.netId);
  return r.ExpectEnd();
}

void Write(NetWriter& w, const OwnerMessage& m) {
  w.WriteNetId(m.netId);
  w.WriteBool(m.owned);
}

bool Read(NetReader& r, OwnerMessage& m) {
  r.ReadNetId(m.netId);
  r.ReadBool(m.owned);
  return r.ExpectEnd();
}

void Write(NetWriter& w, const StateMessage& m) {
  w.WriteNetId(m.netId);
  w.WritePacked(m.behaviourIndex);
  w.WriteBytes(m.state);
}

bool Read(NetReader& r, StateMessage& m) {
  r.ReadNetId(m.netId);
  r.ReadPacked(m.behaviourIndex);
  if (!r.ok()) return false;
  // The span points into the reader's buffer instead of copying, so the state is usable only while
  // those bytes live. Spawn states, by contrast, are copied.
  r.ReadBytes(r.remaining(), m.state);
  return r.ok();
}

void Write(NetWriter& w, const SceneChangeMessage& m) { w.WriteString(m.sceneName); }

bool Read(NetReader& r, SceneChangeMessage& m) {
  r.ReadString(m.sceneName);
  return r.ExpectEnd();
}

void Write(NetWriter& w, const ReadyToBeginMessage& m) { w.WriteBool(m.ready); }

bool Read(NetReader& r, ReadyToBeginMessage& m) {
  r.ReadBool(m.ready);
  return r.ExpectEnd();
}

void Write(NetWriter& w, const CallMessage& m) {
  // A negative id keeps its bits through this cast, and ReadInt casts them back.
  w.WritePacked(static_cast<std::uint32_t>(m.messageId));
  w.WriteNetId(m.netId);
  w.WriteBytes(m.arguments);
}

bool Read(NetReader& r, CallMessage& m) {
  r.ReadInt(m.messageId);
  r.ReadNetId(m.netId);
  if (!r.ok()) return false;
  r.ReadBytes(r.remaining(), m.arguments);
  return r.ok();
}

bool ReadEmpty(NetReader& r) { return r.ExpectEnd(); }

}  // namespace eng
