/*
 * Records the player's offset at start, then on each fixed step starts a half-second move to the
 * first clear checkpoint.
 */
#include "effects/follow_camera.h"

#include "effects/follow_checkpoints.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

void FollowPlayerTest::Start() {
  speed = 1;
  if (!player) return;
  cameraPos = transform().position() - player->position();
  // An offset of (0, 18, -18) is about 25.46 long, putting the top checkpoint about 24.96 above
  // the player.
  cameraDic = eng::Magnitude(cameraPos) - 0.5f;
}

void FollowPlayerTest::FixedUpdate() {
  if (!player) return;
  const eng::Vector3 target = player->position();
  checkPoints = follow::Make(target + cameraPos, target + eng::Vector3{0, cameraDic, 0});
  if (std::optional<eng::Vector3> clear = follow::FirstClear(checkPoints, target, kRayLength, MaskName)) newPos = *clear;
  eng::tween::Move(transform(), newPos, 0.5f).SetEase(eng::Ease::Linear);
}
