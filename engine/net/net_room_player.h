// The room player: one per connection, made by the lobby manager when the
// connection adds a player in the lobby scene, kept across scenes. Its own
// state (the ready-to-begin flag and the slot) has a mask of its own and is
// written before a derived class's state.
#pragma once

#include "engine/net/net_behaviour.h"

namespace eng {

class NetRoomPlayer : public NetBehaviour {
 public:
  std::string_view netClassName() const override { return "NetRoomPlayer"; }

  bool readyToBegin() const { return readyToBegin_; }
  int slot() const { return slot_; }
  void SetReadyToBegin(bool ready) { SetSyncVarIn(roomDirty_, readyToBegin_, ready, 1u); }
  void SetSlot(int slot) { SetSyncVarIn(roomDirty_, slot_, slot, 2u); }

  // On the owning client: asks the host to set this player's flag.
  void SendReadyToBeginMessage(bool ready);

  void OnNetStart() override;
  // Derived classes call these first, then write or read their own state.
  bool OnSerialize(NetWriter& writer, bool initial) override;
  void OnDeserialize(NetReader& reader, bool initial) override;
  bool IsDirty() const override { return roomDirty_ != 0 || NetBehaviour::IsDirty(); }
  void ClearAllDirty() override {
    roomDirty_ = 0;
    NetBehaviour::ClearAllDirty();
  }

 private:
  bool readyToBegin_ = false;
  int slot_ = 0;
  std::uint32_t roomDirty_ = 0;
};

}  // namespace eng
