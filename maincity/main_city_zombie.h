// A decoration zombie of the hub: on its first frame it walks to its target
// (the target's position read once); once less than 1 unit remains it stops
// and eats ("Eat"), for good.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"

namespace eng {
class Animator;
class NavMeshAgent;
class Object;
}  // namespace eng

class MainCityZombie : public eng::Component {
 public:
  static constexpr float kEatDistance = 1.0f;

  void Start() override;
  void Update() override;

  eng::Ref<eng::Animator> ani;
  eng::Ref<eng::NavMeshAgent> nav;
  eng::Ref<eng::Object> target;
  bool isEat = false;

 private:
  bool walking_ = false;
};
