// Our own sounds, made from oscillators and noise: the recipes, and the WAV
// encoding they are written in. Header-only, so the build tool
// (tools/synth_sounds.cpp) and the audio tests share one set of recipes.
// Everything is seeded, so every build writes the same bytes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace synth {

struct Sound {
  std::string path;  // under the assets folder, without extension: "Audio/UI/Click"
  int frequency = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1 to 1

  double seconds() const {
    return channels > 0 ? static_cast<double>(samples.size()) / channels / frequency : 0.0;
  }
};

constexpr double kPi = 3.14159265358979323846;

// A small seeded generator (splitmix64): the noise must not change between builds.
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : state_(seed) {}
  // Uniform in [-1, 1].
  float Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
  }

 private:
  std::uint64_t state_;
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
 public:
  LowPass(double cutoff, int frequency) { SetCutoff(cutoff, frequency); }
  void SetCutoff(double cutoff, int frequency) { a_ = 1.0 - std::exp(-2.0 * kPi * cutoff / frequency); }
  float Run(float x) {
    y_ += a_ * (x - y_);
    return static_cast<float>(y_);
  }

 private:
  double a_ = 1;
  double y_ = 0;
};

inline int Frames(double seconds, int frequency) { return static_cast<int>(std::lround(seconds * frequency)); }

// Scales the loudest sample to `peak`, so every recipe lands at a known level.
inline void Normalise(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0) return;
  for (float& s : samples) s *= peak / loudest;
}

// Short ramps at both ends: a sample that starts or stops away from zero clicks.
inline void Declick(std::vector<float>& samples, int channels, int frequency, double seconds = 0.002) {
  const int frames = static_cast<int>(samples.size()) / channels;
  const int ramp = std::min(Frames(seconds, frequency), frames / 2);
  for (int i = 0; i < ramp; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(ramp);
    for (int c = 0; c < channels; ++c) {
      samples[static_cast<std::size_t>(i * channels + c)] *= g;
      samples[static_cast<std::size_t>((frames - 1 - i) * channels + c)] *= g;
    }
  }
}

// The interface click: a very short high blip over a tick of noise.
inline Sound UiClick() {
  Sound s{"Audio/UI/Click", 44100, 1, {}};
  const int n = Frames(0.045, s.frequency);
  Noise noise(11);
  LowPass soften(6000, s.frequency);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / s.frequency;
    double tone = std::sin(2 * kPi * 2200 * t) * std::exp(-t * 90);
    double tick = soften.Run(noise.Next()) * std::exp(-t * 400);
    s.samples.push_back(static_cast<float>(0.7 * tone + 0.5 * tick));
  }
  Normalise(s.samples, 0.6f);
  Declick(s.samples, 1, s.frequency, 0.0005);
  return s;
}

// A gunshot: a loud crack of bright noise, a low thump, and a darker tail.
inline Sound Gunshot() {
  Sound s{"Audio/SFX/Gunshot", 44100, 1, {}};
  const int n = Frames(0.7, s.frequency);
  Noise noise(23);
  LowPass body(1800, s.frequency);
  LowPass tail(500, s.frequency);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / s.frequency;
    float white = noise.Next();
    double crack = white * std::exp(-t * 60);
    double boom = body.Run(white) * std::exp(-t * 14);
    double rumble = tail.Run(white) * std::exp(-t * 5) * 1.5;
    double thump = std::sin(2 * kPi * (55 + 40 * std::exp(-t * 30)) * t) * std::exp(-t * 18);
    s.samples.push_back(static_cast<float>(0.5 * crack + 0.9 * boom + rumble + 0.8 * thump));
  }
  Normalise(s.samples, 0.9f);
  Declick(s.samples, 1, s.frequency, 0.0003);
  return s;
}

