// The small world of the audio tests: an assets folder, an engine on it (on
// the null audio backend), sources, listeners, and synthesised clips.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "tests/support/asset_folder.h"
#include "tools/sound_synth.h"

namespace audiotest {

// A steady sine tone: its start and end are easy to find in a mix.
inline synth::Sound Tone(const std::string& path, double seconds, int frequency = 8000, int channels = 1,
                         float amplitude = 0.5f) {
  synth::Sound s{path, frequency, channels, {}};
  const int frames = synth::Frames(seconds, frequency);
  for (int i = 0; i < frames; ++i) {
    float v = amplitude * static_cast<float>(std::sin(2 * synth::kPi * 440.0 * i / frequency));
    for (int c = 0; c < channels; ++c) s.samples.push_back(v);
  }
  return s;
}

// A clip that exists only in memory: the null backend needs nothing but its length.
inline std::shared_ptr<const eng::AudioClip> ClipOf(float seconds, const std::string& path = "Test/Clip") {
  return std::make_shared<const eng::AudioClip>(path, "", eng::AudioFormat{1, 1000, std::lround(seconds * 1000)});
}

class AudioTest : public ::testing::Test {
 protected:
  eng::AudioModule& audio() { return engine.Module<eng::AudioModule>(); }

  void WriteSound(const synth::Sound& sound) { assets.Write(sound.path + ".wav", synth::EncodeWav(sound)); }

  // An object with a source playing nothing yet; playOnAwake off, so the test starts it.
  eng::AudioSource& MakeSource(std::shared_ptr<const eng::AudioClip> clip, const std::string& name = "Source") {
    eng::Object& o = engine.CreateObject(name);
    auto& source = o.AddComponent<eng::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(std::move(clip));
    return source;
  }
  eng::AudioListener& MakeListener(const eng::Vector3& position = {0, 0, 0}, const eng::Vector3& euler = {0, 0, 0},
                                   const std::string& name = "Ears") {
    eng::Object& o = engine.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles(euler);
    return o.AddComponent<eng::AudioListener>();
  }

  // Runs frames of `dt` for `seconds` of wall time.
  void RunFor(float seconds, float dt = 0.05f) { engine.RunFrames(static_cast<int>(std::lround(seconds / dt)), dt); }

  testsupport::AssetFolder assets;
  eng::Engine engine{eng::EngineConfig{assets.root()}};
};

}  // namespace audiotest
