/*
 * Turns a showcase object in fixed steps while the pointer is dragged. Awake finds the target,
 * DragTo compares the pointer's x with the previous one kept in `a`, and EndDrag clears it for the
 * next drag.
 */
#include "maincity/touch_roteta.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/pointer_event.h"
#include "maincity/object_rotate.h"

// A target set beforehand wins over the tag search.
void TouchRoteta::Awake() {
  if (target || TagName.empty()) return;
  if (eng::Object* found = engine().FindWithTag(TagName)) {
    target = eng::Ref<eng::Object>(found);
  } else {
    eng::Log::Warning("TouchRoteta on \"" + object().name() + "\": no object tagged \"" + TagName +
                      "\"; the drag turns nothing");
  }
}

void TouchRoteta::OnDrag(const eng::PointerEventData& eventData) { DragTo(eventData.position.x); }
void TouchRoteta::OnEndDrag(const eng::PointerEventData&) { EndDrag(); }

void TouchRoteta::DragTo(float x) {
  if (a == 0) {
    // A drag that starts at x exactly 0 stays unstarted: the next event is a first one again.
    a = x;
    if (selfRotate) SetSpin(false);
    return;
  }
  if (target) target->transform().Rotate(eng::Vector3{0, 1, 0}, x > a ? -kStepDegrees : kStepDegrees, eng::Space::Self);
  a = x;
}

// Setting `a` back to 0 makes the next drag's first event record its position without turning the
// target.
void TouchRoteta::EndDrag() {
  if (selfRotate) SetSpin(true);
  a = 0;
}

// A target without ObjectRotate can still be dragged; it just has no spin to pause.
void TouchRoteta::SetSpin(bool on) {
  if (!target) return;
  ObjectRotate* spin = target->GetComponent<ObjectRotate>();
  if (!spin) return;
  if (on) {
    spin->OpenRotate();
  } else {
    spin->CloseRotate();
  }
}
