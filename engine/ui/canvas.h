// A canvas: the root of a tree of widgets. Screen-space canvases cover the
// screen in canvas units (pixels divided by the scale factor, which a
// CanvasScaler on the same object sets); world-space canvases are
// rectangles in the world (markers over enemies, labels), drawn and hit
// through a camera. Canvases draw in increasing sort order, world-space
// ones below screen-space ones; a canvas under another canvas is part of it.
#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace eng {

class Camera;
class CanvasGroup;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

// One widget as the latest layout found it, in draw order.
struct CanvasItem {
  Ref<Graphic> graphic;
  Ref<RectTransform> rect;
  float alpha = 1;             // product of the canvas groups above
  bool blocksRaycasts = true;  // no canvas group above switched hits off
  bool clipped = false;        // under a mask
  Rect clip;                   // screen pixels
  bool draw = true;            // false for a mask's hidden graphic (it still takes hits)
  Rect bounds;                 // screen pixels, for a quick first hit test
};

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // World-space canvases: the camera that draws them and turns pointers into
  // their plane; the main camera when empty.
  Ref<Camera> worldCamera;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }
  Camera* eventCamera() const;
  // Canvas units to screen pixels, as of the latest layout.
  float scaleFactor() const { return scaleFactor_; }
  // Size of the canvas in canvas units.
  Vector2 size() const;
  const std::vector<CanvasItem>& items() const { return items_; }

 private:
  friend class UiSystem;
  friend class RectTransform;
  float scaleFactor_ = 1;
  Matrix4 rootInverse_{1.0f};  // world to the root's own space
  Rect rootRect_;
  std::vector<CanvasItem> items_;
};

}  // namespace eng
