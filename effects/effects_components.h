// Registers the effects, audio and camera subsystem's scene components with
// the component registry. Called once at start-up, next to the other
// folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

// The stand-in health bar, skill caster, shot and muzzle effects; the other
// effects and the camera come with their subsystem.
void RegisterEffectsComponents(eng::ComponentRegistry& registry);
