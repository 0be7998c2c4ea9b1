// Registers the player-role subsystem's scene components with the component
// registry. Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

// None yet: the player role and its weapons come with their subsystem.
void RegisterActorsComponents(eng::ComponentRegistry& registry);
