// A drag area over a showcase: each drag event turns the object tagged
// TagName by 8 degrees about its own up axis (against the drag's direction:
// right turns it by -8, left or no horizontal move by +8), whatever the
// distance moved; the first event of a drag only takes the pointer's place.
// With selfRotate the object's spin (ObjectRotate) pauses during the drag.
#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace eng {
class Object;
}

class TouchRoteta : public eng::Component, public eng::IDragHandler, public eng::IEndDragHandler {
 public:
  static constexpr float kStepDegrees = 8;

  void Awake() override;
  void OnDrag(const eng::PointerEventData& eventData) override;
  void OnEndDrag(const eng::PointerEventData& eventData) override;

  // One drag event at the pointer's horizontal screen position x.
  void DragTo(float x);
  void EndDrag();

  std::string TagName;
  bool selfRotate = false;
  eng::Ref<eng::Object> target;
  // The pointer's x at the previous drag event; 0: no drag in progress.
  float a = 0;

 private:
  void SetSpin(bool on);
};
