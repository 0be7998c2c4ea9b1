// One attack of a monster as a template sets it up: where it strikes, its
// warning and strike looks, its reach, angle and camera shake, and its
// sounds. The same fields as the live enemies' attack record; nothing of the
// skill layer reads it yet.
#pragma once

#include <string>

#include "engine/base/ref.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

struct MonsterSkillArgs {
  eng::Ref<eng::Transform> skillPos;
  eng::Ref<eng::Object> readyEffect;
  eng::Ref<eng::Object> effect;
  int hitEffectIndex = 0;
  float dic = 0;  // radius
  float multiple = 1;
  float angle = 0;
  int attactType = 0;
  float snakTime = 0;
  std::string readyAttackAudio;
  std::string boomAudio;
};
