// The room broadcast: the text a host announces on the local network and
// what a listener makes of it. The text is "scene;room;now;max;" (every field
// followed by ";", the last one too), e.g. "Net2004;Room1;1;4;"; a listener
// keeps it as "address;" + text. The format has no escape, so the host turns
// a ";" in the room name into the full-width "；" and keeps the name short
// enough for a row of the room list.
//
// Everything here is a pure function of its input: what a stranger on the
// network sends cannot throw, overflow or grow without end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace room {

// Characters (code points) of a room name that a host broadcasts.
inline constexpr std::size_t kMaxRoomNameChars = 24;
// Senders a listener keeps; later ones are dropped.
inline constexpr std::size_t kMaxRooms = 64;

// The name as a host broadcasts it: ";" becomes "；", at most 24 characters.
std::string SafeRoomName(std::string_view name);

// The broadcast text of a room (the name made safe first).
std::string BroadcastText(std::string_view sceneName, std::string_view roomName, int nowPlayer, int maxPlayer);

// A decimal count as a peer wrote it: optional sign and digits only, within
// int; anything else (empty, "x", 10^12, "4 ") is 0.
int ParseCount(std::string_view text);

// One kept broadcast, split.
struct RoomEntry {
  std::string ip;
  std::string sceneName;
  std::string roomName;
  int nowPlayer = 0;
  int maxPlayer = 0;
};

// Splits "address;scene;room;now;max;" at ";". Missing pieces stay empty
// (counts 0); pieces after the fifth are ignored.
RoomEntry ParseEntry(std::string_view entry);

// The broadcasts a listener heard since the last clear, one per sender (the
// first heard; a host repeats the same text every interval), at most
// kMaxRooms senders, in the order they were first heard.
class RoomBook {
 public:
  // False when the sender is already known or the book is full.
  bool Add(std::string_view fromAddress, std::string_view data);
  void Clear() { entries_.clear(); }
  // "address;" + text of each sender.
  const std::vector<std::string>& entries() const { return entries_; }
  // The first entry of `address`, or nullptr.
  const std::string* Find(std::string_view address) const;

 private:
  std::vector<std::string> entries_;
};

}  // namespace room
