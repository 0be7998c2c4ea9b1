/*
 * Moves the level's camera in answer to hub events. Init records the player and offset and starts
 * listening; eh_StartMove then opens the way for FixedUpdate, which picks a checkpoint, eases the
 * camera toward it and turns it to the player. In first-person mode the following, intro and
 * sniper paths return at once, while shakes still run.
 */
#include "effects/follow_camera.h"

#include <cmath>
#include <string>

#include "actors/fighting_objects_manager.h"
#include "actors/role_base.h"
#include "effects/follow_checkpoints.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"

namespace {

bool Finite(const eng::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(float time, float strength, const eng::Vector3& p) {
  return "time " + std::to_string(time) + ", strength " + std::to_string(strength) + ", position (" +
         std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

void FollowPlayer::Init(eng::Object& playerObject) {
  M_Camera = object().GetComponent<eng::Camera>();
  ani = object().GetComponent<eng::Animator>();
  // Following stays off until eh_StartMove, also after a repeated Init.
  isStart = false;
  isSp = false;
  speed = 5;
  player = &playerObject.transform();
  offers = {0, 17, -12};
  const eng::Vector3 at = playerObject.transform().position();
  cameraPos = (at + offers) - at;
  // The offset (0, 17, -12) is about 20.81 long, so this is about 20.31. It serves as both the top
  // checkpoint's height and the sight ray's length, which from the rear point ends 0.5 short of
  // the player's origin.
  cameraDic = eng::Magnitude(cameraPos) - 0.5f;
  Listen(true);
}

// The shake reads this component's generator and outlives it on the object.
void FollowPlayer::OnDestroy() {
  Listen(false);
  shake_.Kill(true);
}

// Init may run again (a second local player): the listeners stay single.
void FollowPlayer::Listen(bool on) {
  if (on == listening_) return;
  listening_ = on;
  KvEventCenter& hub = KvEventCenter::Instance();
  // Both branches must name the same events: one missing from the removal would stay registered
  // after OnDestroy.
  if (on) {
    hub.AddListener(ev::ShakeCamera_0f_1f, this, &FollowPlayer::eh_Shake);
    hub.AddListener(ev::Camera_StartMove, this, &FollowPlayer::eh_StartMove);
    hub.AddListener(ev::Camera_Ani_0b, this, &FollowPlayer::eh_Ani);
    hub.AddListener(ev::Camera_Sniper_0b, this, &FollowPlayer::eh_Sniper);
    hub.AddListener(ev::net_CameraChangeFollow, this, &FollowPlayer::NetChangeFollowPlayer);
  } else {
    hub.RemoveListener(ev::ShakeCamera_0f_1f, this, &FollowPlayer::eh_Shake);
    hub.RemoveListener(ev::Camera_StartMove, this, &FollowPlayer::eh_StartMove);
    hub.RemoveListener(ev::Camera_Ani_0b, this, &FollowPlayer::eh_Ani);
    hub.RemoveListener(ev::Camera_Sniper_0b, this, &FollowPlayer::eh_Sniper);
    hub.RemoveListener(ev::net_CameraChangeFollow, this, &FollowPlayer::NetChangeFollowPlayer);
  }
}

void FollowPlayer::eh_Shake(float time, float strength, eng::Vector3 position) {
  if (!std::isfinite(time) || time < 0 || !std::isfinite(strength) || !Finite(position)) {
    eng::Log::Error("FollowPlayer: a camera shake with " + Describe(time, strength, position) + " is refused");
    return;
  }
  // A zero time is valid input with nothing to play, so it passes without an error.
  if (time == 0) return;
  RoleBase* mainRole = FightingObjectsManager::Instance().TheMainRole.get();
  // The negated comparison also turns away a NaN distance. Range is measured from the main role,
  // even when the camera follows another player.
  if (!mainRole || !(eng::Distance(mainRole->transform().position(), position) < kShakeRange)) return;
  // A shake comes back to where it started: one started inside another
  // would bring the camera back to a shaken place, so the earlier one is
  // first finished at its rest point.
  shake_.Kill(true);
  shake_ = eng::tween::ShakePosition(transform(), time, {strength, strength, strength}, 10, true, shakeRandom_);
}

void FollowPlayer::eh_StartMove() {
  if (IsFPS) return;
  isStart = true;
  // A running animator would go on writing the position that FixedUpdate now sets.
  if (ani) ani->SetEnabled(false);
}

void FollowPlayer::eh_Ani(bool start) {
  if (IsFPS) return;
  if (start) {
    if (ani) ani->SetTrigger("Start");
    return;
  }
  if (ani) ani->SetEnabled(false);
  // The end of the intro snaps the camera to its place behind the player; following itself still
  // waits for eh_StartMove.
  if (player) transform().SetPosition(player->position() + cameraPos);
}

void FollowPlayer::eh_Sniper(bool on) {
  if (IsFPS || !M_Camera) return;
  eng::Camera* lens = M_Camera.get();
  fov_.Kill();
  // The tween starts from the lens's present angle, so switching halfway through continues from
  // there.
  fov_ = eng::tween::To(
      *lens, [lens] { return lens->fieldOfView; }, [lens](float v) { lens->fieldOfView = v; }, on ? 90.f : 60.f,
      0.5f);
  if (on) fov_.SetEase(eng::Ease::InCubic);
  isSp = on;
}

void FollowPlayer::NetChangeFollowPlayer(eng::Ref<eng::Object> role) {
  if (!role) {
    eng::Log::Error("FollowPlayer: the camera was told to follow a role that is gone");
    return;
  }
  // Only the target changes. The offset stays, and FixedUpdate glides to the new player.
  player = &role->transform();
}

void FollowPlayer::FixedUpdate() {
  if (IsFPS || !isStart || !player) return;
  const eng::Vector3 target = player->position();
  standPos = target + cameraPos;
  adbovePos = target + eng::Vector3{0, cameraDic, 0};
  checkPoints = follow::Make(standPos, adbovePos);
  // With all five points blocked, newPos keeps its earlier value.
  if (std::optional<eng::Vector3> clear = follow::FirstClear(checkPoints, target, cameraDic, MaskName)) newPos = *clear;
  // Sniper mode takes the midway point whether or not it is blocked: for a player at the origin,
  // about (0, 18.7, -6).
  const eng::Vector3 goal = isSp ? checkPoints[2] : newPos;
  eng::Transform& self = transform();
  // With speed 5 and a 0.02 s step, each step covers a tenth of the remaining distance.
  self.SetPosition(eng::Lerp(self.position(), goal, speed * eng::Time::fixedDeltaTime()));
  const eng::Vector3 look = target - self.position();
  // A zero vector gives no direction to look in.
  if (eng::Magnitude(look) == 0) return;
  // Each step's look replaces the last one's, which would be overwritten anyway.
  look_.Kill();
  look_ = eng::tween::Rotate(self, eng::LookRotation(look, eng::vec3::up), 0.1f).SetEase(eng::Ease::Linear);
}
