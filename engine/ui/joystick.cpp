/*
 * Turns one finger, or the movement keys when no finger is down, into a direction of length 0 to 1
 * and a knob position. Both sources end in SetAxes, which is the one place that writes the axes
 * and moves the knob. A finger is owned from its down to its up through pointer_, while keys_
 * marks a key-driven hold.
 */
#include "engine/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {
void Joystick::Awake() { EnsureRectTransform(object()); }
void Joystick::OnEnable() { engine().Module<UiSystem>().AddJoystick(*this); }

void Joystick::OnDisable() {
  if (auto* ui = engine().FindModule<UiSystem>()) ui->RemoveJoystick(*this);
  // Disabling drops the hold without raising move end or touch up.
  ResetQuietly();
}

float Joystick::Radius() const {
  if (radius > 0) return radius;
  const Rect r = EnsureRectTransform(object()).rect();
  return 0.5f * std::min(r.width, r.height);
}

// Longer vectors are scaled to length 1, so {1, 1} becomes about {0.707, 0.707}; a value that is
// not finite becomes zero.
void Joystick::SetAxes(Vector2 value) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) value = {0, 0};
  const float length = glm::length(value);
  if (length > 1) value /= length;
  axes_ = value;
  if (RectTransform* knob = handle.get()) knob->SetAnchoredPosition(axes_ * Radius());
}

void Joystick::Follow(const Vector2& screen) {
  RectTransform& rt = EnsureRectTransform(object());
  Vector2 local;
  const float r = Radius();
  // A stick without size would divide by zero, so the axes stay as they were. With a radius of 50,
  // a finger 30 units right of the centre gives x = 0.6.
  if (r <= 0 || !rt.ScreenPointToLocalPoint(screen, local)) return;
  SetAxes((local - rt.rect().center()) / r);
}

void Joystick::ResetQuietly() {
  pointer_ = -1;
  keys_ = false;
  moving_ = false;
  SetAxes({0, 0});
}

void Joystick::Release() {
  // The flag is saved because the reset clears it. Resetting first means listeners of both events
  // read zero axes and no touch.
  const bool moved = moving_;
  ResetQuietly();
  if (moved) Raise(onMoveEndBindings, onMoveEnd);
  Raise(onTouchUpBindings, onTouchUp);
}

void Joystick::OnPointerDown(const PointerEventData& eventData) {
  if (pointer_ >= 0) return;  // another finger has the stick
  if (keys_) ResetQuietly();  // a finger takes over from the keys
  pointer_ = eventData.pointerId;
  canceled_ = false;
  Follow(eventData.position);
  Raise(onTouchStartBindings, onTouchStart);
}

void Joystick::OnInitializePotentialDrag(PointerEventData& eventData) {
  // The knob follows the finger from its first pixel.
  eventData.useDragThreshold = false;
}

void Joystick::OnDrag(const PointerEventData& eventData) {
  if (eventData.pointerId != pointer_) return;
  Follow(eventData.position);
  if (!moving_) {
    moving_ = true;
    Raise(onMoveStartBindings, onMoveStart);
  }
  Raise(onMoveBindings, onMove);
}

void Joystick::OnPointerUp(const PointerEventData& eventData) {
  if (eventData.pointerId != pointer_) return;
  // Set before Release so that touch-up listeners can already ask whether it was a cancel.
  canceled_ = eventData.canceled;
  Release();
}

// While keys are held, each call raises a move, even if the direction is unchanged. The first call
// with a direction also raises touch start and move start, and a return to zero releases the
// stick.
void Joystick::SetKeyAxes(const Vector2& keys) {
  if (pointer_ >= 0 || !isActiveAndEnabled()) return;
  if (keys == Vector2(0, 0)) {
    if (keys_) Release();
    return;
  }
  if (!keys_) {
    keys_ = true;
    SetAxes(keys);
    Raise(onTouchStartBindings, onTouchStart);
    moving_ = true;
    Raise(onMoveStartBindings, onMoveStart);
  } else {
    SetAxes(keys);
  }
  Raise(onMoveBindings, onMove);
}

}  // namespace eng
