// The level's day and night ambience loops: wind under sparse bird chirps by
// day, a steady cricket pulse over a low rumble by night.
#include <vector>

#include "tools/sound_synth.h"

std::vector<synth::Sound> OptionsSounds() {
  return {synth::MakeDrone({"Audio/Ambience/DayAmb", 601, 4.0, 1800, 0.12, 0.6, 900, 0.5, 0.4, 3}),
          synth::MakeDrone({"Audio/Ambience/NightAmb", 602, 4.0, 4200, 0.2, 0.35, 300, 6, 0.8, 0})};
}