// A zombie growl: a rough, wavering low buzz through a dark filter, swelling and fading.
inline Sound ZombieGrowl() {
  Sound s{"Audio/SFX/ZombieGrowl", 44100, 1, {}};
  const double length = 1.6;
  const int n = Frames(length, s.frequency);
  Noise noise(37);
  LowPass throat(420, s.frequency);
  LowPass rasp(900, s.frequency);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / s.frequency;
    // The pitch wanders between about 60 and 95 Hz, with a quicker tremble on top.
    double pitch = 75 + 12 * std::sin(2 * kPi * 0.9 * t) + 6 * std::sin(2 * kPi * 7.3 * t);
    phase += pitch / s.frequency;
    phase -= std::floor(phase);
    double saw = 2 * phase - 1;
    double voice = throat.Run(static_cast<float>(saw + 0.6 * noise.Next()));
    double grit = rasp.Run(noise.Next()) * (0.5 + 0.5 * std::sin(2 * kPi * pitch * t));
    double envelope = std::sin(kPi * t / length);
    envelope *= envelope;
    double flutter = 0.75 + 0.25 * std::sin(2 * kPi * 11 * t + 2 * std::sin(2 * kPi * 1.7 * t));
    s.samples.push_back(static_cast<float>((voice + 0.35 * grit) * envelope * flutter));
  }
  Normalise(s.samples, 0.8f);
  Declick(s.samples, 1, s.frequency);
  return s;
}

// A footstep on hard ground: a dull thud and a short scuff.
inline Sound Footstep() {
  Sound s{"Audio/SFX/Footstep", 44100, 1, {}};
  const int n = Frames(0.22, s.frequency);
  Noise noise(41);
  LowPass heel(250, s.frequency);
  LowPass scuff(3000, s.frequency);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / s.frequency;
    float white = noise.Next();
    double thud = heel.Run(white) * std::exp(-t * 35) * 4;
    double late = t > 0.03 ? (t - 0.03) : 0;
    double grit = scuff.Run(white) * std::exp(-late * 60) * (t > 0.03 ? 0.4 : 0.0);
    double knock = std::sin(2 * kPi * 90 * t) * std::exp(-t * 45);
    s.samples.push_back(static_cast<float>(thud + grit + 0.6 * knock));
  }
  Normalise(s.samples, 0.7f);
  Declick(s.samples, 1, s.frequency, 0.0005);
  return s;
}

// A short, dark music loop: two bars of a minor bass line and a soft pad, in
// stereo. Every note dies away inside the loop, so its end joins its start.
inline Sound MusicLoop() {
  Sound s{"Audio/Music/MusicLoop", 44100, 2, {}};
  const double beat = 60.0 / 90.0;  // 90 beats a minute
  const int beats = 8;
  const int n = Frames(beat * beats, s.frequency);
  s.samples.assign(static_cast<std::size_t>(n) * 2, 0.0f);
  // A minor, one note a beat (Hz): A2 A2 C3 A2 E2 E2 G2 E2.
  const double bass[beats] = {110.0, 110.0, 130.81, 110.0, 82.41, 82.41, 98.0, 82.41};
  // The pad holds A minor, then E minor, each for four beats.
  const double pads[2][3] = {{220.0, 261.63, 329.63}, {164.81, 196.0, 246.94}};
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / s.frequency;
    int b = std::min(beats - 1, static_cast<int>(t / beat));
    double inBeat = t - b * beat;
    double note = bass[b];
    double pluck = std::exp(-inBeat * 5) * (std::sin(2 * kPi * note * t) + 0.3 * std::sin(4 * kPi * note * t));
    int half = b / 4;
    double inHalf = t - half * 4 * beat;
    double padEnvelope = std::sin(kPi * inHalf / (4 * beat));
    double left = 0, right = 0;
    for (int k = 0; k < 3; ++k) {
      double f = pads[half][k];
      left += std::sin(2 * kPi * f * t * 1.002);
      right += std::sin(2 * kPi * f * t * 0.998);
    }
    left = 0.6 * pluck + 0.12 * padEnvelope * left;
    right = 0.6 * pluck + 0.12 * padEnvelope * right;
    s.samples[static_cast<std::size_t>(i) * 2] = static_cast<float>(left);
    s.samples[static_cast<std::size_t>(i) * 2 + 1] = static_cast<float>(right);
  }
  Normalise(s.samples, 0.7f);
  // The last note still rings faintly when the loop wraps; ease it out.
  Declick(s.samples, 2, s.frequency, 0.005);
  return s;
}

