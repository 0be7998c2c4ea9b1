// The relay of the "net_" events: gameplay never calls the network; it
// raises a hub event, and one listener per event tests its relay guard and
// either calls a send method of the local player object (or the enemy
// manager), or acts on this peer (a status card, a revive zone, the shared
// drop table, a ready button). The guards make an action a message on one
// peer only: a player's own action on the peer that owns the player, a
// world event on the host; the replay on the other peers raises the event
// again and stops at the guard, so nothing echoes.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/network_id.h"

class NetGamePlayer;

namespace netrelay {

enum class Guard {
  Own,   // networked, and the event's player object is the local one
  Host,  // networked, and this device hosts
  Net,   // networked
  Card,  // networked, and the event's player object has its status card
  None,  // always
};

// The player object an event passing `guard` acts through (the one under
// `id` for Own and Card, else the local one), or nullptr when the guard
// stops the event. A None event passes with the local player object, which
// may be nullptr.
struct Admission {
  bool passes = false;
  NetGamePlayer* player = nullptr;
};
Admission Admit(Guard guard, eng::NetworkInstanceId id = {});

// Registers the listeners, "net_BtnSetActive" first and "net_RemovePropDic"
// last; each lasts while `owner` does.
void RegisterListeners(const eng::Tracked& owner);

}  // namespace netrelay
