/*
 * Keeps the press and hover state of a control and turns it into a tint for its graphic. The
 * pointer events update the state and tint at once; LateUpdate tints again, because the
 * interactable switch, the groups and the colours can change without an event.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void Selectable::Awake() {
  EnsureRectTransform(object());
  if (!targetGraphic) targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnDisable() {
  // Presses still held are dropped, so the control does not come back pressed.
  pressed_ = 0;
  drivingPointer_ = -1;
  hovered_ = false;
  if (Graphic* g = targetGraphic.get()) g->SetStateTint(Color::White());
}

void Selectable::LateUpdate() { ApplyTint(); }

bool Selectable::IsInteractable() const { return interactable && isActiveAndEnabled() && GroupsAllowInteraction(object()); }

RectTransform& Selectable::rectTransform() const { return EnsureRectTransform(object()); }

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled outranks pressed, and pressed outranks hovered.
  Color c = !IsInteractable() ? colors.disabledColor
            : IsPressed()     ? colors.pressedColor
            : hovered_        ? colors.highlightedColor
                              : colors.normalColor;
  const float m = colors.colorMultiplier;
  g->SetStateTint({std::min(1.0f, c.r * m), std::min(1.0f, c.g * m), std::min(1.0f, c.b * m), std::min(1.0f, c.a * m)});
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
  // Only the first pointer down drives. When it lifts, a finger still down is not promoted, and
  // HeldByAnother is false until the next press.
  if (drivingPointer_ < 0) drivingPointer_ = eventData.pointerId;
  ++pressed_;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
  // A release can arrive after OnDisable reset the count, which must not go negative.
  if (pressed_ > 0) --pressed_;
  if (eventData.pointerId == drivingPointer_) drivingPointer_ = -1;
  ApplyTint();
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}

}  // namespace eng
