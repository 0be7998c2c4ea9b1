/*
 * Puts the listener in the audio module's list while it is enabled and takes it out afterwards.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_module.h"
#include "engine/core/engine.h"

namespace eng {

void AudioListener::OnEnable() { engine().Module<AudioModule>().Register(*this); }

void AudioListener::OnDisable() {
  if (AudioModule* audio = engine().FindModule<AudioModule>()) audio->Unregister(*this);
}

}  // namespace eng
