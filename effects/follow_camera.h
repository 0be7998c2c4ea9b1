// The level's camera: FollowPlayer sits on the main camera's object, shakes
// the view when something explodes or hits near the local player, and, when
// not in first-person mode, flies in with the animator's intro and then
// follows a player from above and behind, rising along a line of checkpoints
// when scenery of the camera-mask layer blocks the view. FollowPlayerTest is
// the plain follow of hand-made test scenes; FollowCamera puts the camera at
// the local role's eyes for first-person play.
#pragma once

#include <array>
#include <string_view>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace eng {
class Animator;
class Camera;
class Object;
class Transform;
}  // namespace eng

class FollowPlayer : public eng::Component {
 public:
  // A shake this far or farther from the local player is not felt.
  static constexpr float kShakeRange = 40;
  static constexpr std::string_view MaskName = "L_CamerMask";

  // The camera and animator of this object, the followed player, the offset
  // and the hub listeners (removed when the component goes).
  void Init(eng::Object& playerObject);
  void FixedUpdate() override;
  void OnDestroy() override;

  void eh_Shake(float time, float strength, eng::Vector3 position);
  void eh_StartMove();
  void eh_Ani(bool start);
  void eh_Sniper(bool on);
  void NetChangeFollowPlayer(eng::Ref<eng::Object> role);

  bool IsFPS = false;
  float speed = 5;
  eng::Ref<eng::Transform> player;
  eng::Vector3 cameraPos{};
  float cameraDic = 0;
  eng::Vector3 newPos{};
  eng::Vector3 offers{0, 17, -12};
  bool isStart = false;
  eng::Ref<eng::Animator> ani;
  eng::Ref<eng::Camera> M_Camera;
  bool isSp = false;
  eng::Vector3 standPos{};
  eng::Vector3 adbovePos{};
  std::array<eng::Vector3, 5> checkPoints{};

 private:
  void Listen(bool on);

  bool listening_ = false;
  // Shakes draw from a generator of their own: the view's shaking must not
  // change the engine's sequence that play (and a replayed input) draws from.
  eng::Random shakeRandom_;
  eng::Tween shake_;
  eng::Tween look_;
  eng::Tween fov_;
};

// Follows the player set in the scene at the offset the two stood at when
// the object starts, moving up its checkpoints past "L_Bulid" scenery.
class FollowPlayerTest : public eng::Component {
 public:
  static constexpr std::string_view MaskName = "L_Bulid";
  static constexpr float kRayLength = 30;

  void Start() override;
  void FixedUpdate() override;

  float speed = 1;
  eng::Ref<eng::Transform> player;
  eng::Vector3 cameraPos{};
  float cameraDic = 0;
  eng::Vector3 newPos{};
  eng::Vector3 offers{0, 18, -18};
  std::array<eng::Vector3, 5> checkPoints{};
};

class FollowCamera : public eng::Component {
 public:
  // Height of the eyes above the role object's origin, metres.
  static constexpr float kEyeHeight = 1.6f;

  // The scene's main camera (with what hangs under it, the first-person
  // weapon holder among them) moved to eye height under the role; a camera
  // tagged "MainCamera" made there when the scene has none. Its intro
  // animator is turned off and its FollowPlayer (added when it has none)
  // follows this role in first-person mode, so it shakes the eye. Once.
  void SwitchToFirstPerson();

  eng::Ref<eng::Camera> camera;
};
