/*
 * Registers the canvas with the UI system while it is enabled, and answers which camera and size
 * it has.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

void Canvas::Awake() { EnsureRectTransform(object()); }
void Canvas::OnEnable() { engine().Module<UiSystem>().Register(*this); }
void Canvas::OnDisable() {
  if (auto* ui = engine().FindModule<UiSystem>()) ui->Unregister(*this);
  // The items belong to the last layout, so a disabled canvas keeps none of them.
  items_.clear();
}

Camera* Canvas::eventCamera() const {
  if (Camera* c = worldCamera.get()) return c;
  return Camera::main();
}

Vector2 Canvas::size() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt->rect().size() : Vector2(0, 0);
}

}  // namespace eng
