/*
 * Turns anchors, pivot and size delta into a rectangle in the widget's own space, then into
 * corners on the screen. Layout comes first and fixes rect_ and the Transform's local position;
 * FinishLayout then takes the world matrix and derives the screen geometry from both. Queries that
 * read world_ answer for the latest layout, while those that fetch localToWorldMatrix() also
 * follow a Transform moved since. writtenLocal_ and lastAnchored_ hold what was last written,
 * which is how an outside move is told from the class's own.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace eng {
namespace {

// A point of the rectangle's plane (z = 0) through a transform matrix.
Vector3 Apply(const Matrix4& m, const Vector2& p) { return Vector3(m[3]) + Vector3(m[0]) * p.x + Vector3(m[1]) * p.y; }

Rect Bounds(const std::array<Vector2, 4>& p) {
  float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
  for (const Vector2& v : p) {
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

std::array<Vector2, 4> Corners(const Rect& r) {
  return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
          Vector2{r.xMax(), r.yMin()}};
}

}  // namespace

RectTransform& EnsureRectTransform(Object& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

Canvas* RectTransform::canvas() const { return canvas_.get(); }

// Anchors 0 to 1 across a parent from -100 to 100 with pivot 0.25 give -100 + 200 * 0.25 = -50.
// Where both anchors coincide, the pivot drops out.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
  Vector2 aMin = p.min() + anchorMin * p.size();
  Vector2 aMax = p.min() + anchorMax * p.size();
  return aMin + (aMax - aMin) * pivot;
}

// Works from the reference point of the latest layout. Recording both values keeps the next Layout
// from taking this move for an outside one.
void RectTransform::SetAnchoredPosition(const Vector2& position) {
  anchoredPosition = position;
  Vector2 local = reference_ + position;
  Vector3 lp = transform().localPosition();
  transform().SetLocalPosition(Vector3(local, lp.z));
  writtenLocal_ = local;
  lastAnchored_ = position;
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int i = axis == RectAxis::Horizontal ? 0 : 1;
  // With anchors 0 to 1 in a parent 300 wide, a size of 250 stores a delta of -50.
  sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parentRect_.size()[i];
  // Readers of rect() see the new size at once; the screen corners wait for the next FinishLayout.
  if (laidOut_) {
    Vector2 s = (anchorMax - anchorMin) * parentRect_.size() + sizeDelta;
    rect_ = Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
  }
}

void RectTransform::Layout(const Rect& parentRect) {
  const Vector3 lp = transform().localPosition();
  const Vector2 reference = AnchorReference(parentRect);
  // A changed anchoredPosition wins over a moved Transform. The move is measured from the old
  // reference: with 100 before and 150 now, a Transform put at 130 yields 30 and ends at 180.
  if (anchoredPosition == lastAnchored_ && Vector2(lp) != writtenLocal_) {
    // Something moved the Transform itself since the last layout (a screen
    // point, a tween): that is the new anchored position.
    anchoredPosition = Vector2(lp) - (laidOut_ ? reference_ : reference);
  }
  const Vector2 size = (anchorMax - anchorMin) * parentRect.size() + sizeDelta;
  rect_ = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  parentRect_ = parentRect;
  reference_ = reference;
  const Vector2 local = reference_ + anchoredPosition;
  if (local != Vector2(lp)) transform().SetLocalPosition(Vector3(local, lp.z));
  writtenLocal_ = local;
  lastAnchored_ = anchoredPosition;
  laidOut_ = true;
}

void RectTransform::FinishLayout(Canvas& canvas, const ScreenProjector* camera) {
  const Ref<Canvas> ref(&canvas);
  const std::uint32_t version = transform().version();
  // Most of a HUD stands still from frame to frame. World-space geometry
  // follows the camera too, so it is made afresh every time.
  if (geometryKept_ && !canvas.worldSpace() && canvas_ == ref && geometryVersion_ == version && geometryRect_ == rect_) {
    return;
  }
  canvas_ = ref;
  // Stays false for world space, so the early return above is not taken on the next pass.
  geometryKept_ = !canvas.worldSpace();
  geometryVersion_ = version;
  geometryRect_ = rect_;
  world_ = transform().localToWorldMatrix();
  const std::array<Vector2, 4> local = Corners(rect_);
  std::array<Vector3, 4> world;
  for (std::size_t i = 0; i < 4; ++i) world[i] = Apply(world_, local[i]);
  if (!canvas.worldSpace()) {
    for (std::size_t i = 0; i < 4; ++i) screenCorners_[i] = Vector2(world[i]);
  } else if (camera) {
    for (std::size_t i = 0; i < 4; ++i) screenCorners_[i] = Vector2((*camera)(world[i]));
  } else {
    // Without a camera there is no place on the screen, so the bounds collapse to a point at the
    // origin.
    screenCorners_.fill(Vector2(0, 0));
  }
  screenRect_ = Bounds(screenCorners_);
}

Rect RectTransform::canvasRect() const {
  const Canvas* c = canvas_.get();
  if (!c) return {};
  std::array<Vector2, 4> onCanvas = Corners(rect_);
  for (Vector2& p : onCanvas) p = Vector2(c->rootInverse_ * Vector4(Apply(world_, p), 1)) - c->rootRect_.min();
  return Bounds(onCanvas);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // Fetched afresh instead of using world_, so that ScrollRect can measure content it has moved
  // since the layout.
  const Matrix4 m = transform().localToWorldMatrix();
  std::array<Vector3, 4> out{};
  const std::array<Vector2, 4> local = Corners(rect_);
  for (std::size_t i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(local[i], 0, 1));
  return out;
}

Vector3 RectTransform::LocalToDrawSpace(const Vector2& local) const {
  const Vector3 world = Apply(world_, local);
  const Canvas* c = canvas_.get();
  if (c && c->worldSpace()) return world;
  return {world.x, world.y, 0};
}

namespace {

// The local point of the rectangle's plane under a screen point, through `m`.
bool ScreenToLocal(const Canvas& c, const Matrix4& m, const Vector2& screen, Vector2& local) {
  if (!c.worldSpace()) {
    // World space is screen pixels here: solve the plane's 2D map, z ignored.
    const float a = m[0][0], b = m[1][0], cc = m[0][1], d = m[1][1];
    const float det = a * d - b * cc;
    // A determinant near zero means the plane is squashed to a line or a point, with no single
    // answer.
    if (std::fabs(det) < 1e-12f) return false;
    const float x = screen.x - m[3][0], y = screen.y - m[3][1];
    // Scale 2 at (100, 50) and a screen point (120, 60): det is 4 and the local point is (10, 5).
    local = {(d * x - b * y) / det, (a * y - cc * x) / det};
    return true;
  }
  const Camera* camera = c.eventCamera();
  if (!camera) return false;
  const Ray ray = camera->ScreenPointToRay(screen);
  const Vector3 origin = Vector3(m[3]);
  // Left unnormalised, since its length cancels out of t.
  const Vector3 normal = glm::cross(Vector3(m[0]), Vector3(m[1]));
  const float denom = glm::dot(normal, ray.direction);
  if (std::fabs(denom) < 1e-9f) return false;
  const float t = glm::dot(normal, origin - ray.origin) / denom;
  // The plane lies behind the start of the ray.
  if (t < 0) return false;
  const Vector4 p = glm::inverse(m) * Vector4(ray.GetPoint(t), 1);
  local = {p.x, p.y};
  return true;
}

}  // namespace

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screen, Vector2& local) const {
  const Canvas* c = canvas_.get();
  if (!c || !laidOut_) return false;
  return ScreenToLocal(*c, transform().localToWorldMatrix(), screen, local);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screen, local) && rect_.Contains(local);
}

bool RectTransform::LaidOutContains(const Vector2& screen) const {
  const Canvas* c = canvas_.get();
  Vector2 local;
  return c && laidOut_ && ScreenToLocal(*c, world_, screen, local) && rect_.Contains(local);
}

}  // namespace eng
