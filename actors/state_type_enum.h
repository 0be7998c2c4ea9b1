// The states a player role or an enemy can be in, and the kind of network
// object an owner of states is. Both travel in hub events as 32-bit ints
// (foundation/event_payloads.h declares them with that underlying type).
#pragma once

enum class StateTypeEnum : int {
  Ne = 0,  // no state: a state's type before it is given one
  RI = 1,  // player role, idle
  RM = 2,  // player role, moving
  RD = 3,  // nothing registers it
  EI = 4,  // enemy, idle
  EM = 5,  // enemy, moving
  EA = 6,  // enemy, attacking
  ED = 7,  // enemy, dead
};

// Which network event mirrors an owner's state changes, and which peer may make them.
enum class NetObjectType : int {
  None = 0,        // single-player objects
  Enemy = 1,       // set by the network enemy manager; the host decides
  GamePlayer = 2,  // set on every copy of a player's role; the owning device decides
};
