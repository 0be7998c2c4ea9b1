/*
 * Registers the audio source and listener under type names, and ties the source's field and
 * operation names to its members and methods.
 */
#include "engine/audio/audio_components.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/resources/component_registry.h"

namespace eng {

void RegisterAudioComponents(ComponentRegistry& registry) {
  // The strings are separate from the member names: "clip" fills clipPath_ and "mixer" fills
  // mixerPath_. Renaming a member leaves the registered name intact, while changing a string
  // breaks data that uses it.
  registry.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clipPath_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("spatialBlend", &AudioSource::spatialBlend_)
      .Field("minDistance", &AudioSource::minDistance_)
      .Field("maxDistance", &AudioSource::maxDistance_)
      .Field("rolloffMode", &AudioSource::rolloff_)
      .Field("mixer", &AudioSource::mixerPath_)
      .Field("mixerGroup", &AudioSource::mixerGroupName_)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Op("PlayDelayed", &AudioSource::PlayDelayed);
  registry.Register<AudioListener>("AudioListener");
}

}  // namespace eng
