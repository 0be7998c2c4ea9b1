// Registers the player-role subsystem's scene components with the component
// registry. Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

// The actor layer's weapon model and its monster and player actors.
void RegisterActorsComponents(eng::ComponentRegistry& registry);
