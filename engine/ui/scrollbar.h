// A scrollbar: a handle of `size` (0 to 1 of the track) at `value` (0 to 1)
// along its track, the handle's parent. Dragging the handle moves it; a press
// on the track beside the handle brings the handle's centre there first.
// With numberOfSteps above 1 the value snaps to that many steps. A change
// runs the template's "onValueChanged" bindings, then the code listeners.
#pragma once

#include "engine/resources/operation_binding.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Scrollbar : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float value = 0;
  float size = 0.2f;
  int numberOfSteps = 0;
  BindingList onValueChangedBindings;
  UiEvent<float> onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetSize(float s);

  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 private:
  float Stepped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  // The pointer's place along the track, 0 to 1 in the bar's direction.
  bool TrackPosition(const Vector2& screen, float& out) const;

  float grabOffset_ = 0;
};

}  // namespace eng
