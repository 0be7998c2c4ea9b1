// The sound device: opening it fails gracefully, and on SDL's disk driver
// the written mix holds the played clip.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/log.h"
#include "tests/engine/audio_fixture.h"
#include "tests/support/temp_folder.h"

using audiotest::AudioTest;
using audiotest::ClipOf;
using audiotest::Tone;
using eng::AudioSource;
using eng::LogCapture;
using eng::LogLevel;

namespace {

// ---------------------------------------------------------------- the sound device

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // An unset variable gives null, which leaves old_ empty, so the destructor can tell "was not
    // set" from "was set to an empty text".
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(AudioTest, ADeviceThatCannotOpenIsLoggedAndTheClockStillRuns) {
  // SDL picks its driver from the environment when its audio starts, so this must come before
  // OpenDevice.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  LogCapture log;
  EXPECT_FALSE(audio().OpenDevice());
  EXPECT_TRUE(log.Contains("the audio device cannot be opened", LogLevel::Error));
  EXPECT_EQ(audio().backendName(), "null");
  AudioSource& source = MakeSource(ClipOf(0.5f));
  source.Play();
  // Eight frames of 0.05 s take the clip to 0.4 s, short of its 0.5 s end.
  RunFor(0.4f);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioTest, TheDiskDriverWritesTheMixOfAPlayedClip) {
  testsupport::TempFolder out;
  const auto mixFile = out / "mix.raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", mixFile.string());
  const double clipSeconds = 0.3;
  // The tone has 0.3 * 22050 = 6615 frames, which the device's 48000 Hz stretches to 14400.
  WriteSound(Tone("Audio/Tone", clipSeconds, 22050));
  ASSERT_TRUE(audio().OpenDevice(eng::AudioDeviceSettings{48000, 512}));
  EXPECT_EQ(audio().backendName(), "sdl");
  MakeListener();
  AudioSource& source = MakeSource(audio().LoadClip("Audio/Tone"));
  source.Play();
  // The disk driver writes in real time, so the clock follows the wall clock.
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  auto last = begin;
  // 800 ms outlast the 0.3 s clip, so the file should also hold silence after it.
  while (Clock::now() - begin < std::chrono::milliseconds(800)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto now = Clock::now();
    // The measured time is passed on, since a sleep of 10 ms may last longer.
    engine.RunFrame(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  EXPECT_FALSE(source.isPlaying());
  // The device is closed before the file is read, so that the driver is no longer adding to it.
  audio().CloseDevice();

  const std::string bytes = testsupport::ReadBytes(mixFile);
  // This counts samples, not frames: the mix is interleaved stereo, two floats to a frame.
  const std::size_t count = bytes.size() / sizeof(float);
  ASSERT_GT(count, 0u);
  std::vector<float> mix(count);
  std::memcpy(mix.data(), bytes.data(), count * sizeof(float));
  // A first equal to count means that no loud sample was found.
  std::size_t first = count, lastLoud = 0;
  double energy = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // A tenth of the tone's peak of 0.5. The sine dips below it at each zero crossing, but only
    // the outermost loud samples are used.
    if (std::fabs(mix[i]) > 0.05f) {
      first = std::min(first, i);
      lastLoud = i;
    }
    // The mean square of a sine of peak 0.5 is 0.5 * 0.5 / 2 = 0.125.
    energy += static_cast<double>(mix[i]) * mix[i];
  }
  ASSERT_LT(first, count) << "the mix is silent";
  const double heard = static_cast<double>(lastLoud - first) / 2 / 48000;
  EXPECT_NEAR(heard, clipSeconds, 0.01);
  // A 0.5 sine on both speakers for the clip's length.
  EXPECT_NEAR(energy / (2 * 48000 * clipSeconds), 0.125, 0.01);
}

}  // namespace
