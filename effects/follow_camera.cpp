#include "effects/follow_camera.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

void FollowCamera::SwitchToFirstPerson() {
  if (camera) return;
  eng::Object& eye = engine().CreateObject("FollowCamera");
  eye.SetTag("MainCamera");
  eye.transform().SetParent(&transform(), false);
  eye.transform().SetLocalPosition({0, kEyeHeight, 0});
  camera = eye.AddComponent<eng::Camera>();
}
