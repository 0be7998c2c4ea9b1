// A slider: a value between minValue and maxValue set by pressing or
// dragging along its track (the handle's parent rectangle, else the fill's,
// else its own). The fill and the handle follow the value. A change runs the
// template's "onValueChanged" bindings, then the code listeners with the
// new value.
#pragma once

#include "engine/resources/operation_binding.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  BindingList onValueChangedBindings;
  UiEvent<float> onValueChanged;

  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnEnable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& eventData);
};

// Shared by the slider and the scrollbar.
bool IsReversed(SliderDirection d);
int AxisOf(SliderDirection d);
// The rectangle of `rect`'s parent (a handle's track), or nullptr.
RectTransform* ParentRect(const RectTransform* rect);
// Where a screen point lies along `track` in direction `d`: 0 at the start,
// 1 at the end, beyond them outside; false when the track has no length or
// the point no place on its plane.
bool PositionAlongTrack(const RectTransform& track, SliderDirection d, const Vector2& screen, float& out);

}  // namespace eng
