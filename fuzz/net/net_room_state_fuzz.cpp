// The room player's state reader, initial and incremental.
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/net/net_room_player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made once and never destroyed: at exit the handle table it needs may be gone.
  static eng::Engine* engine = new eng::Engine;
  static eng::NetRoomPlayer& player = engine->CreateObject("Room").AddComponent<eng::NetRoomPlayer>();
  if (size == 0) return 0;
  eng::NetReader reader(std::span<const std::uint8_t>(data + 1, size - 1));
  player.OnDeserialize(reader, (data[0] & 1) != 0);
  reader.ExpectEnd();
  return 0;
}
