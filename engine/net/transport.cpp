/*
 * Maps each disconnect reason to a short phrase that the runtime puts in its log lines.
 */
#include "engine/net/transport.h"

namespace eng {

const char* DisconnectReasonName(DisconnectReason reason) {
  switch (reason) {
    case DisconnectReason::None: return "none";
    case DisconnectReason::Closed: return "closed by the other side";
    case DisconnectReason::Timeout: return "timed out";
    case DisconnectReason::RoomFull: return "the room is full";
    case DisconnectReason::NotInLobby: return "the game has started";
    case DisconnectReason::Mismatch: return "the game versions differ";
    case DisconnectReason::Flood: return "too much traffic";
    case DisconnectReason::TooMuchWaiting: return "too much data waiting";
    case DisconnectReason::ConnectFailed: return "could not connect";
  }
  // Reached for numbers outside the enumerators, which the enumeration's fixed underlying type can
  // hold, so callers get text and not null.
  return "unknown";
}

}  // namespace eng
