// The main city's music and wind: a slow, hopeful loop of four pad chords
// under a soft bell line, and a gusty wind with a faint low hum.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/sound_synth.h"

namespace {

// Four bars of four beats at 72 beats a minute, one chord a bar and one bell
// note a beat. Each bell dies away inside its beat and each chord swells
// and fades inside its bar, so the loop joins cleanly.
synth::Sound MainCityTheme() {
  synth::Sound s{"Audio/Music/MainCityTheme", 44100, 2, {}};
  const double beat = 60.0 / 72.0;
  const int bars = 4, beatsPerBar = 4;
  const int n = synth::Frames(beat * bars * beatsPerBar, s.frequency);
  // C major, A minor, F major, G major (Hz).
  const double chords[bars][3] = {{261.63, 329.63, 392.0}, {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}};
  const double bells[bars * beatsPerBar] = {523.25, 659.25, 783.99, 659.25, 440.0,  523.25, 659.25, 523.25,
                                            349.23, 440.0,  523.25, 440.0,  392.0,  493.88, 587.33, 493.88};
  s.samples.assign(static_cast<std::size_t>(n) * 2, 0.0f);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / s.frequency;
    const int b = std::min(bars * beatsPerBar - 1, static_cast<int>(t / beat));
    const int bar = b / beatsPerBar;
    const double inBeat = t - b * beat, inBar = t - bar * beatsPerBar * beat;
    const double swell = std::sin(synth::kPi * inBar / (beatsPerBar * beat));
    double left = 0, right = 0;
    for (double f : chords[bar]) {
      left += std::sin(2 * synth::kPi * f * t * 1.003);
      right += std::sin(2 * synth::kPi * f * t * 0.997);
    }
    const double bell = std::exp(-inBeat * 4) * std::sin(2 * synth::kPi * bells[b] * t) * std::min(1.0, inBeat * 200);
    left = 0.12 * swell * left + 0.35 * bell;
    right = 0.12 * swell * right + 0.3 * bell;
    s.samples[static_cast<std::size_t>(i) * 2] = static_cast<float>(left);
    s.samples[static_cast<std::size_t>(i) * 2 + 1] = static_cast<float>(right);
  }
  synth::Normalise(s.samples, 0.6f);
  synth::Declick(s.samples, 2, s.frequency, 0.005);
  return s;
}

}  // namespace

std::vector<synth::Sound> RecordsSounds() {
  return {MainCityTheme(), synth::MakeDrone({"Audio/Ambience/MainCityAmb", 611, 5.0, 70, 0.05, 0.7, 700, 0.4, 0.7, 0})};
}
