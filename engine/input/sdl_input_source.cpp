/*
 * Turns SDL's event queue into engine input events. Open picks a video driver and starts the
 * subsystems, which the destructor gives back. Poll then drains the queue, flipping window
 * coordinates to a bottom-left origin and mapping scancodes and fingers to the engine's keys and
 * pointer ids. Between polls it remembers the last mouse position, which wheel events reuse, the
 * fingers that are down, and whether the cursor is captured, which decides how mouse motion is
 * reported.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/device.h"

namespace eng {
namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

// Letters, 1 to 9 and F1 to F12 are mapped by offset, which relies on both enums listing them in
// the same order: the scancode two past SDL_SCANCODE_A gives Key::C.
Key KeyFromScancode(int s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    // SDL places the 0 key after 9 while Key has Alpha0 before Alpha1, so 0 cannot share the
    // offset rule for digits.
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_KP_ENTER: return Key::KeypadEnter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::None;
  }
}

std::unique_ptr<SdlInputSource> SdlInputSource::Open(Device& device) {
  const std::uint32_t flags = SDL_INIT_EVENTS | SDL_INIT_VIDEO;
  // A driver named in the environment is respected: no hint is set and no fallback tried, so a
  // failure to start is final.
  const bool chooseDriver = !HasDisplay() && !std::getenv("SDL_VIDEODRIVER");
  if (chooseDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(flags) != 0) {
    // Copied now because the second attempt can replace SDL's error text, and the final message
    // reports both.
    std::string first = SDL_GetError();
    if (!chooseDriver) {
      Log::Error("Input: SDL video could not start (" + first + "); no platform input");
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(flags) != 0) {
      Log::Error("Input: SDL video could not start with the offscreen (" + first + ") or dummy (" +
                 std::string(SDL_GetError()) + ") driver; no platform input");
      return nullptr;
    }
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  Log::Info("Input: SDL events on the " + std::string(driver ? driver : "unknown") + " video driver");
  // The constructor is private, so std::make_unique cannot reach it. The flags go along so that
  // the destructor quits exactly the subsystems started here.
  return std::unique_ptr<SdlInputSource>(new SdlInputSource(device, flags));
}

SdlInputSource::~SdlInputSource() { SDL_QuitSubSystem(subsystems_); }

// Gives the pointer id of a finger already down. For an unknown finger it assigns one if `create`
// is set, and returns -1 otherwise.
int SdlInputSource::PointerForFinger(std::int64_t finger, bool create) {
  if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // Tries ids upward from 1, since 0 is the mouse. With fingers on 1, 2 and 3, lifting the second
  // lets the next new finger take 2.
  int id = 1;
  for (;;) {
    bool taken = false;
    for (const auto& [f, p] : fingers_) taken = taken || p == id;
    if (!taken) break;
    ++id;
  }
  fingers_[finger] = id;
  return id;
}

void SdlInputSource::SetTextInput(bool active) {
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlInputSource::SetCursorCaptured(bool captured) {
  // Set even if SDL refuses below, so Poll reports motion as deltas either way.
  captured_ = captured;
  // Without a window (headless, the dummy driver) there is nothing to hold;
  // the motion then simply stays absolute.
  if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0 && captured && !warned_) {
    warned_ = true;
    Log::Info("Input: the cursor cannot be captured here (" + std::string(SDL_GetError()) + ")");
  }
}

void SdlInputSource::Poll(std::vector<InputEvent>& out) {
  const float w = static_cast<float>(device_.screenWidth());
  const float h = static_cast<float>(device_.screenHeight());
  // SDL counts pixels from the top-left; the engine from the bottom-left.
  auto fromWindow = [h](int x, int y) { return Vector2{static_cast<float>(x), h - static_cast<float>(y)}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a touch
        if (captured_) {
          // A held cursor does not move over the screen: only its motion counts.
          out.push_back(InputEvent::Motion({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)}));
          break;
        }
        mouse_ = fromWindow(e.motion.x, e.motion.y);
        out.push_back(InputEvent::Pointer(InputEventType::PointerMove, 0, mouse_));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too, so counting SDL's imitation clicks would press
        // twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
          out.push_back(InputEvent::Button(
              e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp,
              e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right : MouseButton::Middle));
          break;
        }
        // Side buttons are dropped here; only the left one acts as pointer 0.
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouse_ = fromWindow(e.button.x, e.button.y);
        out.push_back(InputEvent::Pointer(
            e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp, 0, mouse_));
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // The scroll is placed at the last known mouse position, which is the origin until a move
        // or left click has been seen.
        InputEvent s = InputEvent::Pointer(InputEventType::Scroll, 0, mouse_);
        // One notch up gives y = 40, or -40 when SDL marks the direction as flipped.
        s.scroll = Vector2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)} * kWheelStep * flip;
        out.push_back(std::move(s));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!std::isfinite(e.tfinger.x) || !std::isfinite(e.tfinger.y)) break;
        // Only a finger coming down may get a new id; a move or lift from an unknown finger yields
        // -1 and is skipped.
        const int id = PointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;  // a finger we never saw come down
        // SDL gives touch positions as fractions of the window, so y = 0.25 in a height of 600
        // becomes 450.
        const Vector2 p{e.tfinger.x * w, (1 - e.tfinger.y) * h};
        const InputEventType type = e.type == SDL_FINGERDOWN   ? InputEventType::PointerDown
                                    : e.type == SDL_FINGERUP   ? InputEventType::PointerUp
                                                               : InputEventType::PointerMove;
        out.push_back(InputEvent::Pointer(type, id, p));
        // Erased only after the PointerUp has used the id, which is then free for the next finger.
        if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const Key key = KeyFromScancode(e.key.keysym.scancode);
        if (key == Key::None) break;
        out.push_back(InputEvent::KeyEvent(e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp,
                                           key, e.key.repeat != 0));
        break;
      }
      case SDL_TEXTINPUT: {
        InputEvent t;
        t.type = InputEventType::Text;
        // The length is capped at the array's size, so text without a terminator is not read past
        // its end.
        t.text = std::string(e.text.text, strnlen(e.text.text, sizeof(e.text.text)));
        out.push_back(std::move(t));
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          InputEvent f;
          f.type = InputEventType::FocusLost;
          out.push_back(std::move(f));
          // Fingers still down are forgotten, so their later moves and lifts are ignored until
          // they touch again.
          fingers_.clear();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          InputEvent r;
          r.type = InputEventType::Resize;
          r.size = {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)};
          out.push_back(std::move(r));
        }
        break;
      case SDL_QUIT: {
        InputEvent q;
        q.type = InputEventType::Quit;
        out.push_back(std::move(q));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace eng
