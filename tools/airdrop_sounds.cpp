// The airdrop's own sounds: the hint a player hears on nearing a crate, two
// rising chirps.
#include <vector>

#include "tools/sound_synth.h"

std::vector<synth::Sound> AirdropSounds() {
  synth::Sound first = synth::MakeBlip({"Audio/SFX/Battle/SupplyHint", 501, 0.7, 660, 990, 0.8, 0.05, 4000, 5, 0.01});
  const synth::Sound second = synth::MakeBlip({"", 502, 0.7, 880, 1320, 0.8, 0.05, 4000, 5, 0.01});
  // The second chirp starts a quarter of a second after the first.
  const std::size_t offset = static_cast<std::size_t>(0.25 * first.frequency);
  for (std::size_t i = 0; i < second.samples.size() && offset + i < first.samples.size(); ++i) {
    first.samples[offset + i] = 0.6f * (first.samples[offset + i] + second.samples[i]);
  }
  return {first};
}
