// The main city's sounds: the 37 interface clips of the main-city sound
// indexes (short blips whose pitch and colour follow the index, so that
// opening and closing pairs rise and fall), the hub's music loop and its
// evening ambience.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/sound_synth.h"

std::vector<synth::Sound> MainCitySounds() {
  constexpr int kCount = 37;
  // Blip keeps a pointer to its path: the names live as long as the program.
  static std::array<std::string, kCount> names;
  std::vector<synth::Sound> sounds;
  for (int i = 0; i < kCount; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "Audio/UI/MainCity/Sound%02d", i);
    names[static_cast<std::size_t>(i)] = name;
    // Odd indexes open (rising), even ones close (falling); 36, the refusal, is low and buzzing.
    const bool opens = i % 2 == 1;
    const double base = i == 36 ? 180 : 420 + 22.0 * i;
    const double end = i == 36 ? 140 : (opens ? base * 1.5 : base * 0.7);
    sounds.push_back(synth::MakeBlip({names[static_cast<std::size_t>(i)].c_str(), static_cast<std::uint64_t>(700 + i),
                                      i == 36 ? 0.35 : 0.22, base, end, 0.7, i == 36 ? 0.3 : 0.08, 5000,
                                      i == 36 ? 8.0 : 14.0, 0.004, i == 36 ? 0.08 : 0}));
  }
  return sounds;
}
