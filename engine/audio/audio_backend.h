// What the AudioModule hands to its output each frame, and the outputs: the
// null backend (the default: plays nothing, so headless runs and tests need
// no sound card) and the SDL device (sdl_audio_backend.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/spatial_audio.h"
#include "engine/base/ref.h"

namespace eng {

class AudioSource;

// One sounding voice of the frame's mix: a source's own sound or one of its one-shots.
struct VoiceMix {
  std::uint64_t voice = 0;  // new for every start (Play, a seek, each one-shot)
  Ref<AudioSource> source;
  std::shared_ptr<const AudioClip> clip;
  float startTime = 0;  // where in the clip the voice began, in seconds
  float time = 0;       // where the engine's clock has it now
  float pitch = 1;
  bool loop = false;
  bool paused = false;
  // Ended by the engine's clock a moment ago; a device may still be playing
  // its last few milliseconds, so it is handed on for a short while.
  bool tail = false;
  float volume = 1;  // source volume × one-shot scale × mixer group
  SpeakerGains gains;  // 0 on every speaker when no listener is active
};

// The sound device the SDL backend asks for. The mix is 32-bit float stereo.
struct AudioDeviceSettings {
  int frequency = 48000;
  int bufferFrames = 1024;  // per device callback: about 21 ms at 48 kHz
};

namespace detail {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // A clip was loaded (its file's bytes): decode what playing it will need.
  virtual void Prepare(const AudioClip& /*clip*/, std::string_view /*bytes*/) {}
  // The mix of this frame, in source order.
  virtual void Submit(const std::vector<VoiceMix>& /*mix*/) {}
};

class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "null"; }
};

}  // namespace detail
}  // namespace eng
