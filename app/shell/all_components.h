// Registers every component type the game's content may name: the engine's
// and each game folder's. The program calls it once at start-up, before the
// first template or scene is read (templates are compiled when first loaded,
// and a type registered later would be unknown to them); tests that load the
// game's own content call it too.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterAllComponents(eng::ComponentRegistry& registry);
