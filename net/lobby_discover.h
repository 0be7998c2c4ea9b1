// Room discovery of the lobby window: the engine's discovery component,
// keeping what it heard for the room list. One entry per sender, the first
// it heard, at most 64 senders (room::RoomBook): a host repeats its text
// every interval and a crowded or hostile network must not grow the list.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/net/discovery.h"
#include "net/room_broadcast.h"

class LobbyDiscover : public eng::NetworkDiscovery {
 public:
  // The first that started and still exists.
  static eng::Ref<LobbyDiscover> instan;

  // "address;" + text of each sender heard since the last clear.
  const std::vector<std::string>& roomStrList() const { return rooms_.entries(); }
  const room::RoomBook& rooms() const { return rooms_; }
  void ClearRooms() { rooms_.Clear(); }

  void Start() override;
  void OnReceivedBroadcast(const std::string& fromAddress, const std::string& data) override;

 private:
  room::RoomBook rooms_;
};
