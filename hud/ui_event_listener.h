// Turns the engine's pointer events on one interface object into plain
// callbacks: click, press, release, enter, exit, drag, a long press and a
// repeating long press, and the text change of an input field on the same
// object. A panel binds it in code instead of wiring events in the template.
//
// The long press and its repeat count in scaled time from the press: with
// the defaults the repeat first fires 0.3 s after the press (before the
// long press at 1 s) and then every 0.3 s, the interval shrinking by
// `longPressAcceleration` after each repeat down to `longPressMinInterval`.
// A long press that fired suppresses the click; a drag movement stops both
// timers until the next press, and a click never comes while a drag is on.
#pragma once

#include <functional>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {
class Object;
}

class UIEventListener : public eng::Component,
                        public eng::IPointerClickHandler,
                        public eng::IPointerEnterHandler,
                        public eng::IPointerExitHandler,
                        public eng::IPointerDownHandler,
                        public eng::IPointerUpHandler,
                        public eng::IBeginDragHandler,
                        public eng::IDragHandler,
                        public eng::IEndDragHandler {
 public:
  using ClickDelegate = std::function<void(eng::Object*)>;
  using VoidDelegate = std::function<void(eng::Object*, const eng::PointerEventData*)>;
  using DragDelegate = std::function<void(const eng::PointerEventData*)>;

  // The object's listener, added when it has none.
  static UIEventListener* Get(eng::Object& go);

  // Binds `callback` to the text changes of the object's input field, called
  // with the object and no event data; nothing when the object has none.
  void AddValueChangeEventListener(VoidDelegate callback);

  ClickDelegate onClick;
  VoidDelegate onPointerDown, onPointerUp;
  VoidDelegate onDragPointerEnter, onDragPointerExit;
  VoidDelegate onPointerEnter, onPointerExit;
  VoidDelegate onLongPress, onLongPressMoreThanOnce;
  DragDelegate onBeginDrag, onEndDrag, onDrag;

  float longPressTime = 1;
  float longPressInterval = 0.3f;
  float longPressAcceleration = 0;
  float longPressMinInterval = 0.1f;

  bool isLongPressPost = false;
  bool isDrag = false;
  bool isPointerDown = false;
  bool isLongPressEnd = true;
  bool isLongPressMoreThanOnceEnd = true;
  float longPressTimer = 0;
  float longPressMoreThanOnceTimer = 0;
  float longPressCurInterval = 0.3f;

  float LongPressDuration() const { return longPressTime; }
  void LongPressDuration(float seconds) { longPressTime = seconds; }
  float LongPressInterval() const { return longPressInterval; }
  void LongPressInterval(float seconds) { longPressInterval = seconds; }
  float LongPressAcceleration() const { return longPressAcceleration; }
  void LongPressAcceleration(float seconds) { longPressAcceleration = seconds; }
  float LongPressMinInterval() const { return longPressMinInterval; }
  void LongPressMinInterval(float seconds) { longPressMinInterval = seconds; }

  void Update() override;
  void OnDisable() override;
  void OnPointerClick(const eng::PointerEventData& eventData) override;
  void OnPointerEnter(const eng::PointerEventData& eventData) override;
  void OnPointerExit(const eng::PointerEventData& eventData) override;
  void OnPointerDown(const eng::PointerEventData& eventData) override;
  void OnPointerUp(const eng::PointerEventData& eventData) override;
  void OnBeginDrag(const eng::PointerEventData& eventData) override;
  void OnDrag(const eng::PointerEventData& eventData) override;
  void OnEndDrag(const eng::PointerEventData& eventData) override;

 private:
  void EndPress();
};
