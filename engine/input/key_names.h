// Keys by name, as input scripts and settings write them: the names of
// `eng::Key` ("W", "Alpha1", "Space", "LeftShift", "F5"), each a place on
// the keyboard whatever the layout.
#pragma once

#include <string_view>

#include "engine/input/key.h"

namespace eng {

// The key's name; "" for Key::None and Key::Count.
std::string_view KeyName(Key key);
// The key of that name, in any letter case; Key::None for a name no key has.
Key KeyFromName(std::string_view name);

}  // namespace eng
