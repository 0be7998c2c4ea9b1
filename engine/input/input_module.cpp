#include "engine/input/input_module.h"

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
    auto source = std::make_unique<TestInputSource>();
    test_ = source.get();
    sources_.push_back(std::move(source));
  }
  return *test_;
}

bool InputModule::UseSdlEvents() {
  if (sdlOpen_) return true;
  auto source = SdlInputSource::Open(engine().device());
  if (!source) return false;
  sdlOpen_ = true;
  sources_.push_back(std::move(source));
  return true;
}

void InputModule::AddSource(std::unique_ptr<InputSource> source) {
  if (source) sources_.push_back(std::move(source));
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
  Vector2 v{(keys_.Held(Key::D) ? 1.0f : 0.0f) - (keys_.Held(Key::A) ? 1.0f : 0.0f),
            (keys_.Held(Key::W) ? 1.0f : 0.0f) - (keys_.Held(Key::S) ? 1.0f : 0.0f)};
  const float length = glm::length(v);
  return length > 1 ? v / length : v;
}

void InputModule::OnInput() {
  keys_.BeginFrame();
  events_.clear();
  for (auto& source : sources_) source->Poll(events_);
  for (const InputEvent& e : events_) Handle(e);
  if (desktop()) DriveJoysticks();
  SyncTextInput();
}

void InputModule::Handle(const InputEvent& e) {
  UiSystem& ui = engine().Module<UiSystem>();
  ImmediateGui& gui = engine().Module<ImmediateGui>();
  PointerDispatcher& pointers = ui.pointers();
  switch (e.type) {
    case InputEventType::PointerDown:
      if (e.pointerId == kMousePointerId) mouse_ = e.position;
      pointers.Press(e.pointerId, e.position);
      gui.PointerDown(e.pointerId, e.position);
      break;
    case InputEventType::PointerMove:
      if (e.pointerId == kMousePointerId) mouse_ = e.position;
      pointers.Move(e.pointerId, e.position);
      gui.PointerMove(e.pointerId, e.position);
      break;
    case InputEventType::PointerUp:
      if (e.pointerId == kMousePointerId) mouse_ = e.position;
      pointers.Release(e.pointerId, e.position);
      gui.PointerUp(e.pointerId, e.position);
      break;
    case InputEventType::PointerCancel:
      pointers.Cancel(e.pointerId);
      gui.PointerCancel(e.pointerId);
      break;
    case InputEventType::Scroll:
      pointers.Scroll(e.pointerId, e.position, e.scroll);
      break;
    case InputEventType::KeyDown:
      if (!e.repeat) keys_.Press(e.key);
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
      keys_.ReleaseAll();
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
  const Vector2 axes = moveKeysAxes();
  for (Joystick* j : engine().Module<UiSystem>().joysticks()) {
    if (j->moveKeys) j->SetKeyAxes(axes);
  }
}

void InputModule::SyncTextInput() {
  Object* selected = engine().Module<UiSystem>().selected();
  const InputField* field = selected ? selected->GetComponent<InputField>() : nullptr;
  const bool active = field && field->isFocused();
  if (active == textInput_) return;
  textInput_ = active;
  for (auto& source : sources_) source->SetTextInput(active);
}

namespace {
InputModule& Current() { return Engine::Current().Module<InputModule>(); }
}  // namespace

bool Input::GetKey(Key key) { return Current().GetKey(key); }
bool Input::GetKeyDown(Key key) { return Current().GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { return Current().GetKeyUp(key); }
Vector2 Input::mousePosition() { return Current().mousePosition(); }

}  // namespace eng
