// Registers the panel base, the intro banner, the options panel, the
// graphics presets, the frame counter and the tweened panel group with the
// component registry. Runs before the other panels' registrations: they
// take BaseUI's fields with Base<BaseUI>().
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterOptionsComponents(eng::ComponentRegistry& registry);
