// Registers the results panel with the component registry.
#pragma once

namespace eng {
class ComponentRegistry;
}

// "Accounts": every field its template may set and every operation its
// buttons and its entry animation bind.
void RegisterResultsComponents(eng::ComponentRegistry& registry);
