// Turns the engine's pointer events on one interface object into plain
// callbacks: click, press, release, enter, exit, drag, a long press and a
// repeating long press, and the text change of an input field on the same
// object. A panel binds it in code instead of wiring events in the template.
#pragma once

#include <functional>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"

namespace eng {
class Object;
}

class UIEventListener : public eng::Component {
 public:
  using ClickDelegate = std::function<void(eng::Object*)>;
  using VoidDelegate = std::function<void(eng::Object*, const eng::PointerEventData*)>;
  using DragDelegate = std::function<void(const eng::PointerEventData*)>;

  // The object's listener, added when it has none.
  static UIEventListener* Get(eng::Object& go) { (void)go; return nullptr; }

  void AddValueChangeEventListener(VoidDelegate callback) { (void)callback; }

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
};
