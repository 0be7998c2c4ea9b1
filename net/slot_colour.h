// The player slots' colours ("P1" to "P4"), shared by the room cards and the
// teammate cards and markers.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace eng {
class Graphic;
}  // namespace eng

namespace netui {

// The colour of a slot, or none for any other text.
std::optional<eng::Color> SlotColour(std::string_view slot);
// Tints `graphic` (may be none) with the slot's colour; any other slot keeps
// the template's colour and writes "颜色有错误". False for such a slot.
bool TintWithSlotColour(eng::Graphic* graphic, std::string_view slot);

}  // namespace netui