// The player role's short sounds share one shape: a tone that glides from
// `startHz` to `endHz` under a noise layer, through a low-pass, with an
// attack and an exponential decay. Each recipe only sets the numbers.
struct Blip {
  const char* path;
  std::uint64_t seed;
  double seconds;
  double startHz, endHz;  // the tone's glide
  double tone, noise;     // their levels
  double cutoff;          // low-pass of the noise, Hz
  double decay;           // per second
  double attack = 0.004;  // seconds
  double wobble = 0;      // vibrato depth, in parts of the pitch (voices)
};

inline Sound MakeBlip(const Blip& b) {
  Sound s{b.path, 44100, 1, {}};
  const int n = Frames(b.seconds, s.frequency);
  Noise noise(b.seed);
  LowPass colour(b.cutoff, s.frequency);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / s.frequency;
    double glide = b.startHz + (b.endHz - b.startHz) * (t / b.seconds);
    glide *= 1 + b.wobble * std::sin(2 * kPi * 6.5 * t);
    phase += glide / s.frequency;
    phase -= std::floor(phase);
    double envelope = std::min(1.0, t / b.attack) * std::exp(-t * b.decay);
    double voice = std::sin(2 * kPi * phase) + 0.3 * std::sin(4 * kPi * phase);
    s.samples.push_back(static_cast<float>((b.tone * voice + b.noise * colour.Run(noise.Next())) * envelope));
  }
  Normalise(s.samples, 0.7f);
  Declick(s.samples, 1, s.frequency);
  return s;
}

// The role's sounds: hurt voices, hits, steps, death, weapon handling, items.
inline std::vector<Sound> RoleSounds() {
  const Blip recipes[] = {
      {"Audio/SFX/Role/Hurt01", 101, 0.35, 320, 190, 1.0, 0.25, 1500, 7, 0.01, 0.04},
      {"Audio/SFX/Role/Hurt02", 102, 0.4, 280, 160, 1.0, 0.3, 1300, 6, 0.01, 0.05},
      {"Audio/SFX/Role/Hurt03", 103, 0.3, 360, 230, 1.0, 0.2, 1700, 8, 0.008, 0.03},
      {"Audio/SFX/Role/Impact", 104, 0.2, 120, 60, 0.6, 1.0, 900, 25},
      {"Audio/SFX/Role/RunStep", 105, 0.16, 110, 70, 0.5, 1.0, 1400, 40, 0.002},
      {"Audio/SFX/Role/Dead", 106, 1.2, 240, 70, 1.0, 0.35, 800, 2.5, 0.02, 0.06},
      {"Audio/SFX/Role/Revive", 107, 0.9, 440, 880, 0.9, 0.1, 4000, 3, 0.02},
      {"Audio/SFX/Role/Hunger", 108, 0.8, 70, 55, 1.0, 0.4, 300, 3, 0.05, 0.1},
      {"Audio/SFX/Weapon/Equip", 109, 0.18, 900, 700, 0.4, 1.0, 5000, 30, 0.001},
      {"Audio/SFX/Weapon/Reload", 110, 0.6, 600, 300, 0.3, 1.0, 3500, 5, 0.001},
      {"Audio/SFX/Weapon/Throw", 111, 0.4, 200, 500, 0.2, 1.0, 2500, 7, 0.02},
      {"Audio/SFX/Item/Pickup", 112, 0.25, 660, 990, 1.0, 0.1, 3000, 12},
      {"Audio/SFX/Item/Use", 113, 0.5, 330, 300, 0.6, 0.6, 1200, 6, 0.01},
      {"Audio/SFX/Item/Switch", 114, 0.08, 1500, 1200, 0.6, 0.8, 6000, 60, 0.0005},
  };
  std::vector<Sound> sounds;
  for (const Blip& b : recipes) sounds.push_back(MakeBlip(b));
  return sounds;
}

