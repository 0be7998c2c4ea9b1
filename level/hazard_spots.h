// What the level's spot spawners share: whether a player stands too near a
// spot (barrels, traps, pick-up anchors), the draw of free spots for a pass
// and the check of a placement the host relayed.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/object.h"
#include "net/lobby_manager.h"

namespace eng {
class Component;
}

// A collider on the layer "L_Player" lies within `radius` of the spot.
bool PlayerNear(const eng::Component& spot, float radius);

// min(number, candidates) distinct entries of `candidates` in random order,
// drawn with the engine's integer range. Every draw takes one of the
// entries left, so the draw always ends.
std::vector<int> DrawSpots(std::vector<int> candidates, int number);

// Where a placement the host relayed goes: the table of the host's player
// object (`table`, e.g. &NetGamePlayer::allOil) that is to hold it under
// `id`. Null, with `what` and the reason logged, when the spot does not
// exist (`spotExists`; `spotCount` spots) or holds something already, when
// there is no host player object, or when the id is not above 0 or names
// an object already.
std::map<int, eng::Ref<eng::Object>>* RelayedPlacement(std::string_view what, bool spotExists, int spotCount,
                                                       bool spotFree, int id,
                                                       std::map<int, eng::Ref<eng::Object>> NetGamePlayer::*table);
