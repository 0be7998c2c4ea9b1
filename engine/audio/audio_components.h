// Registers the audio components with the component registry, so templates
// and scenes can name them. Called once at start-up, next to the other
// folders' registration functions.
#pragma once

namespace eng {

class ComponentRegistry;

// "AudioSource": fields clip ({"asset": path}), volume, pitch, loop,
// playOnAwake, spatialBlend, minDistance, maxDistance, rolloffMode (0
// logarithmic, 1 linear), mixer ({"asset": path of a .mixer}) and mixerGroup
// (a group name; the master group when left out); operations Play, Stop,
// Pause, UnPause and PlayDelayed(float).
// "AudioListener": no fields.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace eng