// The enemies' hurt cry and the sounds of their attacks: a swing's wind-up,
// a spit of a projectile, a burst and a wet splash.
inline std::vector<Sound> EnemySounds() {
  const Blip recipes[] = {
      {"Audio/SFX/Enemy/Hurt", 201, 0.35, 210, 120, 1.0, 0.45, 1100, 7, 0.01, 0.06},
      {"Audio/SFX/Enemy/Swing", 202, 0.3, 160, 260, 0.3, 1.0, 2200, 9, 0.03},
      {"Audio/SFX/Enemy/Spit", 203, 0.25, 500, 250, 0.5, 0.8, 3000, 14, 0.005},
      {"Audio/SFX/Enemy/Boom", 204, 0.9, 90, 35, 0.7, 1.0, 700, 4, 0.003},
      {"Audio/SFX/Enemy/Splash", 205, 0.5, 300, 140, 0.3, 1.0, 1800, 7, 0.01},
  };
  std::vector<Sound> sounds;
  for (const Blip& b : recipes) sounds.push_back(MakeBlip(b));
  return sounds;
}

// A shot or a blast: a crack of bright noise, a body of filtered noise, a
// dark rumbling tail and a thump that falls in pitch. A pistol is short and
// bright, a blast long and dark; each recipe only sets the numbers.
struct Bang {
  const char* path;
  std::uint64_t seed;
  double seconds;
  double crack, crackDecay;               // level and decay (per second) of the bright crack
  double bodyCutoff, bodyDecay;           // the filtered noise under it
  double tail, tailCutoff, tailDecay;     // the rumble that outlasts it
  double thump, thumpHz, thumpDecay;      // the low knock; its pitch falls from 1.7 x thumpHz
};

inline Sound MakeBang(const Bang& b) {
  Sound s{b.path, 44100, 1, {}};
  const int n = Frames(b.seconds, s.frequency);
  Noise noise(b.seed);
  LowPass body(b.bodyCutoff, s.frequency);
  LowPass tail(b.tailCutoff, s.frequency);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / s.frequency;
    float white = noise.Next();
    phase += b.thumpHz * (1 + 0.7 * std::exp(-t * 30)) / s.frequency;
    phase -= std::floor(phase);
    double out = b.crack * white * std::exp(-t * b.crackDecay) + body.Run(white) * std::exp(-t * b.bodyDecay) +
                 b.tail * tail.Run(white) * std::exp(-t * b.tailDecay) +
                 b.thump * std::sin(2 * kPi * phase) * std::exp(-t * b.thumpDecay);
    s.samples.push_back(static_cast<float>(out));
  }
  Normalise(s.samples, 0.9f);
  Declick(s.samples, 1, s.frequency, 0.0003);
  return s;
}

