/*
 * Keeps a record per pointer and turns raw input into events on the objects under it. Press, Move,
 * Release and Scroll each run a hit test through HitAt, then update enter and exit before sending
 * their own events. Press also fixes the receivers for the later up, click and drag, and Finish
 * sends the closing events and clears them. A touch's record is erased when it lifts or is
 * cancelled, while the mouse's stays so that it can hover.
 */
#include "engine/ui/pointer_dispatcher.h"

#include <string_view>

#include "engine/base/guard.h"
#include "engine/core/engine.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

template <class H>
bool HasHandler(const Object& o) {
  for (const auto& c : o.components()) {
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
  }
  return false;
}

// Given several handler kinds, it stops at the first object having any one of them. An inactive
// object on the way up ends the search with no receiver.
template <class... H>
Object* FindReceiver(Object* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    Object& o = t->object();
    if (!o.activeInHierarchy()) return nullptr;
    if ((HasHandler<H>(o) || ...)) return &o;
  }
  return nullptr;
}

// Calls every active, enabled H on `o`. The list is taken first and each
// handler checked again before its call: an earlier one may disable it.
template <class H, class Call>
void Send(Object* o, std::string_view where, Call&& call) {
  if (!o || !o->activeInHierarchy()) return;
  std::vector<Ref<Component>> targets;
  for (const auto& c : o->components()) {
    if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
  }
  for (const Ref<Component>& ref : targets) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    H* handler = dynamic_cast<H*>(c);
    Guarded(where, [&] { call(*handler); });
  }
}

// Returns null when nothing selectable lies at or above the hit, and Press then clears the
// selection.
Object* FirstSelectable(Object* hit) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (Selectable* s : t->object().GetComponents<Selectable>()) {
      if (s->isActiveAndEnabled()) return &t->object();
    }
  }
  return nullptr;
}

}  // namespace

// Creates the record on first use. References into the map stay valid as other pointers are added,
// but not once this one is erased.
PointerDispatcher::Pointer& PointerDispatcher::Get(int pointerId) {
  Pointer& p = pointers_[pointerId];
  p.data.pointerId = pointerId;
  return p;
}

