#include "hud/look_drag_forwarder.h"

#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

// The payload is the pointer's own record: listeners read it during the send.
void LookDragForwarder::OnBeginDrag(const eng::PointerEventData& eventData) {
  inDrag = true;
  KvEventCenter::Instance().SendEvent(ev::ScreenDrag_OnBeginDrag, &eventData);
}

void LookDragForwarder::OnDrag(const eng::PointerEventData& eventData) {
  KvEventCenter::Instance().SendEvent(ev::ScreenDrag_OnDrag, &eventData);
}

void LookDragForwarder::OnEndDrag(const eng::PointerEventData& eventData) {
  inDrag = false;
  KvEventCenter::Instance().SendEvent(ev::ScreenDrag_OnEndDrag, &eventData);
}