// The weapons' shots and the blasts of grenades, bolts and rockets.
inline std::vector<Sound> WeaponSounds() {
  const Bang bangs[] = {
      {"Audio/SFX/Weapon/ShotPistol", 301, 0.35, 0.6, 80, 2600, 22, 0.8, 600, 10, 0.6, 120, 30},
      {"Audio/SFX/Weapon/ShotRifle", 302, 0.45, 0.5, 70, 2000, 18, 1.0, 520, 8, 0.7, 90, 24},
      {"Audio/SFX/Weapon/ShotShotgun", 303, 0.7, 0.4, 55, 1500, 12, 1.5, 450, 5, 0.9, 65, 18},
      {"Audio/SFX/Weapon/ShotSniper", 304, 0.9, 0.7, 60, 2200, 14, 1.4, 500, 4, 0.8, 75, 16},
      {"Audio/SFX/Weapon/ShotHeavy", 305, 0.25, 0.5, 110, 2400, 30, 0.6, 650, 16, 0.5, 140, 40},
      {"Audio/SFX/Weapon/Blast", 306, 1.8, 0.3, 40, 900, 6, 2.0, 300, 2, 1.0, 45, 6},
      {"Audio/SFX/Weapon/BoltBlast", 307, 1.2, 0.4, 50, 1100, 8, 1.6, 350, 3, 0.9, 55, 8},
  };
  const Blip blips[] = {
      // A bow's twang, and the flamethrower's puff of gas.
      {"Audio/SFX/Weapon/ShotCrossbow", 308, 0.3, 180, 120, 0.8, 0.5, 2500, 14, 0.002},
      {"Audio/SFX/Weapon/FlamePuff", 309, 0.4, 90, 60, 0.1, 1.0, 1800, 6, 0.03},
      // The lightning ball's crackle as it strikes.
      {"Audio/SFX/Weapon/Zap", 310, 0.35, 1800, 700, 0.5, 1.0, 7000, 10, 0.001, 0.2},
      // A shot striking flesh, a wall and metal.
      {"Audio/SFX/Weapon/ImpactFlesh", 311, 0.18, 140, 80, 0.5, 1.0, 900, 30, 0.002},
      {"Audio/SFX/Weapon/ImpactWall", 312, 0.2, 1200, 600, 0.2, 1.0, 4500, 35, 0.0005},
      {"Audio/SFX/Weapon/ImpactMetal", 313, 0.35, 2400, 2300, 1.0, 0.3, 8000, 12, 0.0005},
  };
  std::vector<Sound> sounds;
  for (const Bang& b : bangs) sounds.push_back(MakeBang(b));
  for (const Blip& b : blips) sounds.push_back(MakeBlip(b));
  return sounds;
}

// A sound that loops without a seam: noise through a low-pass under a tone,
// with a pulse and sparse crackles. The tone and the pulse are rounded to a
// whole number of cycles of the loop, and the noise running on past the end
// is faded into the start, so the last sample leads into the first.
struct Drone {
  const char* path;
  std::uint64_t seed;
  double seconds;
  double toneHz, tone;          // a steady tone (machines) and its level
  double noise, cutoff;         // the filtered noise (rain, fire, gas) and its low-pass
  double pulseHz, pulseDepth;   // a swell of the whole (1: from silence to full)
  double crackle;               // sparse clicks a second (fire, broken machines)
};

inline Sound MakeDrone(const Drone& d) {
  Sound s{d.path, 44100, 1, {}};
  const int n = Frames(d.seconds, s.frequency);
  const int fade = Frames(0.2, s.frequency);
  const double length = static_cast<double>(n) / s.frequency;
  auto whole = [&](double hz) { return hz > 0 ? std::max(1.0, std::round(hz * length)) / length : 0.0; };
  const double toneHz = whole(d.toneHz), pulseHz = whole(d.pulseHz);
  Noise noise(d.seed);
  LowPass colour(d.cutoff, s.frequency);
  std::vector<float> run;  // the noisy part, one fade longer than the loop
  double click = 0;
  for (int i = 0; i < n + fade; ++i) {
    double white = noise.Next();
    double chance = (noise.Next() + 1) / 2;
    if (chance < d.crackle / s.frequency) click = 1;
    click *= 0.995;
    run.push_back(static_cast<float>(d.noise * colour.Run(static_cast<float>(white)) + 0.6 * click * white));
  }
  for (int i = 0; i < fade; ++i) {
    double g = static_cast<double>(i) / fade;
    run[static_cast<std::size_t>(i)] = static_cast<float>(run[static_cast<std::size_t>(i)] * g + run[static_cast<std::size_t>(n + i)] * (1 - g));
  }
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / s.frequency;
    double swell = 1 - d.pulseDepth * (0.5 - 0.5 * std::cos(2 * kPi * pulseHz * t));
    double hum = d.tone * (std::sin(2 * kPi * toneHz * t) + 0.25 * std::sin(4 * kPi * toneHz * t));
    s.samples.push_back(static_cast<float>((hum + run[static_cast<std::size_t>(i)]) * swell));
  }
  Normalise(s.samples, 0.6f);
  return s;
}

