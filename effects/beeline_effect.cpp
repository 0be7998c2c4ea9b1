/*
 * Moves a skill effect by a fixed displacement per step, worked out once in Open, and closes it
 * when its time has run out.
 */
#include "effects/beeline_effect.h"

#include <cmath>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void BeelineEffect::Open(std::shared_ptr<EftParams> theParams) {
  // Has to run first: the parameters are moved away here and read back through myParams.
  openBase(std::move(theParams));
  const EftParams& p = *myParams;
  if (!std::isfinite(p.flyTime) || !std::isfinite(p.flySpeed)) {
    eng::Log::Error("BeelineEffect " + p.eftId + " of skill " + p.skillId +
                    ": the flight time or speed is not a number; the effect is left out");
    close();
    return;
  }
  if (p.flyDir != eng::Vector3{0, 0, 0}) transform().SetRotation(eng::LookRotation(p.flyDir));
  // The direction is not normalised here, so its length scales the speed. A unit direction at
  // speed 10 with a 0.02 s step gives 0.2 per step.
  flyDelta = p.flyDir * p.flySpeed * eng::Time::fixedDeltaTime();
}

void BeelineEffect::Step(float dt) {
  transform().SetPosition(transform().position() + flyDelta);
  flyDeltaTime += dt;
  if (flyDeltaTime > myParams->flyTime) close();
}
