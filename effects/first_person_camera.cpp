#include "effects/follow_camera.h"

#include "engine/animation/animator.h"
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
  // The intro flight would pull the camera away from the eyes.
  if (eng::Animator* intro = eye->GetComponent<eng::Animator>()) intro->SetEnabled(false);
  eye->transform().SetParent(&transform(), false);
  eye->transform().SetLocalPosition({0, kEyeHeight, 0});
  eye->transform().SetLocalRotation(eng::kIdentity);
  // The shakes move the eye under the role, never the role: the aim point
  // hangs under the camera, so a shake sways the line of fire, and it comes
  // back to the eyes when the shake ends. A scene's own FollowPlayer on the
  // camera is taken over, so that each shake is felt once.
  FollowPlayer* follow = eye->GetComponent<FollowPlayer>();
  if (!follow) follow = &eye->AddComponent<FollowPlayer>();
  follow->Init(object());
  follow->IsFPS = true;
  camera = lens;
}
