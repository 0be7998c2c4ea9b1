/*
 * Turns pointer positions into a value and the value into anchors. A press or drag is measured
 * along the track as a fraction, scaled into the range, then clamped and perhaps rounded; a real
 * change moves the fill and handle before listeners hear of it. LateUpdate repeats the clamp and
 * the anchors each time, so fields written directly take effect there, but without raising the
 * event.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

bool IsReversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }

RectTransform* ParentRect(const RectTransform* rt) {
  if (!rt) return nullptr;
  const Transform* parent = rt->transform().parent();
  return parent ? parent->object().GetComponent<RectTransform>() : nullptr;
}

bool PositionAlongTrack(const RectTransform& track, SliderDirection d, const Vector2& screen, float& out) {
  Vector2 local;
  if (!track.ScreenPointToLocalPoint(screen, local)) return false;
  const int axis = AxisOf(d);
  const Rect r = track.rect();
  const float length = r.size()[axis];
  if (length <= 0) return false;
  // A track from -100 to 100 with the point at 50 gives (50 + 100) / 200 = 0.75, or 0.25 when
  // reversed. Points outside give values below 0 or above 1; SetNormalizedValue clamps them.
  out = (local[axis] - r.min()[axis]) / length;
  if (IsReversed(d)) out = 1 - out;
  return true;
}

float Slider::Clamped(float v) const {
  // minValue may exceed maxValue, and std::clamp needs its bounds in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through std::clamp unchanged, so it becomes the low bound, as does either
  // infinity.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  // Compared after clamping: dragging on past the end raises nothing more.
  if (v == value) return;
  value = v;
  UpdateVisuals();
  if (!notify) return;
  Raise(onValueChangedBindings, onValueChanged, value);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // A descending range works because both signs cancel: from 10 to 0, the value 4 gives -6 / -10 =
  // 0.6.
  return Clamp01((Clamped(value) - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  value = Clamped(value);  // a value written straight into the field
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = AxisOf(direction);
  const int other = 1 - axis;
  float n = normalizedValue();
  // Mirrored for reversed directions: 0.25 becomes 0.75, so the fill spans 0.75 to 1 and the
  // handle sits at 0.75.
  if (IsReversed(direction)) n = 1 - n;
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin[other] = 0;
    fill->anchorMax[other] = 1;
    if (IsReversed(direction)) {
      fill->anchorMin[axis] = n;
      fill->anchorMax[axis] = 1;
    } else {
      fill->anchorMin[axis] = 0;
      fill->anchorMax[axis] = n;
    }
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin[other] = 0;
    handle->anchorMax[other] = 1;
    handle->anchorMin[axis] = handle->anchorMax[axis] = n;
  }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
  RectTransform* track = ParentRect(handleRect.get());
  if (!track) track = ParentRect(fillRect.get());
  if (!track) track = &rectTransform();
  float n = 0;
  if (PositionAlongTrack(*track, direction, eventData.position, n)) SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (IsInteractable() && !HeldByAnother(eventData.pointerId)) FollowPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(const PointerEventData& eventData) {
  if (IsInteractable() && !HeldByAnother(eventData.pointerId)) FollowPointer(eventData);
}

}  // namespace eng
