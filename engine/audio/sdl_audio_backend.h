// The sound device: SDL2_mixer opens it and decodes the clips (WAV, Ogg
// Vorbis) into the device's format; our VoiceRenderer makes the whole mix in
// SDL2_mixer's music hook, on the device's thread. SDL stays inside the .cpp.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_renderer.h"

namespace eng::detail {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the device; nothing, with the reason in `why`, when it cannot be
  // opened (no sound card and no SDL_AUDIODRIVER, or the device is in use).
  static std::unique_ptr<SdlAudioBackend> Open(const AudioDeviceSettings& settings, std::string& why);
  ~SdlAudioBackend() override;

  std::string_view name() const override { return "sdl"; }
  void Prepare(const AudioClip& clip, std::string_view bytes) override;
  void Submit(const std::vector<VoiceMix>& mix) override;

  int frequency() const { return renderer_.outputFrequency(); }
  const std::string& driver() const { return driver_; }

 private:
  SdlAudioBackend(int frequency, std::string driver) : renderer_(frequency), driver_(std::move(driver)) {}
  // SDL2_mixer's music hook: fills the device buffer with the mix.
  static void Fill(void* self, unsigned char* stream, int bytes);
  // The decoded samples of a clip, decoded on first use; nothing when it cannot be decoded.
  std::shared_ptr<const PcmBuffer> Samples(const AudioClip& clip);
  std::shared_ptr<const PcmBuffer> Decode(const AudioClip& clip, std::string_view bytes) const;

  std::mutex mutex_;
  std::shared_ptr<const RenderPlan> pending_;  // the newest plan, under mutex_
  VoiceRenderer renderer_;                     // the device's thread only
  // Main thread only; by clip path; an empty entry is a clip that cannot be decoded.
  std::unordered_map<std::string, std::shared_ptr<const PcmBuffer>> pcm_;
  std::string driver_;
};

}  // namespace eng::detail
