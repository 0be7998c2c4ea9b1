// The base of the controls (button, toggle, slider, scrollbar, dropdown,
// input field): the interactable switch, and a tint of the target graphic
// for the normal, highlighted (hovered), pressed and disabled states. A
// control is interactable when its own switch is on and no canvas group
// above it switched interaction off; one that is not still receives its
// pointer events but ignores them.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {

class Graphic;
class RectTransform;

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on the object when left empty
  ColorBlock colors;

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

  bool IsInteractable() const;
  bool IsPressed() const { return pressed_ > 0; }
  // Whether another pointer came down on the control first and still holds
  // it: that one moves a slider or a scrollbar, so that a second finger on
  // it does not pull the value back and forth.
  bool HeldByAnother(int pointerId) const { return drivingPointer_ >= 0 && pointerId != drivingPointer_; }
  bool IsHighlighted() const { return hovered_; }
  RectTransform& rectTransform() const;

  // Selection by the UI system (a press on the control, or elsewhere).
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

 protected:
  void ApplyTint();

 private:
  int pressed_ = 0;  // pointers holding the control down
  int drivingPointer_ = -1;
  bool hovered_ = false;
};

}  // namespace eng
