/*
 * Maps a slot to its fixed colour and applies it; SlotNumber decides what counts as a slot, so
 * text it turns into 0 has no colour.
 */
#include "net/slot_colour.h"

#include "engine/base/log.h"
#include "engine/ui/graphic.h"
#include "net/peer_values.h"

namespace netui {

std::optional<eng::Color> SlotColour(std::string_view slot) {
  constexpr float k = 1.0f / 255;
  switch (peer::SlotNumber(slot)) {
    case 1: return eng::Color{135 * k, 205 * k, 106 * k, 1};
    case 2: return eng::Color{107 * k, 190 * k, 205 * k, 1};
    case 3: return eng::Color{205 * k, 118 * k, 107 * k, 1};
    case 4: return eng::Color{177 * k, 107 * k, 205 * k, 1};
    default: return std::nullopt;
  }
}

bool TintWithSlotColour(eng::Graphic* graphic, std::string_view slot) {
  const std::optional<eng::Color> colour = SlotColour(slot);
  if (!colour) {
    eng::Log::Info("颜色有错误");
    return false;
  }
  // A valid slot with no graphic still returns true: the result tells whether the slot was known,
  // not whether anything was tinted.
  if (graphic) graphic->color = *colour;
  return true;
}

}  // namespace netui
