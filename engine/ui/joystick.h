// A touch joystick: a stick area (this object's rectangle) and a knob that
// follows the finger within `radius` of the centre. The axes run from -1 to
// 1, clamped to the unit circle. One finger at a time drives it; its events
// run the template's bindings, then the code listeners:
//   touch start  the finger comes down on the stick (the knob jumps to it)
//   move start   the finger's first movement
//   move         every movement
//   move end     the finger lifts after moving
//   touch up     the finger lifts
// A disabled stick takes no input and reads zero. With moveKeys set, the
// desktop's W, A, S and D keys drive it too while no finger does.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/resources/operation_binding.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;

class Joystick : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler {
 public:
  Ref<RectTransform> handle;  // the knob, anchored at the stick's centre
  float radius = 0;           // canvas units; 0: half the stick's smaller side
  bool moveKeys = false;

  BindingList onTouchStartBindings, onMoveStartBindings, onMoveBindings, onMoveEndBindings, onTouchUpBindings;
  UiEvent<> onTouchStart, onMoveStart, onMove, onMoveEnd, onTouchUp;

  Vector2 axes() const { return axes_; }
  float axisX() const { return axes_.x; }
  float axisY() const { return axes_.y; }
  bool isTouching() const { return pointer_ >= 0 || keys_; }
  bool isMoving() const { return moving_; }
  // The last release was a cancel (focus lost): no release the player made.
  bool releaseCanceled() const { return canceled_; }

  // From the input module each frame: the keys' direction, (D - A, W - S).
  void SetKeyAxes(const Vector2& keys);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;

 private:
  float Radius() const;
  void SetAxes(Vector2 value);
  void Follow(const Vector2& screen);
  void Release();
  void ResetQuietly();

  int pointer_ = -1;  // the finger driving the stick
  bool keys_ = false;
  bool moving_ = false;
  bool canceled_ = false;
  Vector2 axes_{0, 0};
};

}  // namespace eng
