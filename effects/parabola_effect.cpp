/*
 * Throws an effect along an arc that Open lays out once, from its own position to where the target
 * then stands. Each Step moves the path's clock, takes over its position and keeps the last
 * heading, which carries the effect straight on once the clock has reached TotalTime.
 */
#include "effects/parabola_effect.h"

#include <utility>

#include "actors/fighting_objects_manager.h"
#include "actors/kv_character.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void ParabolaEffect::Open(std::shared_ptr<EftParams> theParams) {
  openBase(std::move(theParams));
  const KvCharacter* target = FightingObjectsManager::Instance().GetCharacterByGuid(myParams->targetGuid);
  if (!target) {
    close();
    return;
  }
  if (!(myParams->flySpeed > 0)) {
    eng::Log::Error("ParabolaEffect " + myParams->eftId + " of skill " + myParams->skillId +
                    ": the speed is not above 0; the effect is left out");
    close();
    return;
  }
  const eng::Vector3 from = transform().position();
  const eng::Vector3 to = target->GetPosition();
  const float d = eng::Distance(from, to);
  // param1 is a percentage: over 10 units with param1 at 30, the arc rises 3.
  path.Init(from, to, d * static_cast<float>(myParams->param1) / 100, myParams->flySpeed);
  path.isClampStartEnd = true;
  lastPos = from;
  addedFlyTime = 0;
  LookAlong(eng::Time::fixedDeltaTime());
}

void ParabolaEffect::LookAlong(float ahead) {
  const eng::Vector3 next = path.GetPosition(path.Time + ahead);
  // A next point equal to the current one gives no direction to look in, so the rotation stays.
  if (next != transform().position()) transform().LookAt(next);
}

void ParabolaEffect::Step(float dt) {
  if (path.Time < path.TotalTime) {
    path.time(path.Time + dt);
    transform().SetPosition(path.Position);
    LookAlong(dt);
    const eng::Vector3 heading = eng::Normalized(path.Position - lastPos);
    // A step without movement keeps the earlier heading; a zero dir would leave the effect hanging
    // after the arc.
    if (heading != eng::Vector3{0, 0, 0}) dir = heading;
    lastPos = path.Position;
    addedFlyTime = 0;
    return;
  }
  addedFlyTime += dt;
  transform().SetPosition(transform().position() + dir * myParams->flySpeed * dt);
  // The tolerance absorbs rounding in the summed steps, which could otherwise cost one more step.
  if (addedFlyTime >= kFlyOnTime - 1e-4f) close();
}
