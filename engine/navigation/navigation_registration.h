// Registers the navigation components with the component registry, so that
// templates can carry them with their settings:
//   "NavMeshAgent": speed, angularSpeed, acceleration, stoppingDistance,
//                   radius, height, isStopped
//   "NavMeshObstacle": shape (0 box, 1 cylinder), center, size, radius,
//                      height, carving, carvingMoveThreshold, carvingTimeToStationary
// The program calls it once at start-up with the other registrations.
#pragma once

namespace eng {

class ComponentRegistry;

void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace eng
