// A sound on a scene object: plays its clip (once or looped, now or after a
// delay) and any number of one-shots over it, at its object's position when
// it is 3D. Its sounds stop when it is disabled or its object deactivated;
// with playOnAwake it plays its clip whenever it becomes active again.
//
// Time runs on the engine's unscaled clock: a clip of length L at pitch p is
// playing for L / p seconds of unscaled time after Play.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/spatial_audio.h"
#include "engine/core/component.h"

namespace eng {

class AudioModule;
class ComponentRegistry;

class AudioSource final : public Component {
 public:
  AudioSource() = default;

  // The clip Play plays. Changing it stops the source's own sound; its one-shots play on.
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);

  // Plays the clip from its start (restarting it if it plays; ending a pause).
  void Play();
  // Plays the clip from its start after `seconds`; it counts as playing while it waits.
  void PlayDelayed(float seconds);
  // Plays `clip` once over whatever the source plays, at volume × volumeScale;
  // it follows the source's pitch, position, pause and stop, never its loop.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // Something sounds (or waits to, after PlayDelayed) and the source is not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip of the source's own sound (0 while it waits or is stopped).
  float time() const { return mainActive_ ? main_.position : 0.0f; }
  // Moves the playing or paused clip to `seconds` (clamped into the clip); otherwise ignored.
  void SetTime(float seconds);

  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0 to 1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // 0 to 3; 0 holds the sound where it is
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);  // 0: 2D, 1: 3D
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float distance);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance);
  AudioRolloffMode rolloffMode() const { return rolloff_; }
  void SetRolloffMode(AudioRolloffMode mode);
  SpatialSettings spatialSettings() const;

  // The mixer group the source plays through (an empty handle: straight out).
  const AudioMixerGroup& outputAudioMixerGroup() const { return output_; }
  void SetOutputAudioMixerGroup(AudioMixerGroup group) { output_ = std::move(group); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioModule;
  friend void RegisterAudioComponents(ComponentRegistry& registry);

  struct Voice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    float startTime = 0;
    float position = 0;  // seconds into the clip
    float volumeScale = 1;
  };

  // Moves the sounds on by `seconds` of the engine's real-time clock.
  void Advance(AudioModule& module, float seconds);
  bool CanPlay(std::string_view call);
  // True, with the refusal logged, for a setting that is not a number.
  bool Refused(float value, std::string_view what) const;
  void Restart(float delay);
  std::string Label() const;

  // Template fields, read in Awake.
  std::string clipPath_;
  std::string mixerPath_;
  std::string mixerGroupName_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = true;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;
  AudioRolloffMode rolloff_ = AudioRolloffMode::Logarithmic;

  std::shared_ptr<const AudioClip> clip_;
  AudioMixerGroup output_;
  Voice main_;
  bool mainActive_ = false;  // playing, paused or waiting out a delay
  float delay_ = 0;
  bool paused_ = false;
  bool warnedNoClip_ = false;
  std::vector<Voice> oneShots_;
};

}  // namespace eng
