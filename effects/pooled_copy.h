// What the pooled effects share: giving a copy back to the pool it came from
// when its spawn cannot go on.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/sequence.h"

namespace eng {
class Object;
}

// The pool a copy belongs to: `known` once the copy has named itself, else
// its object's name without the "(Clone)" that every fresh copy carries.
std::string PoolNameOf(const eng::Object& copy, std::string_view known);

// Logs `why` for the copy and gives it back to its pool at once, so a bad
// spawn neither shows nor leaks the copy.
void RefuseSpawn(eng::Object& copy, std::string_view known, std::string_view why);

// A sequence for the copy's own component: after `seconds` of game time the
// copy goes back to `pool`. It ends with the copy's deactivation, so a copy
// given back early is not given back again.
eng::Sequence GiveBackAfter(eng::Ref<eng::Object> copy, std::string pool, float seconds);

// Shows or hides a part of an effect; a part the template left unbound, or
// one already destroyed, is passed over.
void ShowPart(const eng::Ref<eng::Object>& part, bool shown);
