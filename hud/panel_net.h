// How the in-level panels (revive, shop, level-up chooser) ask about network
// play: through the network-state flags of the first NetState.
#pragma once

#include "net/net_state.h"

namespace hudnet {

inline bool Networked() { return NetState::instan && NetState::instan->isNet; }
// Single play or this device hosts the match: it decides and relays.
inline bool Deciding() { return !Networked() || NetState::instan->isServer; }
inline bool NetHost() { return Networked() && NetState::instan->isServer; }
inline bool NetClient() { return Networked() && !NetState::instan->isServer; }

}  // namespace hudnet
