// Registers the application shell's scene components with the component
// registry. Called once at start-up, next to the other folders' functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

// "Game_Ruvo", "GameLauncher", "UILogo", "UILoading1".
void RegisterAppComponents(eng::ComponentRegistry& registry);
