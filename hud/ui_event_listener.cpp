/*
 * Passes an object's pointer events on to callbacks that others assign, and derives long presses
 * and repeats from them. OnPointerDown arms the timers, Update advances them while isPointerDown
 * holds, and release, hiding or a drag stops them. The flags isDrag and isLongPressPost then
 * decide whether a click still counts. Callbacks that are not set are skipped.
 */
#include "hud/ui_event_listener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/input_field.h"

// Returns the listener already on the object, so several callers share one and a callback assigned
// later replaces the earlier one.
UIEventListener* UIEventListener::Get(eng::Object& go) {
  if (auto* listener = go.GetComponent<UIEventListener>()) return listener;
  return &go.AddComponent<UIEventListener>();
}

// Does nothing on an object without an input field or with an empty callback. The new text is not
// passed on; the callback gets the object and a null event.
void UIEventListener::AddValueChangeEventListener(VoidDelegate callback) {
  auto* field = object().GetComponent<eng::InputField>();
  if (!field || !callback) return;
  eng::Object* go = &object();
  // Owned by this listener: the binding goes when the listener does.
  field->onValueChanged.AddListener(eng::UiEvent<const std::string&>::Listener::Owned(
      *this, [go, callback = std::move(callback)](const std::string&) { callback(go, nullptr); }));
}

void UIEventListener::OnPointerDown(const eng::PointerEventData& eventData) {
  isLongPressPost = false;
  if (onPointerDown) onPointerDown(&object(), &eventData);
  isPointerDown = true;
  isLongPressEnd = false;
  isLongPressMoreThanOnceEnd = false;
  longPressCurInterval = longPressInterval;
}

// Leaves isLongPressPost as it is, because OnPointerClick still needs it after the release; the
// next press clears it.
void UIEventListener::EndPress() {
  longPressTimer = 0;
  longPressMoreThanOnceTimer = 0;
  isPointerDown = false;
  isLongPressEnd = true;
  isLongPressMoreThanOnceEnd = true;
}

void UIEventListener::OnPointerUp(const eng::PointerEventData& eventData) {
  if (onPointerUp) onPointerUp(&object(), &eventData);
  EndPress();
}

// A hidden object hears no release: the timers must not run on into the
// next time it is shown.
void UIEventListener::OnDisable() { EndPress(); }

void UIEventListener::Update() {
  if (!isPointerDown) return;
  const float dt = eng::Time::deltaTime();
  if (!std::isfinite(dt) || dt <= 0) return;
  longPressTimer += dt;
  longPressMoreThanOnceTimer += dt;
  // Fires once per press, since isLongPressEnd stays true until the next OnPointerDown.
  if (!isLongPressEnd && longPressTimer >= longPressTime) {
    isLongPressPost = true;
    if (onLongPress) onLongPress(&object(), nullptr);
    isLongPressEnd = true;
    longPressTimer = 0;
  }
  if (!isLongPressMoreThanOnceEnd && longPressMoreThanOnceTimer >= longPressCurInterval) {
    if (onLongPressMoreThanOnce) onLongPressMoreThanOnce(&object(), nullptr);
    longPressMoreThanOnceTimer = 0;
    // Repeats speed up to a floor: an interval of 0.5, an acceleration of 0.1 and a minimum of 0.3
    // give waits of 0.5, 0.4, 0.3 and 0.3.
    longPressCurInterval = std::max(longPressMinInterval, longPressCurInterval - longPressAcceleration);
  }
}

void UIEventListener::OnPointerClick(const eng::PointerEventData&) {
  // A press that became a drag or a long press must not count as a click too.
  if (isDrag || isLongPressPost) return;
  if (onClick) onClick(&object());
}

void UIEventListener::OnPointerEnter(const eng::PointerEventData& eventData) {
  if (onPointerEnter) onPointerEnter(&object(), &eventData);
  if (isDrag && onDragPointerEnter) onDragPointerEnter(&object(), &eventData);
}

void UIEventListener::OnPointerExit(const eng::PointerEventData& eventData) {
  if (onPointerExit) onPointerExit(&object(), &eventData);
  if (isDrag && onDragPointerExit) onDragPointerExit(&object(), &eventData);
}

void UIEventListener::OnBeginDrag(const eng::PointerEventData& eventData) {
  isDrag = true;
  if (onBeginDrag) onBeginDrag(&eventData);
}

void UIEventListener::OnDrag(const eng::PointerEventData& eventData) {
  if (onDrag) onDrag(&eventData);
  // Movement ends the hold: Update returns early from now on, so neither long presses nor repeats
  // fire for the rest of this press.
  isPointerDown = false;
}

void UIEventListener::OnEndDrag(const eng::PointerEventData& eventData) {
  isDrag = false;
  if (onEndDrag) onEndDrag(&eventData);
}
