/*
 * Looks a pose up by name under `poses` and tweens the moved object to it; an unknown name leaves
 * everything, `current` included, unchanged.
 */
#include "maincity/main_city_poses.h"

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

void MainCityPoses::GoTo(const std::string& pose) {
  const eng::Transform* target = poses ? poses->transform().Find(pose) : nullptr;
  if (!target) {
    eng::Log::Warning("MainCityPoses on \"" + object().name() + "\": no pose \"" + pose + "\"; it stays");
    return;
  }
  current = pose;
  eng::Transform& self = moved ? moved->transform() : object().transform();
  // Ends a move still under way, so that a pose asked for midway starts from where the object is
  // now.
  eng::tween::Kill(self);
  eng::tween::Move(self, target->position(), duration).SetEase(eng::Ease::InOutQuad);
  eng::tween::Rotate(self, target->rotation(), duration).SetEase(eng::Ease::InOutQuad);
}
