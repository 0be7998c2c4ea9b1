// Typewriter text and scrambled-digit count-ups, written through a setter
// (a text widget's string, later). The new text appears from the left; the
// places not reached yet show what the old text had there, or random digits
// when scrambling. The last write is exactly the end text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/tween/tween.h"

namespace eng {

enum class ScrambleMode : std::uint8_t {
  None,
  Numerals,  // unrevealed places show random digits (a count-up of the purse)
};

struct TextTweenOptions {
  // Tags such as <color=#ff0000> count as no characters and are never cut.
  bool richText = true;
  ScrambleMode scramble = ScrambleMode::None;
};

namespace tween {

// The old text is read through the getter when the tween starts.
Tween Text(std::function<std::string()> getter, std::function<void(const std::string&)> setter, std::string end,
           float duration, TextTweenOptions options = {});
Tween Text(const Tracked& target, std::function<std::string()> getter, std::function<void(const std::string&)> setter,
           std::string end, float duration, TextTweenOptions options = {});

}  // namespace tween
}  // namespace eng
