// Input from SDL's event queue: the mouse's left button as pointer 0 (the
// right and middle ones as buttons; while the cursor is captured, its motion
// as relative motion only), each
// touch finger as a pointer of its own (ids from 1, the lowest free one for
// a new finger), the keyboard by key place, typed text, focus loss, window
// size and quit. Key state is built from the events, not read from SDL's key
// table (which events pushed with SDL_PushEvent do not reach).
//
// Opening starts SDL's events and video subsystems. With no display and no
// driver chosen, the video driver is the off-screen one (the dummy one if
// that fails), so a headless process can still push and read SDL events.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/input/input_source.h"

namespace eng {

class Device;

class SdlInputSource : public InputSource {
 public:
  // Nullptr, with a logged error, when SDL cannot start.
  static std::unique_ptr<SdlInputSource> Open(Device& device);
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  void Poll(std::vector<InputEvent>& out) override;
  void SetTextInput(bool active) override;
  void SetCursorCaptured(bool captured) override;

  // Pixels a wheel notch scrolls.
  static constexpr float kWheelStep = 40;

 private:
  SdlInputSource(Device& device, std::uint32_t subsystems) : device_(device), subsystems_(subsystems) {}
  int PointerForFinger(std::int64_t finger, bool create);

  Device& device_;
  std::uint32_t subsystems_;
  std::map<std::int64_t, int> fingers_;  // SDL finger id to pointer id
  Vector2 mouse_{0, 0};
  bool captured_ = false;
  bool warned_ = false;
};

// The key at an SDL scancode (Key::None for keys the engine does not name).
Key KeyFromScancode(int scancode);

}  // namespace eng