// The fight's loops and its one-off ambient sounds: the flamethrower's
// flame, crates being unlocked and opened, the low-health heartbeat, the
// towers, the ammunition station, rain, thunder, fire and the lightning strike.
inline std::vector<Sound> AmbientSounds() {
  const Drone drones[] = {
      {"Audio/SFX/Weapon/FlameLoop", 401, 2.0, 0, 0, 1.0, 1400, 3, 0.25, 6},
      {"Audio/SFX/Battle/UnlockLoop", 402, 1.0, 880, 0.3, 0.4, 5000, 8, 0.6, 0},
      {"Audio/SFX/Battle/CrisesLoop", 403, 1.6, 55, 1.0, 0.1, 200, 1.25, 1.0, 0},
      {"Audio/SFX/Tower/WorkingLoop", 404, 2.0, 110, 0.6, 0.3, 900, 0.5, 0.2, 0},
      {"Audio/SFX/Tower/BrokenLoop", 405, 2.0, 73, 0.3, 0.5, 1200, 1.5, 0.5, 14},
      {"Audio/SFX/Tower/RepairLoop", 406, 1.0, 440, 0.4, 0.6, 3500, 4, 0.7, 4},
      {"Audio/SFX/Battle/AmmoLoop", 407, 1.0, 330, 0.5, 0.3, 2500, 2, 0.5, 0},
      {"Audio/Ambience/Rain", 408, 3.0, 0, 0, 1.0, 3000, 0.2, 0.1, 40},
      {"Audio/Ambience/Fire", 409, 2.5, 0, 0, 1.0, 700, 0.6, 0.3, 12},
  };
  const Bang bangs[] = {
      {"Audio/Ambience/Thunder", 410, 3.0, 0.2, 30, 600, 3, 2.5, 180, 1.2, 0.6, 40, 3},
      {"Audio/SFX/Tower/Strike", 411, 1.5, 1.0, 25, 3000, 6, 1.5, 400, 2.5, 0.8, 60, 5},
  };
  std::vector<Sound> sounds;
  for (const Drone& d : drones) sounds.push_back(MakeDrone(d));
  for (const Bang& b : bangs) sounds.push_back(MakeBang(b));
  sounds.push_back(MakeBlip({"Audio/SFX/Battle/Unpack", 412, 0.5, 300, 600, 0.4, 1.0, 2500, 6, 0.01}));
  return sounds;
}

// Every sound the game has so far.
inline std::vector<Sound> AllSounds() {
  std::vector<Sound> sounds = {UiClick(), Gunshot(), ZombieGrowl(), Footstep(), MusicLoop()};
  for (Sound& s : RoleSounds()) sounds.push_back(std::move(s));
  for (Sound& s : EnemySounds()) sounds.push_back(std::move(s));
  for (Sound& s : WeaponSounds()) sounds.push_back(std::move(s));
  for (Sound& s : AmbientSounds()) sounds.push_back(std::move(s));
  return sounds;
}

// A 16-bit PCM WAV file of the sound.
inline std::string EncodeWav(const Sound& sound) {
  std::string out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
  };
  const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(sound.channels);
  const auto frequency = static_cast<std::uint32_t>(sound.frequency);
  out += "RIFF";
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(channels);
  u32(frequency);
  u32(frequency * channels * 2);
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  out += "data";
  u32(dataBytes);
  for (float s : sound.samples) {
    float clamped = std::clamp(s, -1.0f, 1.0f);
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
  }
  return out;
}

}  // namespace synth
