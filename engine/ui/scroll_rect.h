// A scroll view: the content rectangle moves under the viewport (which a
// mask usually clips) when dragged or scrolled with the wheel, on the axes
// allowed. Movement beyond the content's edges is free (Unrestricted), pulled
// back by a spring after a rubber-band stretch (Elastic), or stopped
// (Clamped); a flick keeps moving and slows down (inertia). The normalised
// position is 0 at the left and bottom edges and 1 at the right and top.
// Scrollbars follow the view and move it. Timing uses unscaled time, so a
// list scrolls in a paused game.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/resources/operation_binding.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;
class Scrollbar;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       // seconds the spring takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after a second
  float scrollSensitivity = 1;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  BindingList onValueChangedBindings;
  UiEvent<Vector2> onValueChanged;

  Vector2 velocity{0, 0};  // canvas units per second

  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(const Vector2& position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  void StopMovement() { velocity = {0, 0}; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;
  void OnScroll(const PointerEventData& eventData) override;

 private:
  RectTransform* View() const;
  RectTransform* ContentParent() const;
  Rect ViewBounds() const;
  // The content's bounds in the viewport's space, grown to the view's size
  // around its pivot when it is smaller; `shift` moves it first.
  Rect ContentBounds(const Vector2& shift) const;
  Vector2 CalculateOffset(const Vector2& shift) const;
  // A movement in the viewport's space, in the content parent's space.
  Vector2 ViewToContentParent(const Vector2& delta) const;
  Vector2 ContentParentToView(const Vector2& delta) const;
  void SetContentPosition(Vector2 position);
  void SetAxis(int axis, float value);
  void SyncScrollbars();
  void ListenToScrollbars();
  void OnHorizontalScrollbar(float value);
  void OnVerticalScrollbar(float value);

  bool dragging_ = false;
  int dragPointer_ = -1;  // the pointer whose drag moves the content
  Vector2 pointerStart_{0, 0};  // in the content parent's space
  Vector2 contentStart_{0, 0};
  Vector2 previousPosition_{0, 0};
  Vector2 reported_{0, 0};
  bool reportedOnce_ = false;
  Ref<Scrollbar> listenedH_;
  Ref<Scrollbar> listenedV_;
};

}  // namespace eng
