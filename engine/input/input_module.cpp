/*
 * Turns the events of several input sources into one per-frame picture of keys, mouse and
 * pointers, and passes them on to the UI. OnInput clears what belongs to the last frame, polls the
 * sources into one list and gives the events in order to Handle. Handle updates the key and button
 * state and forwards to the widgets' dispatcher, the overlay and the UI's text entry. Joysticks
 * and text input follow after the events, because they depend on the state the events leave
 * behind. The captured flag is shared by these steps and decides whether mouse presses and moves
 * reach the widgets.
 */
#include "engine/input/input_module.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/sdl_input_source.h"
#include "engine/input/test_input_source.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_dispatcher.h"
#include "engine/ui/ui_system.h"

namespace eng {

InputModule::InputModule(Engine& engine) : EngineModule(engine) {}
InputModule::~InputModule() = default;

TestInputSource& InputModule::UseTestSource() {
  if (!test_) {
    // sources_ owns the object and test_ only points at it. Growing the vector moves the owning
    // pointers, not the source, so the returned reference stays valid.
    auto source = std::make_unique<TestInputSource>();
    test_ = source.get();
    sources_.push_back(std::move(source));
  }
  return *test_;
}

bool InputModule::UseSdlEvents() {
  // A second call succeeds without opening another source. After a failed open the flag is still
  // false, so a later call tries again.
  if (sdlOpen_) return true;
  auto source = SdlInputSource::Open(engine().device());
  if (!source) return false;
  sdlOpen_ = true;
  // SetCursorCaptured tells the sources about changes only, so a source that joins during a
  // capture has to be told here.
  if (captured_) source->SetCursorCaptured(true);
  sources_.push_back(std::move(source));
  return true;
}

void InputModule::AddSource(std::unique_ptr<InputSource> source) {
  if (!source) return;
  if (captured_) source->SetCursorCaptured(true);
  sources_.push_back(std::move(source));
}

bool InputModule::desktop() const {
  switch (engine().device().platform()) {
    case RuntimePlatform::LinuxPlayer:
    case RuntimePlatform::WindowsPlayer:
    case RuntimePlatform::OSXPlayer:
      return true;
    default:
      return false;
  }
}

Vector2 InputModule::moveKeysAxes() const {
  // Opposite keys cancel out: A and D together give x = 0.
  Vector2 v{(keys_.Held(Key::D) ? 1.0f : 0.0f) - (keys_.Held(Key::A) ? 1.0f : 0.0f),
            (keys_.Held(Key::W) ? 1.0f : 0.0f) - (keys_.Held(Key::S) ? 1.0f : 0.0f)};
  const float length = glm::length(v);
  // W and D give (1, 1) with length about 1.41, scaled to about (0.71, 0.71), so diagonals are no
  // faster than straight lines. With no key held the length is 0 and the division is skipped.
  return length > 1 ? v / length : v;
}

void InputModule::SetCursorCaptured(bool captured) {
  // Asking for the present state again must not cancel pointers a second time.
  if (captured == captured_) return;
  captured_ = captured;
  // A press the widgets heard before the capture would never hear its release.
  if (captured) {
    engine().Module<UiSystem>().pointers().Cancel(kMousePointerId);
    engine().Module<ImmediateGui>().PointerCancel(kMousePointerId);
  }
  for (auto& source : sources_) source->SetCursorCaptured(captured);
}

// The down and up marks are set on a change of state only, so a repeated down gives no second
// press. A press and release within one frame leave both marks set and the button not held.
void InputModule::SetButton(MouseButton button, bool down) {
  const std::size_t i = Index(button);
  if (down && !buttons_[i]) buttonsDown_[i] = true;
  if (!down && buttons_[i]) buttonsUp_[i] = true;
  buttons_[i] = down;
}

void InputModule::ReleaseButtons() {
  // Going through SetButton makes the held buttons report an up in this frame, while the others
  // report nothing.
  for (int b = 0; b < kMouseButtonCount; ++b) SetButton(static_cast<MouseButton>(b), false);
}

void InputModule::OnInput() {
  keys_.BeginFrame();
  // The marks last one frame; buttons_ is left alone because a held button stays held across
  // frames.
  for (int b = 0; b < kMouseButtonCount; ++b) buttonsDown_[b] = buttonsUp_[b] = false;
  scroll_ = {0, 0};
  motion_ = {0, 0};
  focusLost_ = false;
  events_.clear();
  for (auto& source : sources_) source->Poll(events_);
  PointerDispatcher& pointers = engine().Module<UiSystem>().pointers();
  for (const InputEvent& e : events_) {
    const bool pointer = e.type == InputEventType::PointerDown || e.type == InputEventType::PointerMove ||
                         e.type == InputEventType::PointerUp;
    // Typed text, keys and the rest may run widgets' code: the next hit
    // test lays out again.
    if (!pointer) pointers.MarkStale();
    Handle(e);
  }
  // Pointer events do not mark the layout stale inside the loop, so a run of them can share one.
  // This mark covers whatever changes after them.
  pointers.MarkStale();
  // Runs after the events so that the axes come from this frame's keys.
  if (desktop()) DriveJoysticks();
  // Runs last so that a focus change caused by this frame's events reaches the sources in the same
  // frame.
  SyncTextInput();
}

void InputModule::Handle(const InputEvent& e) {
  UiSystem& ui = engine().Module<UiSystem>();
  ImmediateGui& gui = engine().Module<ImmediateGui>();
  PointerDispatcher& pointers = ui.pointers();
  switch (e.type) {
    case InputEventType::PointerDown:
      if (e.pointerId == kMousePointerId) {
        // Position and button state are recorded before the capture check, so the game sees the
        // press even when the widgets do not.
        mouse_ = press_ = e.position;
        SetButton(MouseButton::Left, true);
        // A held cursor clicks nothing on the screen: its button is the game's.
        if (captured_) break;
      }
      pointers.Press(e.pointerId, e.position);
      gui.PointerDown(e.pointerId, e.position);
      break;
    case InputEventType::PointerMove:
      if (e.pointerId == kMousePointerId) {
        mouse_ = e.position;
        if (captured_) break;
      }
      pointers.Move(e.pointerId, e.position);
      gui.PointerMove(e.pointerId, e.position);
      break;
    case InputEventType::PointerUp:
      if (e.pointerId == kMousePointerId) {
        mouse_ = e.position;
        SetButton(MouseButton::Left, false);
        if (captured_) break;
      }
      pointers.Release(e.pointerId, e.position);
      gui.PointerUp(e.pointerId, e.position);
      break;
    case InputEventType::PointerCancel:
      // A cancel is passed on even while captured. The position of the event is not read, so
      // mouse_ keeps its last value.
      if (e.pointerId == kMousePointerId) SetButton(MouseButton::Left, false);
      pointers.Cancel(e.pointerId);
      gui.PointerCancel(e.pointerId);
      break;
    case InputEventType::Scroll:
      // Several scroll events in one frame add up; a single NaN or infinity would spoil the sum
      // for the rest of the frame.
      if (std::isfinite(e.scroll.x) && std::isfinite(e.scroll.y)) scroll_ += e.scroll;
      pointers.Scroll(e.pointerId, e.position, e.scroll);
      break;
    case InputEventType::MouseMotion:
      // Motion of a cursor the game does not hold is the platform's stray.
      if (captured_ && std::isfinite(e.delta.x) && std::isfinite(e.delta.y)) motion_ += e.delta;
      break;
    case InputEventType::MouseButtonDown:
    case InputEventType::MouseButtonUp:
      // The left button is pointer 0's press; its state follows that road only.
      if (e.button != MouseButton::Left) SetButton(e.button, e.type == InputEventType::MouseButtonDown);
      break;
    case InputEventType::KeyDown:
      if (!e.repeat) keys_.Press(e.key);
      // Backspace acts on repeats too, so holding it keeps deleting; submit and cancel act once
      // per press.
      if (e.key == Key::Backspace) ui.SubmitEditKey(EditKey::Backspace);
      if (!e.repeat && (e.key == Key::Return || e.key == Key::KeypadEnter)) ui.SubmitEditKey(EditKey::Submit);
      if (!e.repeat && e.key == Key::Escape) ui.SubmitEditKey(EditKey::Cancel);
      break;
    case InputEventType::KeyUp:
      keys_.Release(e.key);
      break;
    case InputEventType::Text:
      ui.SubmitText(e.text);
      break;
    case InputEventType::FocusLost:
      // Nothing stays held for a window that no longer hears the release.
      focusLost_ = true;
      keys_.ReleaseAll();
      ReleaseButtons();
      pointers.CancelAll();
      gui.CancelAllPointers();
      break;
    case InputEventType::Resize:
      engine().device().SetScreenSize(static_cast<int>(e.size.x), static_cast<int>(e.size.y));
      break;
    case InputEventType::Quit:
      engine().device().Quit();
      break;
  }
}

void InputModule::DriveJoysticks() {
  // Zero axes are passed on as well, which is how a joystick learns that the keys were let go.
  const Vector2 axes = moveKeysAxes();
  for (Joystick* j : engine().Module<UiSystem>().joysticks()) {
    if (j->moveKeys) j->SetKeyAxes(axes);
  }
}

void InputModule::SyncTextInput() {
  Object* selected = engine().Module<UiSystem>().selected();
  const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  const bool active = field && field->isFocused();
  // textInput_ holds what the sources were last told, so they hear about a change and not about
  // every frame.
  if (active == textInput_) return;
  textInput_ = active;
  for (auto& source : sources_) source->SetTextInput(active);
}

namespace {
// The engine is looked up at each call, so the static functions follow whichever engine is current
// then.
InputModule& Current() { return Engine::Current().Module<InputModule>(); }
}  // namespace

bool Input::GetKey(Key key) { return Current().GetKey(key); }
bool Input::GetKeyDown(Key key) { return Current().GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return Current().GetKeyUp(key); }
Vector2 Input::mousePosition() { return Current().mousePosition(); }
bool Input::GetMouseButton(MouseButton button) { return Current().GetMouseButton(button); }
bool Input::GetMouseButtonDown(MouseButton button) { return Current().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(MouseButton button) { return Current().GetMouseButtonUp(button); }
Vector2 Input::scrollDelta() { return Current().scrollDelta(); }
Vector2 Input::mouseDelta() { return Current().mouseDelta(); }

}  // namespace eng
