/*
 * Keeps the playback state of one source: its own clip, which may loop or wait out a delay, and a
 * list of one-shots, with a single pause flag over both. Awake settles the template fields and
 * loads the clip and mixer; OnEnable registers the source with the audio module, which from then
 * on advances the positions and reads the state for its mix. A fresh voice id marks a new start,
 * and Advance reports sounds that run out through the module's Ended. Setters for numbers refuse
 * non-finite values and bring the others into range.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_module.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"

namespace eng {

std::string AudioSource::Label() const { return "AudioSource on \"" + object().name() + "\""; }

namespace {

// A value from a template: out of range is clamped, not a number falls back; both are logged.
void Sanitise(float& field, float fallback, float lo, float hi, const std::string& label, std::string_view what) {
  // Tested before the range, because comparisons with NaN are false and would let it through;
  // infinities land here as well.
  if (!std::isfinite(field)) {
    Log::Error(label + ": " + std::string(what) + " is not a number; it is " + std::to_string(fallback));
    field = fallback;
  } else if (field < lo || field > hi) {
    float clamped = std::clamp(field, lo, hi);
    Log::Error(label + ": " + std::string(what) + " " + std::to_string(field) + " is outside " +
               std::to_string(lo) + " to " + std::to_string(hi) + "; it is " + std::to_string(clamped));
    field = clamped;
  }
}

}  // namespace

void AudioSource::Awake() {
  const std::string label = Label();
  Sanitise(volume_, 1.0f, 0.0f, 1.0f, label, "volume");
  Sanitise(pitch_, 1.0f, 0.0f, 3.0f, label, "pitch");
  Sanitise(spatialBlend_, 0.0f, 0.0f, 1.0f, label, "spatialBlend");
  Sanitise(minDistance_, 1.0f, 0.0f, 1e9f, label, "minDistance");
  // minDistance is already settled and serves as the lower bound here: a minimum of 20 with a
  // maximum of 5 gives a maximum of 20.
  Sanitise(maxDistance_, 500.0f, minDistance_, 1e9f, label, "maxDistance");
  if (rolloff_ != AudioRolloffMode::Logarithmic && rolloff_ != AudioRolloffMode::Linear) {
    Log::Error(label + ": rolloffMode " + std::to_string(static_cast<int>(rolloff_)) +
               " is neither 0 (logarithmic) nor 1 (linear); it is logarithmic");
    rolloff_ = AudioRolloffMode::Logarithmic;
  }
  AudioModule& audio = engine().Module<AudioModule>();
  if (!clipPath_.empty() && !clip_) clip_ = audio.LoadClip(clipPath_);
  if (!mixerPath_.empty()) {
    if (auto mixer = audio.LoadMixer(mixerPath_)) {
      output_ = mixerGroupName_.empty() ? mixer->masterGroup() : mixer->FindGroup(mixerGroupName_);
    }
  } else if (!mixerGroupName_.empty()) {
    Log::Error(label + ": mixerGroup \"" + mixerGroupName_ + "\" is given without a mixer; it plays straight out");
  }
}

void AudioSource::OnEnable() {
  engine().Module<AudioModule>().Register(*this);
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // Stop drops the voices without calling Ended, so they get no tail.
  Stop();
  if (AudioModule* audio = engine().FindModule<AudioModule>()) audio->Unregister(*this);
}

bool AudioSource::Refused(float value, std::string_view what) const {
  if (std::isfinite(value)) return false;
  Log::Error(Label() + ": " + std::string(what) + " " + std::to_string(value) + " is refused");
  return true;
}

bool AudioSource::CanPlay(std::string_view call) {
  if (isActiveAndEnabled()) return true;
  Log::Warning(Label() + ": " + std::string(call) +
               " does nothing while the source is disabled or its object inactive");
  return false;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  warnedNoClip_ = false;
  if (mainActive_) {
    mainActive_ = false;
    main_ = {};
    delay_ = 0;
    // The pause flag also covers the one-shots, so it is cleared only when none is left to stay
    // paused.
    if (oneShots_.empty()) paused_ = false;
  }
}

void AudioSource::Restart(float delay) {
  main_ = Voice{engine().Module<AudioModule>().NextVoiceId(), clip_, 0, 0, 1};
  mainActive_ = true;
  delay_ = delay;
  // The flag is shared, so paused one-shots resume as well.
  paused_ = false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip_) {
    // Once: a source without a clip is usually played over and over.
    if (!warnedNoClip_) Log::Warning(Label() + ": Play without a clip does nothing");
    warnedNoClip_ = true;
    return;
  }
  Restart(0);
}

void AudioSource::PlayDelayed(float seconds) {
  if (!std::isfinite(seconds)) {
    Log::Error(Label() + ": PlayDelayed(" + std::to_string(seconds) + ") is refused");
    return;
  }
  if (!CanPlay("PlayDelayed")) return;
  if (!clip_) {
    if (!warnedNoClip_) Log::Warning(Label() + ": PlayDelayed without a clip does nothing");
    warnedNoClip_ = true;
    return;
  }
  Restart(std::max(0.0f, seconds));
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!std::isfinite(volumeScale)) {
    Log::Error(Label() + ": PlayOneShot with volume scale " + std::to_string(volumeScale) + " is refused");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Warning(Label() + ": PlayOneShot without a clip does nothing");
    return;
  }
  // The voice holds its own clip, so SetClip leaves it alone. Added while the source is paused, it
  // waits for the pause to end.
  oneShots_.push_back(
      Voice{engine().Module<AudioModule>().NextVoiceId(), std::move(clip), 0, 0, std::max(0.0f, volumeScale)});
}

void AudioSource::Stop() {
  mainActive_ = false;
  main_ = {};
  delay_ = 0;
  paused_ = false;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Pausing an idle source does nothing; a flag set now would hold back a later PlayOneShot, which
  // does not clear it.
  if (mainActive_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (mainActive_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  if (Refused(seconds, "time")) return;
  if (!mainActive_ || delay_ > 0 || !main_.clip) return;
  const float length = main_.clip->length();
  // Stops just short of the end, because Advance ends or wraps a sound whose position reaches the
  // length: for a 2 s clip, SetTime(5) lands just below 2.
  const float last = length > 0 ? std::nextafter(length, 0.0f) : 0.0f;
  main_.position = std::clamp(seconds, 0.0f, last);
  // A new voice: the device starts it afresh at the new place.
  main_.startTime = main_.position;
  main_.id = engine().Module<AudioModule>().NextVoiceId();
}

void AudioSource::SetVolume(float volume) {
  if (Refused(volume, "volume")) return;
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (Refused(pitch, "pitch")) return;
  pitch_ = std::clamp(pitch, 0.0f, 3.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
  if (Refused(blend, "spatialBlend")) return;
  spatialBlend_ = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float distance) {
  if (Refused(distance, "minDistance")) return;
  minDistance_ = std::max(0.0f, distance);
  // Keeps the maximum at or above the minimum: with 1 and 10, a new minimum of 20 raises the
  // maximum to 20, and SetMaxDistance(5) then gives 20.
  maxDistance_ = std::max(maxDistance_, minDistance_);
}

void AudioSource::SetMaxDistance(float distance) {
  if (Refused(distance, "maxDistance")) return;
  maxDistance_ = std::max(distance, minDistance_);
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
  if (mode != AudioRolloffMode::Logarithmic && mode != AudioRolloffMode::Linear) {
    Log::Error(Label() + ": rolloffMode " + std::to_string(static_cast<int>(mode)) + " is refused");
    return;
  }
  rolloff_ = mode;
}

SpatialSettings AudioSource::spatialSettings() const {
  return SpatialSettings{spatialBlend_, minDistance_, maxDistance_, rolloff_};
}

void AudioSource::Advance(AudioModule& module, float seconds) {
  if (paused_ || !(seconds > 0)) return;
  if (mainActive_) {
    float run = seconds;
    if (delay_ > 0) {
      // Splits the step between wait and sound: with 0.05 s of delay left and a step of 0.08 s,
      // the sound starts in this step and runs for 0.03 s.
      const float waited = std::min(delay_, run);
      delay_ -= waited;
      run -= waited;
    }
    if (delay_ <= 0 && run > 0) {
      const float length = main_.clip ? main_.clip->length() : 0.0f;
      main_.position += run * pitch_;
      if (main_.position >= length) {
        if (loop_ && length > 0) {
          // Carries the overshoot into the next round: at 2.2 s in a 2 s clip it goes on from 0.2.
          // A clip of length 0 ends instead, as fmod by 0 gives NaN.
          main_.position = std::fmod(main_.position, length);
        } else {
          // Must come before main_ is cleared, which wipes the id.
          module.Ended(main_.id);
          mainActive_ = false;
          main_ = {};
        }
      }
    }
  }
  std::erase_if(oneShots_, [&](Voice& shot) {
    // One-shots get the full step, since the delay holds back just the source's own sound.
    shot.position += seconds * pitch_;
    if (shot.position < shot.clip->length()) return false;
    module.Ended(shot.id);
    return true;
  });
}

}  // namespace eng
