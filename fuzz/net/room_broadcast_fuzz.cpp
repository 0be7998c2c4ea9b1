// The room broadcast as a stranger on the network may send it, and room
// names as a player may type them. The parser never fails; a safe name has
// no ";", at most 24 characters and well-formed text; a broadcast built
// from any name reads back with its own counts; the book never holds more
// than its cap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/utf8.h"
#include "net/room_broadcast.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // libFuzzer may pass no pointer for an empty input.
  const std::string_view input =
      size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);

  const room::RoomEntry entry = room::ParseEntry(input);
  if (entry.ip.size() + entry.sceneName.size() + entry.roomName.size() > input.size()) std::abort();
  room::ParseCount(input);

  const std::string safe = room::SafeRoomName(input);
  if (safe.find(';') != std::string::npos || eng::ToValidUtf8(safe) != safe) std::abort();
  std::size_t chars = 0;
  for (unsigned char c : safe) chars += (c & 0xC0) != 0x80 ? 1 : 0;
  if (chars > room::kMaxRoomNameChars) std::abort();

  const room::RoomEntry back = room::ParseEntry("127.0.0.2;" + room::BroadcastText("Net1004", input, 3, -7));
  if (back.roomName != safe || back.nowPlayer != 3 || back.maxPlayer != -7 || back.sceneName != "Net1004") std::abort();

  room::RoomBook book;
  for (std::size_t at = 0; at < input.size(); at += 3) book.Add(input.substr(at, 3), input);
  if (book.entries().size() > room::kMaxRooms) std::abort();
  return 0;
}
