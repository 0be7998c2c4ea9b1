// Registers the HUD overlays: crosshair, floating messages, critical-hit
// markers, purse, kill score, buff strip, blinding overlay and mini-map.
#pragma once

namespace eng {
class ComponentRegistry;
}

void RegisterOverlaysComponents(eng::ComponentRegistry& registry);
