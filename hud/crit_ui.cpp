/*
 * Moves one marker between its two states, riding on a target or parked, and keeps it turned to
 * the camera.
 */
#include "hud/crit_ui.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

void CritUI::Init(const eng::Ref<eng::Transform>& target, const eng::Vector3& localPosition, float scale) {
  parent = target;
  transform().SetParent(target.get(), false);
  // Place, rotation and scale are local, so they are set once the new parent is in place.
  transform().SetLocalPosition(localPosition);
  transform().SetLocalRotation(eng::kIdentity);
  transform().SetLocalScale(scale);
  object().SetActive(true);
  shownAt = eng::Time::time();
}

void CritUI::Recly() {
  parent = {};
  transform().SetParent(nullptr, false);
  object().SetActive(false);
  transform().SetLocalScale(1);
}

void CritUI::LateUpdate() {
  // Set after the frame's updates, this overrides the turning inherited from the enemy.
  if (const eng::Camera* view = eng::Camera::main()) transform().SetRotation(view->transform().rotation());
}
