/*
 * Moves a content rectangle under a view by writing its anchored position. Drags and the wheel
 * write it as events arrive; LateUpdate then adds the spring and the inertia, measures the drag's
 * speed, updates the scrollbars and reports a changed position. Two spaces are in play: bounds and
 * edge offsets are in the view's space, anchored positions in the content parent's, and the two
 * conversion helpers carry movements between them. Bounds are measured from the live Transforms,
 * so a move made earlier in the frame already counts.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

// Pulling content past its edge moves it less and less: never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
  // A pull of 100 in a view of 200 gives 1 - 1 / 1.275 = 0.216 of the view, about 43. The guard
  // keeps an empty view from dividing by zero.
  if (viewSize <= 0) return 0;
  return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` (the usual game smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // An elasticity of zero would otherwise divide by zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side: it lands there and stops
  // instead of swinging back.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

Vector2 Axis(int a, float v) { return a == 0 ? Vector2{v, 0} : Vector2{0, v}; }

}  // namespace

void ScrollRect::Awake() { EnsureRectTransform(object()); }

// A drag cut short is forgotten here; with dragging_ left true, OnBeginDrag could refuse the next
// one.
void ScrollRect::OnDisable() {
  dragging_ = false;
  dragPointer_ = -1;
  velocity = {0, 0};
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return &EnsureRectTransform(object());
}

// The anchored position is relative to this rectangle, which need not be the viewport. The view
// stands in when the content is empty, has no parent, or its parent has no RectTransform.
RectTransform* ScrollRect::ContentParent() const {
  RectTransform* c = content.get();
  const Transform* parent = c ? c->transform().parent() : nullptr;
  RectTransform* rt = parent ? parent->object().GetComponent<RectTransform>() : nullptr;
  return rt ? rt : View();
}

Rect ScrollRect::ViewBounds() const { return View()->rect(); }

Rect ScrollRect::ContentBounds(const Vector2& shift) const {
  const RectTransform* c = content.get();
  if (!c) return {};
  // Asked right after the content was made: its rectangle needs a layout first.
  if (!c->laidOut() || !View()->laidOut()) engine().Module<UiSystem>().Layout();
  const Matrix4 toView = glm::inverse(View()->transform().localToWorldMatrix());
  std::array<Vector3, 4> corners = c->GetWorldCorners();
  // Starts inside out, so the first corner sets both ends. Taking all four corners also covers
  // rotated content.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector3& w : corners) {
    Vector2 p = Vector2(toView * Vector4(w, 1)) + shift;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Rect b = Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
  const Rect view = ViewBounds();
  // Content smaller than the view keeps to the view's side its pivot names.
  for (int a = 0; a < 2; ++a) {
    const float extra = view.size()[a] - b.size()[a];
    if (extra <= 0) continue;
    // Content from 0 to 100 in a view of 300 leaves 200 extra: pivot 0 gives 0 to 300, pivot 0.5
    // gives -100 to 200, pivot 1 gives -200 to 100.
    float minA = b.min()[a] - extra * c->pivot[a];
    if (a == 0) {
      b.x = minA;
      b.width = view.width;
    } else {
      b.y = minA;
      b.height = view.height;
    }
  }
  return b;
}

// The movement, in the view's space, that closes a gap between the shifted content and the view's
// edge. A view from 0 to 300 and content from 20 to 620 give -20. ContentBounds is at least as
// large as the view, so an axis has a gap on one side at most.
Vector2 ScrollRect::CalculateOffset(const Vector2& shift) const {
  Vector2 offset{0, 0};
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Rect view = ViewBounds();
  const Rect b = ContentBounds(shift);
  const bool allowed[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!allowed[a]) continue;
    if (b.min()[a] > view.min()[a]) {
      offset[a] = view.min()[a] - b.min()[a];
    } else if (b.max()[a] < view.max()[a]) {
      offset[a] = view.max()[a] - b.max()[a];
    }
  }
  return offset;
}

Vector2 ScrollRect::ViewToContentParent(const Vector2& delta) const {
  // The fourth component is 0 because this is a movement: rotation and scale apply, translation
  // does not.
  const Vector4 world = View()->transform().localToWorldMatrix() * Vector4(delta, 0, 0);
  return Vector2(glm::inverse(ContentParent()->transform().localToWorldMatrix()) * world);
}

Vector2 ScrollRect::ContentParentToView(const Vector2& delta) const {
  const Vector4 world = ContentParent()->transform().localToWorldMatrix() * Vector4(delta, 0, 0);
  return Vector2(glm::inverse(View()->transform().localToWorldMatrix()) * world);
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  // A locked axis keeps its present value, whichever caller asked for the move.
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  // One bad component drops the whole move, since a NaN written to the Transform would spoil the
  // later measurements too.
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  if (position != c->anchoredPosition) c->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 out{0, 0};
  if (!content) return out;
  const Rect view = ViewBounds();
  const Rect b = ContentBounds({0, 0});
  for (int a = 0; a < 2; ++a) {
    const float hidden = b.size()[a] - view.size()[a];
    // A view from 0 to 300 over content from -150 to 750 hides 600, so the result is 150 / 600 =
    // 0.25. Stretched past an edge it leaves 0 to 1; content that fits reads 0.
    if (hidden > 0) out[a] = (view.min()[a] - b.min()[a]) / hidden;
  }
  return out;
}

void ScrollRect::SetAxis(int a, float value) {
  RectTransform* c = content.get();
  if (!c || !std::isfinite(value)) return;
  const Rect view = ViewBounds();
  const Rect b = ContentBounds({0, 0});
  const float hidden = b.size()[a] - view.size()[a];
  if (hidden <= 0) return;
  // The inverse of normalizedPosition: 0.25 of 600 hidden puts the content's lower edge at -150.
  const float targetMin = view.min()[a] - value * hidden;
  SetContentPosition(c->anchoredPosition + ViewToContentParent(Axis(a, targetMin - b.min()[a])));
  // Keeps LateUpdate from reading this jump as drag speed.
  previousPosition_ = c->anchoredPosition;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
  SetAxis(0, position.x);
  SetAxis(1, position.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetAxis(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetAxis(1, value); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {0, 0}; }

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
  RectTransform* c = content.get();
  // One finger drives the view: a second one would pull the content between
  // the two, and its lift would end the first one's drag.
  if (!c || dragging_) return;
  // If the pointer cannot be projected onto the plane, no drag begins and later OnDrag calls are
  // ignored.
  if (!ContentParent()->ScreenPointToLocalPoint(eventData.position, pointerStart_)) return;
  contentStart_ = c->anchoredPosition;
  dragging_ = true;
  dragPointer_ = eventData.pointerId;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
  RectTransform* c = content.get();
  if (!dragging_ || !c || eventData.pointerId != dragPointer_) return;
  Vector2 local;
  if (!ContentParent()->ScreenPointToLocalPoint(eventData.position, local)) return;
  // Measured from the start of the drag, not from the last event, so the content meets the finger
  // again after an over-pull.
  Vector2 position = contentStart_ + (local - pointerStart_);
  // The bounds are those of the content where it is now, so the shift is the difference from
  // there.
  const Vector2 offset = CalculateOffset(ContentParentToView(position - c->anchoredPosition));
  position += ViewToContentParent(offset);
  if (movementType == MovementType::Elastic) {
    const Rect view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
      // The position was just brought fully back to the edge; this lets out the damped part, so an
      // over-pull of 100 in a view of 200 shows about 43.
      if (offset[a] != 0) position -= ViewToContentParent(Axis(a, RubberDelta(offset[a], view.size()[a])));
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData) {
  // The lift of another finger must not end this drag. The velocity stays, and LateUpdate carries
  // it on as a flick.
  if (eventData.pointerId != dragPointer_) return;
  dragging_ = false;
  dragPointer_ = -1;
}

void ScrollRect::OnScroll(const PointerEventData& eventData) {
  RectTransform* c = content.get();
  if (!c) return;
  // The wheel turned up shows what lies above: the content moves down.
  Vector2 position = c->anchoredPosition + Vector2{eventData.scrollDelta.x, -eventData.scrollDelta.y} * scrollSensitivity;
  // Elastic content may overshoot here; the spring in LateUpdate brings it back.
  if (movementType == MovementType::Clamped) {
    position += ViewToContentParent(CalculateOffset(ContentParentToView(position - c->anchoredPosition)));
  }
  SetContentPosition(position);
}

// The scrollbar fields can be reassigned at any time, so they are compared with the bars last
// listened to. The old bar is released first, and an unchanged bar is not added twice.
void ScrollRect::ListenToScrollbars() {
  if (horizontalScrollbar != listenedH_) {
    if (Scrollbar* old = listenedH_.get()) old->onValueChanged.RemoveListener(UiEvent<float>::Listener::Bind(this, &ScrollRect::OnHorizontalScrollbar));
    if (Scrollbar* bar = horizontalScrollbar.get()) bar->onValueChanged.AddListener(UiEvent<float>::Listener::Bind(this, &ScrollRect::OnHorizontalScrollbar));
    listenedH_ = horizontalScrollbar;
  }
  if (verticalScrollbar != listenedV_) {
    if (Scrollbar* old = listenedV_.get()) old->onValueChanged.RemoveListener(UiEvent<float>::Listener::Bind(this, &ScrollRect::OnVerticalScrollbar));
    if (Scrollbar* bar = verticalScrollbar.get()) bar->onValueChanged.AddListener(UiEvent<float>::Listener::Bind(this, &ScrollRect::OnVerticalScrollbar));
    listenedV_ = verticalScrollbar;
  }
}

void ScrollRect::OnHorizontalScrollbar(float value) { SetAxis(0, value); }
void ScrollRect::OnVerticalScrollbar(float value) { SetAxis(1, value); }

void ScrollRect::SyncScrollbars() {
  const Rect view = ViewBounds();
  const Rect b = ContentBounds({0, 0});
  const Vector2 n = normalizedPosition();
  if (Scrollbar* h = horizontalScrollbar.get()) {
    h->SetSize(b.width > 0 ? Clamp01(view.width / b.width) : 1.0f);
    // A notifying call would come back through SetAxis, and a bar that snaps to steps would drag
    // the content to its step.
    h->SetValueWithoutNotify(n.x);
  }
  if (Scrollbar* v = verticalScrollbar.get()) {
    v->SetSize(b.height > 0 ? Clamp01(view.height / b.height) : 1.0f);
    v->SetValueWithoutNotify(n.y);
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  ListenToScrollbars();
  const float dt = Time::unscaledDeltaTime();
  const Vector2 offset = CalculateOffset({0, 0});
  Vector2 position = c->anchoredPosition;
  if (!dragging_ && dt > 0 && (offset != Vector2(0, 0) || velocity != Vector2(0, 0))) {
    for (int a = 0; a < 2; ++a) {
      // The spring applies even with inertia off, and replaces it on an axis that is out of
      // bounds.
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        float speed = velocity[a];
        const float moved = SmoothDamp(0, offset[a], speed, elasticity, dt);
        position += ViewToContentParent(Axis(a, moved));
        velocity[a] = std::fabs(speed) < 1 ? 0 : speed;
      } else if (inertia) {
        // The power makes the slowdown independent of frame rate: at 0.135 a second, half a second
        // leaves about 0.37 of the speed.
        velocity[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity[a]) < 1) velocity[a] = 0;
        position[a] += velocity[a] * dt;
      } else {
        velocity[a] = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      position += ViewToContentParent(CalculateOffset(ContentParentToView(position - c->anchoredPosition)));
    }
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const Vector2 current = (c->anchoredPosition - previousPosition_) / dt;
    // Blended over several frames, so one jerky frame does not decide the flick: at 60 frames a
    // second each adds a sixth of the difference, and from 0.1 seconds on the newest speed is
    // taken whole.
    velocity = velocity + (current - velocity) * std::min(1.0f, dt * 10);
  }
  // Must follow the speed measurement above, and runs without a drag too, so that a new drag
  // starts from a recent position.
  previousPosition_ = c->anchoredPosition;
  SyncScrollbars();
  const Vector2 n = normalizedPosition();
  // The first pass only records where the view starts; listeners hear of changes after that.
  if (!reportedOnce_) {
    reportedOnce_ = true;
    reported_ = n;
  } else if (n != reported_) {
    reported_ = n;
    Raise(onValueChangedBindings, onValueChanged, n);
  }
}

}  // namespace eng
