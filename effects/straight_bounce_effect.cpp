/*
 * Moves a shot by a constant step and redirects it at walls. Open and each bounce go through Aim,
 * which keeps direction, step and rotation in line.
 */
#include "effects/straight_bounce_effect.h"

#include <utility>

#include "effects/scene_wall.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

void StraightBounceEffect::Open(std::shared_ptr<EftParams> theParams) {
  openBase(std::move(theParams));
  boundTimes = 0;
  Aim(myParams->flyDir);
}

void StraightBounceEffect::Aim(const eng::Vector3& direction) {
  curFlyDir = direction;
  // Worked out once per direction, so a flySpeed changed in the shared record counts only from the
  // next bounce. Speed 10 at 0.02 s gives 0.2 per step.
  flyDelta = curFlyDir * myParams->flySpeed * eng::Time::fixedDeltaTime();
  if (curFlyDir != eng::Vector3{0, 0, 0}) transform().SetRotation(eng::LookRotation(curFlyDir));
}

void StraightBounceEffect::Step(float) { transform().SetPosition(transform().position() + flyDelta); }

void StraightBounceEffect::OnTriggerEnter(eng::Collider& other) {
  if (!isOpend) return;
  const Touch touch = Classify(other);
  if (touch == Touch::Character) {
    playOnHitAudio();
    close();
    return;
  }
  if (touch != Touch::Wall) return;
  const SceneWall* wall = other.object().GetComponent<SceneWall>();
  if (!wall) return;
  Aim(wall->ResetForward(curFlyDir));
  boundTimes += 1;
  // With param1 at 3 the third bounce closes the shot; 0 or 1 closes it on the first.
  if (boundTimes >= myParams->param1) close();
}
