// The loot's falling sounds: a coin's bright ring, a heavier clink for gold
// and a glassy chime for a gem.
#include <vector>

#include "tools/sound_synth.h"

std::vector<synth::Sound> SpawnerSounds() {
  const synth::Blip recipes[] = {
      {"Audio/SFX/Loot/CoinFall", 301, 0.3, 2400, 2200, 1.0, 0.15, 6000, 14, 0.001},
      {"Audio/SFX/Loot/GoldFall", 302, 0.45, 1300, 1150, 1.0, 0.25, 4500, 9, 0.001},
      {"Audio/SFX/Loot/GemFall", 303, 0.6, 3100, 3400, 0.9, 0.05, 8000, 7, 0.002, 0.01},
  };
  std::vector<synth::Sound> sounds;
  for (const synth::Blip& b : recipes) sounds.push_back(synth::MakeBlip(b));
  return sounds;
}
