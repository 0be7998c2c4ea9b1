// A button that lies over the look area hands its own drags on to the look
// control (ScreenDragArea) through the hub, so a finger that starts on the
// button still turns the view. `inDrag` is set from begin-drag to end-drag.
#pragma once

#include "engine/ui/pointer_handlers.h"

class LookDragForwarder : public eng::IBeginDragHandler, public eng::IDragHandler, public eng::IEndDragHandler {
 public:
  void OnBeginDrag(const eng::PointerEventData& eventData) override;
  void OnDrag(const eng::PointerEventData& eventData) override;
  void OnEndDrag(const eng::PointerEventData& eventData) override;

  // A drag that began on the button is in progress.
  bool inDrag = false;
};
