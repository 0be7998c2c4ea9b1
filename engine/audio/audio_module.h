// The audio module: loads and caches clips and mixers, keeps the sources and
// the listener, moves every sound on with the engine's real-time clock, and
// hands the frame's mix to its backend. The null backend is the default (it
// plays nothing, yet every clip lasts its length); OpenDevice switches to
// the sound device, and falls back to silence, logged, when it cannot.
//
// Sounds, PlayDelayed waits and mixer blends run on unscaled time: a paused
// or slowed game still sounds and fades at the normal rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/engine_module.h"
#include "engine/base/ref.h"

namespace eng {

class AudioListener;
class AudioSource;

class AudioModule final : public EngineModule {
 public:
  explicit AudioModule(Engine& engine);
  ~AudioModule() override;

  // After the tweens (300), so a faded volume is heard in the same frame.
  int order() const override { return 400; }

  // Opens the sound device. False (logged) when it cannot; the module then
  // stays on the null backend. Sounds already playing carry on in either case.
  bool OpenDevice(const AudioDeviceSettings& settings = {});
  void CloseDevice();
  bool deviceOpen() const;
  std::string_view backendName() const { return backend_->name(); }

  // Clips: "<path>.wav", else "<path>.ogg". Empty, with a logged error, when
  // missing or damaged; a failure is remembered, so it is logged once.
  std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
  // Mixers: "<path>.mixer". Empty, with a logged error, when missing or damaged.
  std::shared_ptr<AudioMixer> LoadMixer(std::string_view path);
  // Forgets loaded clips and mixers (sources keep the ones they hold).
  void ClearCache();

  // The listener the mix is heard from: the one enabled most recently among
  // the active ones; nullptr when none is, and then nothing is heard.
  AudioListener* listener() const;

  // The mix of the latest frame, in source order (one-shots after their
  // source's own sound, then the tails of sounds that just ended).
  const std::vector<VoiceMix>& lastMix() const { return lastMix_; }

  void OnAdvance(float deltaTime, float unscaledDeltaTime) override;
  void OnRender() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);
  std::uint64_t NextVoiceId() { return ++lastVoiceId_; }
  // Sounds that ended by the clock, to hand on for a short while.
  void Ended(std::uint64_t voice);

  struct Tail {
    VoiceMix mix;
    float remaining = 0;
  };

  std::unique_ptr<detail::AudioBackend> backend_;
  std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::unordered_map<std::string, std::shared_ptr<AudioMixer>> mixers_;
  // Every mixer ever loaded that something still holds: their blends go on after ClearCache.
  std::vector<std::weak_ptr<AudioMixer>> liveMixers_;
  std::vector<Ref<AudioSource>> sources_;      // enabled sources, in the order they were enabled
  std::vector<Ref<AudioListener>> listeners_;  // enabled listeners, the same
  std::vector<Tail> tails_;
  std::vector<VoiceMix> lastMix_;
  std::uint64_t lastVoiceId_ = 0;
  bool warnedNoListener_ = false;
};

// The current engine's audio module.
AudioModule& Audio();
std::shared_ptr<AudioMixer> LoadAudioMixer(std::string_view path);

}  // namespace eng
