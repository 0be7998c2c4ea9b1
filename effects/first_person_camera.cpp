#include "effects/follow_camera.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

void FollowCamera::SwitchToFirstPerson() {
  if (camera) return;
  eng::Object* eye = engine().MainCamera();
  eng::Camera* lens = eye ? eye->GetComponent<eng::Camera>() : nullptr;
  if (!lens) {
    eye = &engine().CreateObject("FollowCamera");
    eye->SetTag("MainCamera");
    lens = &eye->AddComponent<eng::Camera>();
  }
  eye->transform().SetParent(&transform(), false);
  eye->transform().SetLocalPosition({0, kEyeHeight, 0});
  eye->transform().SetLocalRotation(eng::kIdentity);
  camera = lens;
}
