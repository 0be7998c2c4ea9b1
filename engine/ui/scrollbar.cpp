/*
 * Maps a pointer on the track to a value from 0 to 1 and shows that value through the handle's
 * anchors. A press fixes grabOffset_ and then goes through OnDrag, so presses and drags share one
 * path into Set. Set snaps, stores and redraws before it notifies, so listeners find the new value
 * in place.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

float Scrollbar::Stepped(float v) const {
  v = std::isfinite(v) ? Clamp01(v) : 0.0f;
  // Five steps make four intervals: 0.6 * 4 = 2.4 rounds to 2, giving 0.5. A single step would
  // divide by zero.
  if (numberOfSteps > 1) v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  return v;
}

void Scrollbar::Set(float v, bool notify) {
  v = Stepped(v);
  // Compared after snapping, so movement within one step raises nothing.
  if (v == value) return;
  value = v;
  UpdateVisuals();
  if (!notify) return;
  Raise(onValueChangedBindings, onValueChanged, value);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
  size = std::isfinite(s) ? Clamp01(s) : 0.0f;
  UpdateVisuals();
}

void Scrollbar::OnEnable() { UpdateVisuals(); }

void Scrollbar::LateUpdate() {
  Selectable::LateUpdate();
  // The fields are public, so values written directly are brought into range here, without a
  // notification.
  value = Stepped(value);
  size = std::isfinite(size) ? Clamp01(size) : 0.0f;
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const int axis = AxisOf(direction);
  const int other = 1 - axis;
  float start = value * (1 - size);
  // Mirrors the handle: size 0.2 and value 0.25 start at 0.2, reversed at 0.6.
  if (IsReversed(direction)) start = 1 - size - start;
  handle->anchorMin[other] = 0;
  handle->anchorMax[other] = 1;
  handle->anchorMin[axis] = start;
  handle->anchorMax[axis] = start + size;
}

bool Scrollbar::TrackPosition(const Vector2& screen, float& out) const {
  const RectTransform* track = ParentRect(handleRect.get());
  return track && PositionAlongTrack(*track, direction, screen, out);
}

void Scrollbar::OnPointerDown(const PointerEventData& eventData) {
  // Goes first, because it records the driving pointer that HeldByAnother checks.
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable() || HeldByAnother(eventData.pointerId)) return;
  float at = 0;
  if (!TrackPosition(eventData.position, at)) return;
  const float start = value * (1 - size);
  // On the handle: keep where it was grabbed. Beside it: its centre comes to the pointer.
  grabOffset_ = (at >= start && at <= start + size) ? at - (start + size * 0.5f) : 0.0f;
  OnDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnDrag(const PointerEventData& eventData) {
  if (!IsInteractable() || HeldByAnother(eventData.pointerId)) return;
  float at = 0;
  if (!TrackPosition(eventData.position, at)) return;
  // A handle that fills the track has no travel, and the division below would be by zero.
  if (size >= 1) return;
  const float centre = at - grabOffset_;
  SetValue((centre - size * 0.5f) / (1 - size));
}

}  // namespace eng
