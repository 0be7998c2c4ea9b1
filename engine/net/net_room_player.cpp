/*
 * Serialises a room player's ready flag and slot, and sends the owning client's request to change
 * the flag. The request leaves the local flag alone. Initial state carries both fields, while an
 * update carries a mask and just the fields it marks.
 */
#include "engine/net/net_room_player.h"

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/net/net_runtime.h"

namespace eng {

void NetRoomPlayer::SendReadyToBeginMessage(bool ready) {
  NetRuntime* r = runtime();
  if (!r || !r->clientActive() || !hasAuthority()) {
    Log::Warning("Net: a ready-to-begin message needs this peer's own room player");
    return;
  }
  r->SendReadyToBegin(ready);
}

void NetRoomPlayer::OnNetStart() { object().MarkPersistent(); }

bool NetRoomPlayer::OnSerialize(NetWriter& writer, bool initial) {
  if (initial) {
    writer.WriteBool(readyToBegin_);
    writer.WriteInt(slot_);
    return true;
  }
  // The mask is written even when it is 0, because OnDeserialize expects one at the start of each
  // update.
  writer.WritePacked(roomDirty_);
  if (roomDirty_ & 1u) writer.WriteBool(readyToBegin_);
  if (roomDirty_ & 2u) writer.WriteInt(slot_);
  return roomDirty_ != 0;
}

void NetRoomPlayer::OnDeserialize(NetReader& reader, bool initial) {
  std::uint32_t mask = 3;
  if (!initial && !ReadDirtyMask(reader, mask, 2)) return;
  if (mask & 1u) reader.ReadBool(readyToBegin_);
  if (mask & 2u) reader.ReadInt(slot_);
}

}  // namespace eng
