// What the defence and world client calls of the player object share: which
// peer a copy is on, and the look-ups of the names, indices and ids a peer
// sends. A look-up that misses refuses the message (one counted line, see
// netcat::Refuse) and returns none, so the caller changes nothing. The
// reasons are fixed texts: a flood of different bad values still writes one
// line a second.
#pragma once

#include <string_view>

#include "engine/core/network_id.h"
#include "net/net_catalogue.h"

namespace eng {
class Object;
}
class NetGamePlayer;
class PropBase;
class RoleBase;

namespace worldsync {

template <auto Body>
constexpr const netcat::MessageInfo& Info() {
  return netcat::Message<Body>::info;
}

// This copy is on the host: the peer that decided what a client call
// mirrors. Outside network play, the device that hosts the offline match.
bool OnHost(const NetGamePlayer& player);
// This copy is this peer's own player object.
bool OwnedHere(const NetGamePlayer& player);

// The role of the player object `id` names in the lobby's dictionary.
RoleBase* RoleOf(eng::NetworkInstanceId id, const netcat::MessageInfo& message);
// The role on the player object's own role object.
RoleBase* RoleOf(const NetGamePlayer& player, const netcat::MessageInfo& message);

// A child name a peer sent: one plain path segment.
bool PlainName(std::string_view name, std::string_view what, const netcat::MessageInfo& message);
// An index a peer sent: 0 to count − 1. The host sends −1 for "none", which
// is a miss; anything lower is a malformed value.
bool IndexIn(int index, int count, std::string_view what, const netcat::MessageInfo& message);

// Numbers a prop the host spawned for everybody: the next id of `host`'s
// counter (the first is 1), written on the prop and kept in its allDrop.
int NumberProp(NetGamePlayer& host, eng::Object& go, PropBase& prop);

}  // namespace worldsync
