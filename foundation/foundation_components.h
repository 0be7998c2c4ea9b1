// Registers the foundation library's scene components with the component
// registry, so that templates and scenes can name them. Called once at
// start-up, next to the other folders' registration functions.
#pragma once

namespace eng {
class ComponentRegistry;
}

// "Sound": the marker component of the object holding the sound sources.
// "ScreenLog" and "FrameHelper": the on-screen log console and the
// frame-rate readout, testing aids drawn on top of everything.
void RegisterFoundationComponents(eng::ComponentRegistry& registry);
