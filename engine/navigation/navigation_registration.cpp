/*
 * Binds the tunable members of the agent and obstacle components to string keys in the component
 * registry.
 */
#include "engine/navigation/navigation_registration.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/resources/component_registry.h"

namespace eng {

void RegisterNavigationComponents(ComponentRegistry& registry) {
  // Only settings are listed. Members such as slot_ and crowdIndex_ are left out, because
  // NavigationWorld resets them as the mesh or the world goes.
  registry.Register<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("isStopped", &NavMeshAgent::isStopped);
  // Key and member pointer are separate: renaming a member leaves its key alone, while editing a
  // string changes the name under which the field is registered.
  registry.Register<NavMeshObstacle>("NavMeshObstacle")
      .Field("shape", &NavMeshObstacle::shape)
      .Field("center", &NavMeshObstacle::center)
      .Field("size", &NavMeshObstacle::size)
      .Field("radius", &NavMeshObstacle::radius)
      .Field("height", &NavMeshObstacle::height)
      .Field("carving", &NavMeshObstacle::carving)
      .Field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold)
      .Field("carvingTimeToStationary", &NavMeshObstacle::carvingTimeToStationary);
}

}  // namespace eng