const PointerEventData* PointerDispatcher::Find(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

std::vector<int> PointerDispatcher::pressedPointers() const {
  std::vector<int> out;
  for (const auto& [id, p] : pointers_) {
    if (p.data.pressed) out.push_back(id);
  }
  return out;
}

Object* PointerDispatcher::HitAt(Pointer& p, const Vector2& position) {
  // The movement must be taken before the old position is overwritten.
  p.data.delta = position - p.data.position;
  p.data.position = position;
  // Handlers of the previous event may have moved, shown or hidden widgets;
  // the first event after the input phase's layout finds it fresh.
  if (!laidOut_) ui_.Layout();
  laidOut_ = false;
  Object* hit = ui_.Raycast(position);
  p.data.pointerCurrentRaycast = Ref<Object>(hit);
  return hit;
}

// Enter and exit receivers are found separately, as an object may handle just one of them. Moving
// between two children of a panel that handles both sends nothing, because the receiver stays the
// same. A null hit leaves everything.
void PointerDispatcher::UpdateEnterExit(Pointer& p, Object* hit) {
  Object* enter = FindReceiver<IPointerEnterHandler>(hit);
  Object* exit = FindReceiver<IPointerExitHandler>(hit);
  Object* oldExit = p.exitTarget.get();
  p.exitTarget = Ref<Object>(exit);
  if (oldExit && oldExit != exit) {
    Send<IPointerExitHandler>(oldExit, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  }
  if (enter != p.data.pointerEnter.get()) {
    p.data.pointerEnter = Ref<Object>(enter);
    Send<IPointerEnterHandler>(enter, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
  }
}

void PointerDispatcher::Press(int pointerId, const Vector2& position) {
  Pointer& existing = Get(pointerId);
  // A second press without a release (a lost event): end the first one.
  if (existing.data.pressed) Cancel(pointerId);
  // Looked up again because Cancel erases a touch's record, which would leave the first reference
  // dangling.
  Pointer& p = Get(pointerId);
  p.data.position = position;
  Object* hit = HitAt(p, position);
  PointerEventData& d = p.data;
  d.delta = {0, 0};
  d.pressPosition = position;
  d.pressed = true;
  // The mouse's record outlives its presses, so what the last one left must be reset.
  d.canceled = false;
  d.dragging = false;
  d.eligibleForClick = true;
  d.useDragThreshold = true;
  UpdateEnterExit(p, hit);
  ui_.SetSelected(FirstSelectable(hit));
  d.rawPointerPress = Ref<Object>(hit);
  // All receivers are chosen before the down is sent, so a down handler that moves or hides
  // widgets does not change them.
  Object* down = FindReceiver<IPointerDownHandler>(hit);
  d.pointerPress = Ref<Object>(down);
  p.clickReceiver = Ref<Object>(FindReceiver<IPointerClickHandler>(hit));
  Object* drag = FindReceiver<IBeginDragHandler, IDragHandler, IEndDragHandler>(hit);
  d.pointerDrag = Ref<Object>(drag);
  Send<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  Send<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void PointerDispatcher::ProcessDrag(Pointer& p) {
  PointerEventData& d = p.data;
  Object* drag = d.pointerDrag.get();
  if (!d.pressed || !drag) return;
  if (!d.dragging) {
    const Vector2 moved = d.position - d.pressPosition;
    // Squared lengths avoid a root. With a threshold of 10, a move of (6, 8) gives 100, which is
    // not below 100, so the drag begins.
    if (d.useDragThreshold && glm::dot(moved, moved) < dragThreshold * dragThreshold) return;
    d.dragging = true;
    d.eligibleForClick = false;
    Send<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
  }
  // The event that begins a drag also delivers its movement, right after the begin. Without
  // movement there is no drag event.
  if (d.delta != Vector2(0, 0)) {
    Send<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(d); });
  }
}

void PointerDispatcher::Move(int pointerId, const Vector2& position) {
  if (pointerId != kMousePointerId) {
    // A touch exists only while it is down.
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.data.pressed) return;
  }
  Pointer& p = Get(pointerId);
  Object* hit = HitAt(p, position);
  UpdateEnterExit(p, hit);
  ProcessDrag(p);
}

void PointerDispatcher::Finish(Pointer& p, bool click, Object* hit) {
  PointerEventData& d = p.data;
  // Cleared before any handler runs, so a handler that releases or cancels this same pointer
  // returns early instead of finishing it twice.
  d.pressed = false;
  Send<IPointerUpHandler>(d.pointerPress.get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  Object* clickTarget = p.clickReceiver.get();
  // The receiver is searched for again after the up event, so an up handler that disables the
  // click target prevents the click.
  if (click && d.eligibleForClick && clickTarget && FindReceiver<IPointerClickHandler>(hit) == clickTarget) {
    Send<IPointerClickHandler>(clickTarget, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging) {
    Send<IEndDragHandler>(d.pointerDrag.get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  // The record is cleared only after the last event, so the handlers above can still read the
  // press and drag objects.
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  d.pointerDrag.reset();
  p.clickReceiver.reset();
}

void PointerDispatcher::Release(int pointerId, const Vector2& position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.data.pressed) return;
  Pointer& p = it->second;
  Object* hit = HitAt(p, position);
  // Movement not yet reported is delivered before the up. On a draggable object, a press at (0, 0)
  // released at (20, 0) with no move between begins a drag here and so does not click.
  if (p.data.delta != Vector2(0, 0)) {
    UpdateEnterExit(p, hit);
    ProcessDrag(p);
  }
  Finish(p, true, hit);
  if (pointerId == kMousePointerId) {
    // The mouse stays where it is; the handlers may have changed what lies
    // there (a panel opened over the button), which only a layout shows.
    ui_.Layout();
    Object* now = ui_.Raycast(position);
    p.data.pointerCurrentRaycast = Ref<Object>(now);
    UpdateEnterExit(p, now);
  } else {
    // A lifted finger is nowhere: it leaves what it was over.
    UpdateEnterExit(p, nullptr);
    // The record is gone after this, so p must not be used any more.
    pointers_.erase(pointerId);
  }
}

void PointerDispatcher::Cancel(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.data.pressed) return;
  // Set before Finish so that the up and end-drag handlers can tell a cancel from a release.
  it->second.data.canceled = true;
  Finish(it->second, false, nullptr);
  if (pointerId != kMousePointerId) {
    UpdateEnterExit(it->second, nullptr);
    pointers_.erase(pointerId);
  }
}

void PointerDispatcher::CancelAll() {
  // Loops over a copied list of ids, since Cancel erases touches from the map.
  for (int id : pressedPointers()) Cancel(id);
}

void PointerDispatcher::Scroll(int pointerId, const Vector2& position, const Vector2& delta) {
  Pointer& p = Get(pointerId);
  Object* hit = HitAt(p, position);
  UpdateEnterExit(p, hit);
  p.data.scrollDelta = delta;
  Send<IScrollHandler>(FindReceiver<IScrollHandler>(hit), "OnScroll", [&](IScrollHandler& h) { h.OnScroll(p.data); });
  // The wheel amount is cleared so that later events of this pointer do not carry it.
  p.data.scrollDelta = {0, 0};
}

}  // namespace eng
