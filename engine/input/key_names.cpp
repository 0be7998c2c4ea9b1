/*
 * Translates between keys and their names through one table whose order follows the enum. KeyName
 * indexes the table directly, while KeyFromName searches it from the front and turns the position
 * back into a key.
 */
#include "engine/input/key_names.h"

#include <array>
#include <cctype>

namespace eng {
namespace {

// In the order of `Key`, from Key::A on.
constexpr std::array<std::string_view, kKeyCount - 1> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "KeypadEnter", "Escape", "Backspace", "Tab",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// A key added to the enum without a name here leaves the last entry empty.
static_assert(!kNames.back().empty(), "every key has a name");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for negative values, which a plain char above
    // 127 can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyName(Key key) {
  if (key == Key::None || key == Key::Count) return {};
  // Key::None has no entry, so positions are one lower than enum values: Key::A is 1 and its name
  // is at 0.
  return kNames[static_cast<std::size_t>(key) - 1];
}

Key KeyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i + 1);
  }
  return Key::None;
}

}  // namespace eng
