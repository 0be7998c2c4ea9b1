#include "maincity/main_city_zombie.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"

void MainCityZombie::Start() {
  isEat = false;
  if (!nav) nav = object().GetComponent<eng::NavMeshAgent>();
  if (!ani) ani = object().GetComponentInChildren<eng::Animator>();
  if (!nav || !target) {
    eng::Log::Warning("MainCityZombie on \"" + object().name() + "\": no navigation agent or no target; it stands");
    return;
  }
  // Without a mesh yet the agent keeps the destination until one is built.
  nav->SetDestination(target->transform().position());
  walking_ = true;
}

void MainCityZombie::Update() {
  if (isEat || !walking_ || !nav) return;
  // No path yet (searching, or no mesh): its remaining distance reads 0.
  if (!nav->hasPath()) return;
  if (nav->remainingDistance() >= kEatDistance) return;
  if (ani) ani->SetTrigger("Eat");
  nav->isStopped = true;
  isEat = true;
}
