// The level hazards' and drops' sounds: an oil barrel's blast, a trap
// snapping shut and a coin dropping to the ground.
#include "tools/sound_synth.h"

namespace synth {

std::vector<Sound> HazardSounds() {
  std::vector<Sound> sounds;
  // Deeper and longer than a grenade: a drum of fuel going up.
  sounds.push_back(MakeBang({"Audio/SFX/Level/BarrelBlast", 501, 2.4, 0.25, 35, 700, 4, 2.6, 240, 1.2, 1.2, 38, 4}));
  // A sharp metal clack with a short ring.
  sounds.push_back(MakeBlip({"Audio/SFX/Level/TrapSnap", 502, 0.3, 1600, 900, 0.6, 0.8, 6000, 18, 0.001}));
  // A coin's bright little bounce.
  sounds.push_back(MakeBlip({"Audio/SFX/Level/CoinFall", 503, 0.25, 2600, 3100, 1.0, 0.2, 8000, 16, 0.001}));
  return sounds;
}

}  // namespace synth
