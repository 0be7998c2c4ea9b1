// Registers the render components (Camera) with the component registry, so
// templates and scenes can name them. Called once at start-up with the
// other folders' registration functions.
#pragma once

namespace eng {

class ComponentRegistry;

void RegisterRenderComponents(ComponentRegistry& registry);
// The renderers and lights (render_component_fields.cpp); RegisterRenderComponents calls it.
void RegisterRendererComponents(ComponentRegistry& registry);

}  // namespace eng
