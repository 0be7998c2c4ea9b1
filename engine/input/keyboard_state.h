// Which keys are held, built from key events only (the platform's own key
// table misses events pushed by tests and by other code).
#pragma once

#include <bitset>

#include "engine/input/key.h"

namespace eng {

class KeyboardState {
 public:
  // Forgets this frame's presses and releases (held keys stay held).
  void BeginFrame() {
    down_.reset();
    up_.reset();
  }
  void Press(Key key) {
    if (key == Key::None || key == Key::Count) return;
    if (!held_.test(Index(key))) down_.set(Index(key));
    held_.set(Index(key));
  }
  void Release(Key key) {
    if (key == Key::None || key == Key::Count) return;
    if (held_.test(Index(key))) up_.set(Index(key));
    held_.reset(Index(key));
  }
  // Focus lost: every held key counts as released now.
  void ReleaseAll() {
    up_ |= held_;
    held_.reset();
  }

  bool Held(Key key) const { return key != Key::Count && held_.test(Index(key)); }
  bool PressedThisFrame(Key key) const { return key != Key::Count && down_.test(Index(key)); }
  bool ReleasedThisFrame(Key key) const { return key != Key::Count && up_.test(Index(key)); }

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  std::bitset<kKeyCount> held_, down_, up_;
};

}  // namespace eng
