// The rectangle of a widget, beside the object's Transform. Anchors place the
// rectangle's corners relative to the parent's rectangle (0 to 1 across it),
// the pivot is the point of the rectangle that the anchored position puts
// relative to the anchors, and the size delta is what the rectangle has
// beyond the distance between its anchors. Scale and rotation are the
// Transform's own.
//
// Layout (UiSystem, every pointer event and every draw) writes the pivot's
// place into the Transform's local position, so Transform::position() of a
// widget on a screen-space canvas reads screen pixels. Moving the Transform
// directly (to a screen point, by a tween) is taken over into the anchored
// position at the next layout.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace eng {

class Canvas;
class Object;
struct ScreenProjector;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Sets the anchored position and moves the Transform at once.
  void SetAnchoredPosition(const Vector2& position);
  // The size along one axis, whatever the anchors (sizeDelta follows).
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);

  // As of the latest layout: the rectangle in the object's own space (origin
  // at the pivot), the canvas it belongs to, and its place on the canvas and
  // the screen (axis-aligned bounds; corners for rotated widgets).
  Rect rect() const { return rect_; }
  Canvas* canvas() const;
  bool laidOut() const { return laidOut_; }
  Rect canvasRect() const;  // canvas units, origin at the canvas's bottom-left
  Rect screenRect() const { return screenRect_; }  // pixels, origin at the bottom-left
  const std::array<Vector2, 4>& screenCorners() const { return screenCorners_; }  // bl, tl, tr, br
  // World corners from the latest rectangle and the Transform as it is now.
  std::array<Vector3, 4> GetWorldCorners() const;

  // The point of the rectangle's plane under a screen point, in the object's
  // own space; false when the plane is edge-on to the view or not laid out.
  bool ScreenPointToLocalPoint(const Vector2& screen, Vector2& local) const;
  bool ContainsScreenPoint(const Vector2& screen) const;

  // Local space to the space of the canvas's draw list (screen pixels for
  // screen-space canvases, the world for world-space ones).
  Vector3 LocalToDrawSpace(const Vector2& local) const;

 private:
  friend class UiSystem;
  friend struct UiLayoutWalker;

  // Places this rectangle in `parentRect` (the parent's own space) and
  // writes the Transform's local position.
  void Layout(const Rect& parentRect);
  // The anchor reference point in the parent's space: where the pivot sits
  // with an anchored position of zero.
  Vector2 AnchorReference(const Rect& parentRect) const;
  // `camera`: the mapping of a world-space canvas's event camera, taken
  // once per layout of the canvas rather than once per widget; null on a
  // screen-space canvas or without a camera.
  void FinishLayout(Canvas& canvas, const ScreenProjector* camera);
  // ContainsScreenPoint with the matrix of the latest layout (hit tests).
  bool LaidOutContains(const Vector2& screen) const;

  // Where the object's canvas groups, mask and graphics sit among its
  // components, kept while the component list stays the same (its length
  // and the creation id of its last component tell).
  struct ComponentIndex {
    std::size_t count = static_cast<std::size_t>(-1);
    std::uint64_t lastId = 0;
    std::vector<std::uint16_t> groups;
    std::vector<std::uint16_t> graphics;
    int mask = -1;
  };

  Rect rect_;
  Rect parentRect_;
  Vector2 reference_{0, 0};
  Vector2 writtenLocal_{0, 0};
  Vector2 lastAnchored_{0, 0};
  bool laidOut_ = false;
  Ref<Canvas> canvas_;
  Matrix4 world_{1.0f};
  Rect screenRect_;
  std::array<Vector2, 4> screenCorners_{};
  // What the screen geometry above was made from, on a screen-space canvas:
  // while the pose and the rectangle stay, so does the geometry.
  bool geometryKept_ = false;
  std::uint32_t geometryVersion_ = 0;
  Rect geometryRect_;
  ComponentIndex index_;
};

// The object's RectTransform, added when it has none.
RectTransform& EnsureRectTransform(Object& object);

}  // namespace eng
