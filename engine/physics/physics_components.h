// Registers the physics components with the component registry, so templates
// and scenes can give objects colliders, bodies and controllers. Called once
// at start-up with the other folders' registration functions.
#pragma once

namespace eng {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace eng
