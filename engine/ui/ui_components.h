// Registers the user-interface components with the component registry, so
// templates and scenes can name them ("Image", "Button", ...). Called once at
// start-up with the other folders' registration functions. The field and
// event names are listed in docs/engine.md, "User interface".
#pragma once

namespace eng {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace eng
